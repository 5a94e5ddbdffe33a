// One layer of the document (chunk 0x2004); the layer chunks of the first frame, in order,
// are the layers that cels name by index.
#pragma once

#include "ase/chunks/Chunk.hpp"

#include <memory>
#include <string>

namespace ase::chunks {

class LayerChunk : public Chunk {
  public:
    static constexpr std::string_view CLASS_NAME = "ase.chunks.LayerChunk";
    static constexpr int TILEMAP_LAYER = 2;

    explicit LayerChunk(bool createHeader = false) : Chunk(createHeader, LAYER) {}

    int flags = 3;
    int layerType = 0;
    int childLevel = 0;
    int defaultWidth = 0;
    int defaultHeight = 0;
    int blendMode = 0;
    int opacity = 255;
    std::string name = "New Layer";
    int tilesetIndex = 0;

    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    [[nodiscard]] static std::shared_ptr<LayerChunk> fromBytes(std::span<const std::uint8_t> payload);
    [[nodiscard]] int getSizeWithoutHeader() const override;
    void write(qub::data::BytesOutput& out) override;
};

} // namespace ase::chunks
