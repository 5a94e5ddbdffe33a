// The palette chunk (0x2019): a range of colour indices with one entry each.
#pragma once

#include "ase/chunks/Chunk.hpp"
#include "ase/chunks/PaletteEntry.hpp"

#include <map>
#include <memory>

namespace ase::chunks {

class PaletteChunk : public Chunk {
  public:
    static constexpr std::string_view CLASS_NAME = "ase.chunks.PaletteChunk";

    explicit PaletteChunk(bool createHeader = false) : Chunk(createHeader, PALETTE) {}

    int paletteSize = 0;
    int firstColorIndex = 0;
    int lastColorIndex = -1;
    std::map<int, PaletteEntry> entries;

    // Stores the entry under lastColorIndex + 1 and counts it in paletteSize.
    void addEntry(PaletteEntry entry);

    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    [[nodiscard]] static std::shared_ptr<PaletteChunk> fromBytes(std::span<const std::uint8_t> payload);
    [[nodiscard]] int getSizeWithoutHeader() const override;
    void write(qub::data::BytesOutput& out) override;
};

} // namespace ase::chunks
