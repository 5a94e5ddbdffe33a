// Palette from a text file of one colour a line ("--" comments; "#", "0x" or bare hex digits).
#pragma once

#include "qub/rom/converters/palette/PaletteConverter.hpp"

#include <string_view>

namespace qub::rom::converters::palette::text {

class Converter : public PaletteConverter {
  public:
    using PaletteConverter::PaletteConverter;

    // Appends the file's colours; stops when `colors` holds 256 entries.
    Converter& process(const std::string& path, const Palette& palette) override;

    // The same on text already read.
    void parse(std::string_view text);
};

} // namespace qub::rom::converters::palette::text
