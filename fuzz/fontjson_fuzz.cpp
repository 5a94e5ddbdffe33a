// Any bytes as a font description, and as a text palette.
#include "qub/Error.hpp"
#include "qub/Trace.hpp"
#include "qub/rom/converters/fonts/json/Converter.hpp"
#include "qub/rom/converters/palette/text/Converter.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Traces of unknown or odd input would be written for nearly every run and slow the fuzzer down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qub::setTracing(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto d = qub::rom::converters::fonts::json::FontDescription::parse(text);
        (void)qub::rom::converters::fonts::json::Converter::bitmapPath("fonts/x.json", d.bitmap);
    } catch (const qub::Error&) {
    }
    try {
        qub::rom::converters::palette::text::Converter palette;
        palette.parse(text);
        (void)palette.getBytes();
    } catch (const qub::Error&) {
    }
    return 0;
}
