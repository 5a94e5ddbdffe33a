// Any bytes through the PNG reader and the PNG palette converter.
#include "qub/Error.hpp"
#include "qub/Trace.hpp"
#include "qub/formats/PngReader.hpp"
#include "qub/rom/converters/palette/png/Converter.hpp"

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
        const qub::formats::PngImage image = qub::formats::PngReader::fromBytes(std::span(data, size));
        qub::rom::converters::palette::png::Converter converter;
        converter.addImage(image);
        if (converter.colors.size() <= 255) (void)converter.getBytes();
    } catch (const qub::Error&) {
    }
    return 0;
}
