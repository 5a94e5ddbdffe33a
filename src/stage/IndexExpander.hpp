// Palette indices turned into 32-bit pixels through a table of 256 colours: the one step that makes a frame of
// indices into colours, paid once per shown frame. Where the processor has byte permutes over 64 bytes, 64 pixels
// go through the table at a time; elsewhere one pixel at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace stage {

class IndexExpander {
  public:
    explicit IndexExpander(const std::array<std::uint32_t, 256>& table) noexcept { setTable(table); }

    void setTable(const std::array<std::uint32_t, 256>& table) noexcept;

    // Whether the wide path may be taken where the processor has it (the default); off, every processor takes the
    // one-pixel path, which tests compare with the other.
    static void allowWide(bool allow) noexcept;

    // out[i] = table[in[i]] for i < n; the two ranges do not overlap.
    void expand(const std::uint8_t* in, std::size_t n, std::uint32_t* out) const noexcept;

  private:
    std::array<std::uint32_t, 256> _table;
    // Byte k of every colour, for the wide path: _planes[k][i] = byte k of _table[i].
    alignas(64) std::uint8_t _planes[4][256];
};

} // namespace stage
