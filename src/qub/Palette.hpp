// Colours by palette index, with the indices ordered by luminance and a nearest-colour search.
#pragma once

#include <cstdint>
#include <vector>

namespace qub {

// Immutable after construction; cheap to copy (a frame buffer keeps its own copy for its per-pixel lookup).
class Palette {
  public:
    Palette() = default;
    // Each entry is 0xRRGGBB and becomes the opaque colour 0xRRGGBBFF.
    explicit Palette(const std::vector<std::uint32_t>& colors);

    // The colour of an index; 0 (transparent black) outside the palette. On the per-pixel path.
    [[nodiscard]] std::uint32_t get(int index) const noexcept {
        return index >= 0 && static_cast<std::size_t>(index) < _colors.size() ? _colors[static_cast<std::size_t>(index)]
                                                                              : 0;
    }

    [[nodiscard]] const std::vector<std::uint32_t>& colors() const noexcept { return _colors; }
    [[nodiscard]] const std::vector<int>& byLuminance() const noexcept { return _byLuminance; }
    [[nodiscard]] int size() const noexcept { return static_cast<int>(_colors.size()); }
    // The last index in luminance order; 0 for an empty palette.
    [[nodiscard]] int brightestIndex() const noexcept { return _byLuminance.empty() ? 0 : _byLuminance.back(); }
    // The SECOND index in luminance order (the first is usually the transparent black); 0 with fewer than two.
    [[nodiscard]] int darkestIndex() const noexcept { return _byLuminance.size() < 2 ? 0 : _byLuminance[1]; }

    [[nodiscard]] const std::vector<std::uint32_t>& get_colors() const noexcept { return colors(); }
    [[nodiscard]] const std::vector<int>& get_byLuminance() const noexcept { return byLuminance(); }
    [[nodiscard]] int get_size() const noexcept { return size(); }
    [[nodiscard]] int get_brightestIndex() const noexcept { return brightestIndex(); }
    [[nodiscard]] int get_darkestIndex() const noexcept { return darkestIndex(); }

    // [0, 1, ..., size - 1]
    [[nodiscard]] std::vector<int> getIndecies() const;
    // The index nearest to a colour 0xRRGGBBAA by red, green and blue; the lowest index wins a tie.
    // An empty palette gives 0.
    [[nodiscard]] int closest(std::uint32_t color) const noexcept;
    // A uniformly random index; 0 for an empty palette.
    [[nodiscard]] int rnd() const;
    // For each colour the lowest index whose colour equals it exactly (alpha included), or -1.
    [[nodiscard]] std::vector<int> sub(const std::vector<std::uint32_t>& colors) const;
    // 0, then byLuminance positions start .. start + count - 1 as far as they exist.
    [[nodiscard]] std::vector<int> rampAsc(int count, int start = 0) const;
    // The same on the order reversed, brightest first.
    [[nodiscard]] std::vector<int> rampDesc(int count, int start = 0) const;

  private:
    std::vector<std::uint32_t> _colors;
    std::vector<int> _byLuminance;
};

} // namespace qub
