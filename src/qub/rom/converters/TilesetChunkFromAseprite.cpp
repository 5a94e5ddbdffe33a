// An indexed Aseprite picture cut along its grid into tiles; empty tiles and, when asked,
// repeated ones are left out.
#include "qub/rom/TilesetChunk.hpp"

#include "qub/rom/converters/AsepriteGrid.hpp"
#include "qub/rom/converters/TileCutter.hpp"

#include <string>
#include <unordered_set>

namespace qub::rom {

using converters::AsepriteGrid;
using converters::TileCutter;

std::shared_ptr<TilesetChunk> TilesetChunk::fromAseprite(std::span<const std::uint8_t> bytes, std::string name,
                                                         bool unique) {
    const AsepriteGrid grid = AsepriteGrid::read(bytes);
    const TileCutter cutter(grid.canvas, grid.width, grid.height, grid.tileWidth, grid.tileHeight);
    std::vector<std::uint8_t> tiles;
    std::vector<std::uint8_t> tile;
    // Byte strings of the tiles already kept; a failed emplace marks a repeat.
    std::unordered_set<std::string> kept;
    for (int row = 0; row < cutter.rows(); ++row) {
        for (int column = 0; column < cutter.columns(); ++column) {
            cutter.cut(column, row, tile);
            // Empty tiles are skipped before the repeat test, so they never enter kept.
            if (TileCutter::isEmpty(tile)) continue;
            if (unique && !kept.emplace(tile.begin(), tile.end()).second) continue;
            // Tiles go in row-major order of first appearance, which fixes their numbers (from 1);
            // TilemapChunk::fromAseprite recovers the same numbers by decoding this payload.
            tiles.insert(tiles.end(), tile.begin(), tile.end());
        }
    }
    // The payload's count is the number of bytes kept divided by one tile's size.
    return std::make_shared<TilesetChunk>(std::move(name),
                                          TileCutter::tilesetPayload(grid.tileWidth, grid.tileHeight, tiles));
}

} // namespace qub::rom
