// A ROM chunk holding a tile set: U8 tile width, U8 tile height, I32 tile count, then the tiles.
#pragma once

#include "qub/rom/RomChunk.hpp"

#include <span>
#include <utility>

namespace qub {
class Palette;
}
namespace qub::tiles {
class Tileset;
}

namespace qub::rom {

class TilesetChunk : public RomChunk {
  public:
    static constexpr int CHUNK_TYPE = 1;

    TilesetChunk(std::string name, std::vector<std::uint8_t> data)
        : RomChunk(CHUNK_TYPE, std::move(name), std::move(data)) {}
    TilesetChunk(std::string name, Bytes data) : RomChunk(CHUNK_TYPE, std::move(name), std::move(data)) {}

    // A new tile set of 16 x 16 layout holding the payload's tiles, numbered from 1 in maps.
    [[nodiscard]] std::shared_ptr<tiles::Tileset> getTileset() const;

    // Converters (defined with the asset converters): an indexed Aseprite picture cut along its
    // grid, and a PNG sheet cut into square tiles mapped to the palette. Empty tiles are dropped.
    [[nodiscard]] static std::shared_ptr<TilesetChunk> fromAseprite(std::span<const std::uint8_t> bytes,
                                                                    std::string name, bool unique = true);
    [[nodiscard]] static std::shared_ptr<TilesetChunk> fromPNG(const std::string& path, std::string name, int tileSize,
                                                               const Palette& palette);
};

} // namespace qub::rom
