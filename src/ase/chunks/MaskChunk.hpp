// The rectangle of a selection mask (chunk 0x2016, deprecated): read, but never written.
#pragma once

#include "ase/chunks/Chunk.hpp"

#include <memory>

namespace ase::chunks {

class MaskChunk : public Chunk {
  public:
    static constexpr std::string_view CLASS_NAME = "ase.chunks.MaskChunk";

    explicit MaskChunk(bool createHeader = false) : Chunk(createHeader, MASK) {}

    int xPosition = 0;
    int yPosition = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    [[nodiscard]] static std::shared_ptr<MaskChunk> fromBytes(std::span<const std::uint8_t> payload);
};

} // namespace ase::chunks
