// An indexed Aseprite picture flattened (frame 0) together with its grid, as the tile-set and
// tile-map factories cut it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qub::rom::converters {

struct AsepriteGrid {
    std::vector<std::uint8_t> canvas;
    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;

    // Fails with what AseTools refuses to flatten, with "Tile cannot be larger than 256px for
    // any dimension", or, since the tile set holds its sizes in one byte each and a size of 0
    // cuts no tiles, "Invalid grid size: W x H" for a grid of 256 or of 0.
    [[nodiscard]] static AsepriteGrid read(std::span<const std::uint8_t> bytes);
};

} // namespace qub::rom::converters
