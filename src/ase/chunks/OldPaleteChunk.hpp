// The old palette chunk (0x0004 with values 0..255, 0x0011 with 0..63): packets of colours,
// each packet skipping some indices first. Kept so that it is written back.
#pragma once

#include "ase/chunks/Chunk.hpp"

#include <memory>
#include <vector>

namespace ase::chunks {

struct OldPaletteColor {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct OldPalettePacket {
    int skipEntries = 0;
    // The count byte as stored: 0 stands for 256 colours.
    int numColors = 0;
    std::vector<OldPaletteColor> colors;
};

class OldPaleteChunk : public Chunk {
  public:
    static constexpr std::string_view CLASS_NAME = "ase.chunks.OldPaleteChunk";

    explicit OldPaleteChunk(bool createHeader = false) : Chunk(createHeader, OLD_PALETTE_0004) {}

    int numPackets = 0;
    std::vector<OldPalettePacket> packets;

    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    [[nodiscard]] static std::shared_ptr<OldPaleteChunk> fromBytes(std::span<const std::uint8_t> payload);
    [[nodiscard]] int getSizeWithoutHeader() const override;
    void write(qub::data::BytesOutput& out) override;
};

} // namespace ase::chunks
