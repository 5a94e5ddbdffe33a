// One cel (chunk 0x2005): which layer, where, how opaque, and its pixels or tiles, kept both
// plain and as the zlib stream that the file holds; or, for a linked cel, the frame it repeats.
#pragma once

#include "ase/chunks/CelExtraChunk.hpp"
#include "ase/chunks/Chunk.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ase::chunks {

class CelChunk : public Chunk {
  public:
    static constexpr std::string_view CLASS_NAME = "ase.chunks.CelChunk";
    static constexpr int RAW_IMAGE = 0;
    static constexpr int LINKED = 1;
    static constexpr int COMPRESSED_IMAGE = 2;
    static constexpr int COMPRESSED_TILEMAP = 3;

    explicit CelChunk(bool createHeader = false) : Chunk(createHeader, CEL) {}

    int layerIndex = 0;
    int xPosition = 0;
    int yPosition = 0;
    int opacity = 255;
    int celType = COMPRESSED_IMAGE;
    // Drawing-order offset of newer files, kept so that a file written back keeps it.
    int zIndex = 0;
    int width = 0;
    int height = 0;
    int linkedFrame = 0;
    std::shared_ptr<CelExtraChunk> extra;
    // Types 0 and 2: the pixels, row by row, in the document's colour depth.
    std::optional<std::vector<std::uint8_t>> rawData;
    int bitsPerTile = 0;
    int bitmaskTileId = 0;
    int bitmaskXFlip = 0;
    int bitmaskYFlip = 0;
    int bitmask90CWRotation = 0;
    // Type 3: the tile values, row by row.
    std::optional<std::vector<std::uint8_t>> tilemapData;

    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // The zlib streams as read or as last made; a compression that a pixel change asked for is
    // done here, the first time the stream is needed.
    [[nodiscard]] const std::optional<std::vector<std::uint8_t>>& compressedData() const;
    void setCompressedData(std::optional<std::vector<std::uint8_t>> data);
    [[nodiscard]] const std::optional<std::vector<std::uint8_t>>& compressedTilemapData() const;
    void setCompressedTilemapData(std::optional<std::vector<std::uint8_t>> data);

    // Deflates rawData (type 2) or tilemapData (type 3) at level 9; other types: nothing.
    void compressData();
    // Same result as compressData, deferred until the stream is next needed, so that a run of
    // pixel writes compresses once.
    void markDataChanged();

    [[nodiscard]] static std::shared_ptr<CelChunk> fromBytes(std::span<const std::uint8_t> payload,
                                                             const ReadContext& context = {});
    [[nodiscard]] int getSizeWithoutHeader() const override;
    void write(qub::data::BytesOutput& out) override;
    [[nodiscard]] std::shared_ptr<CelChunk> clone() const;

  private:
    void flush() const;

    mutable std::optional<std::vector<std::uint8_t>> _compressedData;
    mutable std::optional<std::vector<std::uint8_t>> _compressedTilemapData;
    mutable bool _pending = false;
};

} // namespace ase::chunks
