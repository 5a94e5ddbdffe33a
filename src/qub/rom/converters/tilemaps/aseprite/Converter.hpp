// Tile-map converter: an indexed Aseprite picture on a grid becomes a tile set of its distinct
// cells and a tile map rebuilding it, both named after the file.
#pragma once

#include "qub/rom/converters/Converter.hpp"

namespace qub::rom {
class TilesetChunk;
class TilemapChunk;
} // namespace qub::rom

namespace qub::rom::converters::tilemaps::aseprite {

class Converter : public converters::Converter {
  public:
    // Replaces both chunks; on failure the previous ones stay.
    Converter& process(const std::string& path, const Palette& palette) override;
    // [tilesetChunk, tilemapChunk], the tile set first; null entries before the first file.
    [[nodiscard]] std::vector<std::shared_ptr<RomChunk>> getChunks() override;

    std::shared_ptr<TilesetChunk> tilesetChunk;
    std::shared_ptr<TilemapChunk> tilemapChunk;
};

} // namespace qub::rom::converters::tilemaps::aseprite
