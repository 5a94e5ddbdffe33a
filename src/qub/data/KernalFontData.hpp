// The built-in 8 x 8 font's one-bit sheet: 96 glyphs in rows of 16, 1 = glyph pixel, 0 = background.
#pragma once

#include <cstdint>
#include <vector>

namespace qub::data {

class KernalFontData {
  public:
    KernalFontData() = delete;

    static constexpr int WIDTH = 128;
    static constexpr int HEIGHT = 48;
    static constexpr int TILE_SIZE = 8;
    static constexpr int H_TILES = 16;
    static constexpr int V_TILES = 6;
    // Mutable on purpose: the font feature recolours it in place when it is enabled.
    static std::vector<std::uint8_t> DATA;
};

} // namespace qub::data
