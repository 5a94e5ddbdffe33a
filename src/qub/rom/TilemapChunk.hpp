// A ROM chunk holding a tile map: the tile set's name (unused on reading), I32 columns, I32 rows,
// then 5-byte cells (U16 tile number, U8 flipX, U8 flipY, U8 rot90cw; a flag is set only by 1).
#pragma once

#include "qub/rom/RomChunk.hpp"

#include <span>
#include <utility>

namespace qub::tiles {
class Tileset;
class Tilemap;
} // namespace qub::tiles

namespace qub::rom {

class TilesetChunk;
struct TilemapChunkPair;

class TilemapChunk : public RomChunk {
  public:
    static constexpr int CHUNK_TYPE = 2;

    TilemapChunk(std::string name, std::vector<std::uint8_t> data)
        : RomChunk(CHUNK_TYPE, std::move(name), std::move(data)) {}
    TilemapChunk(std::string name, Bytes data) : RomChunk(CHUNK_TYPE, std::move(name), std::move(data)) {}

    // A new map on the given tile set with every cell of the payload set.
    [[nodiscard]] std::shared_ptr<tiles::Tilemap> getTilemap(std::shared_ptr<tiles::Tileset> tileset) const;

    // Converter (defined with the asset converters): an indexed Aseprite picture drawn on its grid
    // becomes a tile set of its distinct cells and a map that rebuilds the picture; both take `name`.
    [[nodiscard]] static TilemapChunkPair fromAseprite(std::span<const std::uint8_t> bytes, const std::string& name);
};

// What TilemapChunk::fromAseprite makes: the tile set first, the map that uses it second.
struct TilemapChunkPair {
    std::shared_ptr<TilesetChunk> tilesetChunk;
    std::shared_ptr<TilemapChunk> tilemapChunk;
};

} // namespace qub::rom
