// Reads PNG images through libpng into plain 8-bit RGBA rows, keeping the PLTE palette when
// there is one. Every libpng error becomes a qub::Error, while its benign problems with chunks
// the reader ignores are let pass; those chunks are skipped unread, and nothing is ever gamma-corrected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qub::formats {

struct PngImage {
    int width = 0;
    int height = 0;
    // True when the file holds a PLTE chunk; `palette` then lists its entries as 0xRRGGBB.
    bool hasPalette = false;
    std::vector<std::uint32_t> palette;
    // width * height pixels, row by row from the top, 4 bytes each: red, green, blue, alpha.
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y) as 0xRRGGBBAA; the caller keeps x and y inside the image.
    [[nodiscard]] std::uint32_t pixel(int x, int y) const {
        const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
};

class PngReader {
  public:
    // Largest picture accepted, so that a tiny file cannot ask for a huge buffer.
    static constexpr std::int64_t MAX_PIXELS = 16 << 20;
    // Largest chunk libpng may read whole; chunks the pixels do not need are skipped unread at any size.
    static constexpr std::size_t MAX_CHUNK_BYTES = 8 << 20;

    // Fails with "Invalid PNG: " and the reason.
    [[nodiscard]] static PngImage fromBytes(std::span<const std::uint8_t> bytes);
    // Reads the whole file first; a missing file fails with the file reader's error.
    [[nodiscard]] static PngImage fromFile(const std::string& path);
};

} // namespace qub::formats
