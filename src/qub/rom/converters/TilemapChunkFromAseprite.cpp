// The tile map of an indexed Aseprite picture: each grid cell names the first equal tile of the
// picture's own tile set (0 for an empty cell), with no flips.
#include "qub/rom/TilemapChunk.hpp"

#include "qub/data/BytesOutput.hpp"
#include "qub/rom/TilesetChunk.hpp"
#include "qub/rom/converters/AsepriteGrid.hpp"
#include "qub/rom/converters/TileCutter.hpp"
#include "qub/tiles/Tileset.hpp"

#include <string>
#include <unordered_map>

namespace qub::rom {

using converters::AsepriteGrid;
using converters::TileCutter;

TilemapChunkPair TilemapChunk::fromAseprite(std::span<const std::uint8_t> bytes, const std::string& name) {
    TilemapChunkPair pair;
    pair.tilesetChunk = TilesetChunk::fromAseprite(bytes, name);
    // Decoding it again refuses a grid that is not square, as the ROM reader would.
    const std::shared_ptr<tiles::Tileset> tileset = pair.tilesetChunk->getTileset();
    std::unordered_map<std::string, int> numbers;
    for (std::size_t i = 0; i < tileset->tiles.size(); ++i) {
        const auto& indecies = *tileset->tiles[i]->indecies;
        numbers.emplace(std::string(indecies.begin(), indecies.end()), static_cast<int>(i) + 1);
    }

    const AsepriteGrid grid = AsepriteGrid::read(bytes);
    const TileCutter cutter(grid.canvas, grid.width, grid.height, grid.tileWidth, grid.tileHeight);
    data::BytesOutput out;
    out.writeU8(static_cast<std::int64_t>(name.size()));
    out.writeString(name);
    out.writeI32(cutter.columns());
    out.writeI32(cutter.rows());
    std::vector<std::uint8_t> tile;
    for (int row = 0; row < cutter.rows(); ++row) {
        for (int column = 0; column < cutter.columns(); ++column) {
            cutter.cut(column, row, tile);
            const auto it = numbers.find(std::string(tile.begin(), tile.end()));
            out.writeU16(it == numbers.end() ? 0 : it->second);
            out.writeU8(0);
            out.writeU8(0);
            out.writeU8(0);
        }
    }
    pair.tilemapChunk = std::make_shared<TilemapChunk>(name, out.take());
    return pair;
}

} // namespace qub::rom
