// Feeds arbitrary bytes to the ROM reader; the first byte picks compressed (odd) or raw (even).
// Any qub::Error is a clean refusal; anything else (crash, sanitizer report, other exception) is a bug.
#include "qub/Error.hpp"
#include "qub/Trace.hpp"
#include "qub/rom/Rom.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

// Traces of unknown or odd input would be written for nearly every run and slow the fuzzer down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qub::setTracing(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool compressed = (data[0] & 1) != 0;
    try {
        auto rom = qub::rom::Rom::fromBytes(std::span<const std::uint8_t>(data + 1, size - 1), compressed);
        (void)rom;
    } catch (const qub::Error&) {
    }
    return 0;
}
