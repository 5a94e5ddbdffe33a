// Palette from a PNG image: its PLTE entries, or else the distinct colours of its pixels.
#pragma once

#include "qub/rom/converters/palette/PaletteConverter.hpp"

namespace qub::formats {
struct PngImage;
}

namespace qub::rom::converters::palette::png {

class Converter : public PaletteConverter {
  public:
    using PaletteConverter::PaletteConverter;

    Converter& process(const std::string& path, const Palette& palette) override;

    // The same on an image already read.
    void addImage(const formats::PngImage& image);
};

} // namespace qub::rom::converters::palette::png
