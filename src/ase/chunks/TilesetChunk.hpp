// One tile set of the document (chunk 0x2023): its size, name, and either a link to an
// external file or its tiles as one compressed image, kept compressed.
#pragma once

#include "ase/chunks/Chunk.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ase::chunks {

class TilesetChunk : public Chunk {
  public:
    static constexpr std::string_view CLASS_NAME = "ase.chunks.TilesetChunk";
    static constexpr int EXTERNAL_FILE = 1;
    static constexpr int EMBEDDED_TILES = 2;

    explicit TilesetChunk(bool createHeader = false) : Chunk(createHeader, TILESET) {}

    int id = 0;
    int flags = 0;
    int numTiles = 0;
    int width = 0;
    int height = 0;
    int baseIndex = 0;
    std::string name;
    int externalFileID = 0;
    int externalTilesetID = 0;
    int compressedDataLength = 0;
    // A zlib stream of width x (height x numTiles) pixels.
    std::optional<std::vector<std::uint8_t>> compressedTilesetImage;

    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    [[nodiscard]] static std::shared_ptr<TilesetChunk> fromBytes(std::span<const std::uint8_t> payload);
    [[nodiscard]] int getSizeWithoutHeader() const override;
    void write(qub::data::BytesOutput& out) override;
};

} // namespace ase::chunks
