// A view over one palette chunk that hands out colours as packed integers, the builder of a
// palette chunk from a colour list, and the default 32-colour palette.
#pragma once

#include "ase/chunks/PaletteChunk.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ase {

class Palette {
  public:
    // The default palette, 0xRRGGBBAA.
    static std::vector<std::int32_t> MZ32;

    // With a chunk the palette views it (colours are then ignored); otherwise it builds a new
    // chunk holding the colours (0xRRGGBBAA) from index 0.
    explicit Palette(std::shared_ptr<chunks::PaletteChunk> chunk = nullptr,
                     const std::optional<std::vector<std::int32_t>>& colors = std::nullopt);

    std::shared_ptr<chunks::PaletteChunk> chunk;

    [[nodiscard]] int firstIndex() const { return chunk->firstColorIndex; }
    [[nodiscard]] int lastIndex() const { return chunk->lastColorIndex; }
    // The entry under index, or null.
    [[nodiscard]] const chunks::PaletteEntry* getEntry(int index) const;
    // An index without an entry is "Palette has no entry N".
    [[nodiscard]] std::int32_t getRGBA(int index) const;
    [[nodiscard]] std::int32_t getARGB(int index) const;
};

} // namespace ase
