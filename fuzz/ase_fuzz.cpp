// Feeds arbitrary bytes to the Aseprite reader; a malformed file must give a qub::Error and
// nothing worse. What reads is written again and read back.
#include "ase/Ase.hpp"
#include "qub/Error.hpp"
#include "qub/Trace.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

// Traces of unknown or odd input would be written for nearly every run and slow the fuzzer down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qub::setTracing(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto doc = ase::Ase::fromBytes(std::span<const std::uint8_t>(data, size));
        for (const auto& frame : doc->frames)
            for (const auto& [layer, cel] : frame->cels) {
                (void)cel->getPixel(0, 0);
                (void)doc->resolveCel(0, layer);
            }
        const auto bytes = doc->toBytes();
        (void)ase::Ase::fromBytes(bytes);
    } catch (const qub::Error&) {
    }
    return 0;
}
