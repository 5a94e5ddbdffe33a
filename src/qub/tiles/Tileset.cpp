// Building tile sets: single tiles on given buffers, or a whole sheet cut into tiles.
#include "qub/tiles/Tileset.hpp"

#include "qub/Error.hpp"

#include <string>

namespace qub::tiles {

std::shared_ptr<Tile> Tileset::addTile(std::shared_ptr<Tile> tile) {
    tiles.push_back(tile);
    return tile;
}

std::shared_ptr<Tile> Tileset::createTile(std::shared_ptr<Tile::Buffer> indecies) {
    const std::int64_t expected = static_cast<std::int64_t>(tileSize) * tileSize;
    if (!indecies || static_cast<std::int64_t>(indecies->size()) != expected) {
        throw Error("Invalid data size for the tile (" + std::to_string(tileSize) + " x " + std::to_string(tileSize) +
                    " = " + std::to_string(expected) + " bytes expected)");
    }
    return addTile(std::make_shared<Tile>(tileSize, std::move(indecies)));
}

void Tileset::fromBytes(std::span<const std::uint8_t> indecies, int width, int height) {
    const std::int64_t expected = static_cast<std::int64_t>(width) * height;
    if (expected != static_cast<std::int64_t>(indecies.size())) {
        throw Error("Invalid data size: expecting " + std::to_string(expected) +
                    ", got: " + std::to_string(indecies.size()));
    }
    // A tile size of 0 or less has no whole tile to cut (and would make the counts below meaningless).
    if (tileSize <= 0) return;
    const int rows = height / tileSize;
    const int columns = width / tileSize;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            auto tile = std::make_shared<Tile>(tileSize);
            tile->yank(indecies, width, j * tileSize, i * tileSize);
            tiles.push_back(std::move(tile));
        }
    }
}

std::vector<int> Tileset::getIndecies() const {
    std::vector<int> out(tiles.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int>(i) + 1;
    return out;
}

} // namespace qub::tiles
