// A palette image gives every PLTE entry in order; a true-colour one its distinct pixel colours
// in reading order, alpha ignored, until the list holds 256 entries.
#include "qub/rom/converters/palette/png/Converter.hpp"

#include "qub/formats/PngReader.hpp"

#include <unordered_set>

namespace qub::rom::converters::palette::png {

Converter& Converter::process(const std::string& path, const Palette& palette) {
    addImage(formats::PngReader::fromFile(path));
    (void)palette;
    return *this;
}

void Converter::addImage(const formats::PngImage& image) {
    if (image.hasPalette) {
        colors.insert(colors.end(), image.palette.begin(), image.palette.end());
        return;
    }
    std::unordered_set<std::int64_t> seen(colors.begin(), colors.end());
    const std::size_t pixels = image.rgba.size() / 4;
    for (std::size_t i = 0; i < pixels && colors.size() < 256; ++i) {
        const std::uint8_t* p = image.rgba.data() + i * 4;
        const std::int64_t rgb = (std::int64_t{p[0]} << 16) | (std::int64_t{p[1]} << 8) | p[2];
        if (seen.insert(rgb).second) colors.push_back(rgb);
    }
}

} // namespace qub::rom::converters::palette::png
