// Collects the colours of the ROM palette and writes them as the palette block of a ROM image.
#pragma once

#include "qub/rom/converters/Converter.hpp"

#include <cstdint>
#include <vector>

namespace qub::rom::converters::palette {

class PaletteConverter : public Converter {
  public:
    // The palette block's count is one byte.
    static constexpr std::size_t MAX_COLORS = 255;

    // Starts with the single colour 0 (black, the transparent index) unless given a list.
    explicit PaletteConverter(std::vector<std::int64_t> colors = {0}) : colors(std::move(colors)) {}

    // U8 count, then each colour as U24 0xRRGGBB. More than 255 colours fail with
    // "Too many palette colours: N (at most 255)"; a colour outside 0..0xFFFFFF with the
    // byte writer's "Value out of range".
    [[nodiscard]] std::vector<std::uint8_t> getBytes() const;

    // 0xRRGGBB each; 64 bits so that an over-long text line cannot overflow before getBytes refuses it.
    std::vector<std::int64_t> colors;
};

} // namespace qub::rom::converters::palette
