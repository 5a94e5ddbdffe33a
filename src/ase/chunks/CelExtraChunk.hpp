// Precise bounds of the cel chunk right before it (chunk 0x2006).
#pragma once

#include "ase/chunks/Chunk.hpp"

#include <memory>

namespace ase::chunks {

class CelExtraChunk : public Chunk {
  public:
    static constexpr std::string_view CLASS_NAME = "ase.chunks.CelExtraChunk";
    // Flags (a DWORD), four FIXED values and 16 reserved bytes.
    static constexpr int PAYLOAD_SIZE = 36;

    explicit CelExtraChunk(bool createHeader = false) : Chunk(createHeader, CEL_EXTRA) {}

    int flags = 0;
    double preciseXPosition = 0;
    double preciseYPosition = 0;
    double widthInSprite = 0;
    double heightInSprite = 0;

    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    [[nodiscard]] static std::shared_ptr<CelExtraChunk> fromBytes(std::span<const std::uint8_t> payload);
    [[nodiscard]] int getSizeWithoutHeader() const override { return PAYLOAD_SIZE; }
    void write(qub::data::BytesOutput& out) override;
    [[nodiscard]] std::shared_ptr<CelExtraChunk> clone() const;
};

} // namespace ase::chunks
