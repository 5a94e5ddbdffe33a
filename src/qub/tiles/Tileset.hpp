// An ordered list of square tiles of one edge length. Tile maps and fonts name a tile by its number n >= 1,
// the tile at list position n - 1; number 0 names no tile. Tiles are only ever appended.
#pragma once

#include "qub/tiles/Tile.hpp"

#include <memory>
#include <span>
#include <vector>

namespace qub::tiles {

class Tileset {
  public:
    Tileset(int tileSize, int hTiles, int vTiles) : tileSize(tileSize), hTiles(hTiles), vTiles(vTiles) {}

    const int tileSize;
    std::vector<std::shared_ptr<Tile>> tiles;
    // The layout the creator names; nothing here reads them.
    const int hTiles;
    const int vTiles;

    [[nodiscard]] int numTiles() const noexcept { return static_cast<int>(tiles.size()); }
    [[nodiscard]] int get_numTiles() const noexcept { return numTiles(); }

    // 0-based; null when position is negative or not below numTiles.
    [[nodiscard]] std::shared_ptr<Tile> get(int position) const noexcept {
        return position >= 0 && static_cast<std::size_t>(position) < tiles.size()
                   ? tiles[static_cast<std::size_t>(position)]
                   : nullptr;
    }

    // Appends the tile as it is; its size is not compared with tileSize.
    std::shared_ptr<Tile> addTile(std::shared_ptr<Tile> tile);

    // A tile of edge tileSize on this very buffer (kept, not copied), appended. Throws "Invalid data size for
    // the tile (8 x 8 = 64 bytes expected)" when the buffer is not tileSize x tileSize bytes.
    std::shared_ptr<Tile> createTile(std::shared_ptr<Tile::Buffer> indecies);
    std::shared_ptr<Tile> createTile(Tile::Buffer indecies) {
        return createTile(std::make_shared<Tile::Buffer>(std::move(indecies)));
    }

    // Cuts a width x height index picture into tiles, row by row, left to right; each tile gets its own copy.
    // Pixels right of the last whole column or below the last whole row are ignored. Throws "Invalid data
    // size: expecting <w*h>, got: <length>" before appending anything.
    void fromBytes(std::span<const std::uint8_t> indecies, int width, int height);

    // The tile numbers 1 .. numTiles.
    [[nodiscard]] std::vector<int> getIndecies() const;
};

} // namespace qub::tiles
