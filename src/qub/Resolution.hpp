// The size of the frame buffer, given in tiles or in pixels.
#pragma once

namespace qub {

struct Resolution {
    enum class Tag { TILES, PIXELS };

    Tag tag = Tag::PIXELS;
    // TILES
    int tileSize = 0;
    int hTiles = 0;
    int vTiles = 0;
    // PIXELS
    int width = 0;
    int height = 0;

    [[nodiscard]] static constexpr Resolution TILES(int tileSize, int hTiles, int vTiles) {
        Resolution r;
        r.tag = Tag::TILES;
        r.tileSize = tileSize;
        r.hTiles = hTiles;
        r.vTiles = vTiles;
        return r;
    }
    [[nodiscard]] static constexpr Resolution PIXELS(int width, int height) {
        Resolution r;
        r.tag = Tag::PIXELS;
        r.width = width;
        r.height = height;
        return r;
    }

    friend constexpr bool operator==(const Resolution&, const Resolution&) = default;
};

} // namespace qub
