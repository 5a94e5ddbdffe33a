// Single bytes of a row-major byte image addressed by column and row, and rectangular blocks cut out of one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qub::tools {

class BytesTools {
  public:
    BytesTools() = delete;

    // The byte at y * width + x; 0 when that position is outside the buffer.
    [[nodiscard]] static int getxy(std::span<const std::uint8_t> bytes, int width, int x, int y) noexcept {
        const std::int64_t at = static_cast<std::int64_t>(y) * width + x;
        return at < 0 || at >= static_cast<std::int64_t>(bytes.size()) ? 0 : bytes[static_cast<std::size_t>(at)];
    }
    // Stores the low 8 bits of value at y * width + x; a position outside the buffer is not written.
    static void setxy(std::span<std::uint8_t> bytes, int width, int x, int y, int value) noexcept {
        const std::int64_t at = static_cast<std::int64_t>(y) * width + x;
        if (at >= 0 && at < static_cast<std::int64_t>(bytes.size()))
            bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value);
    }
    // The w x h pixels whose top-left pixel is (x, y) in an image srcWidth pixels wide. Throws "Out of
    // bounds" (before allocating) when a row of the block lies outside the source or a size is negative.
    [[nodiscard]] static std::vector<std::uint8_t> copyRect(std::span<const std::uint8_t> src, int srcWidth, int x,
                                                            int y, int w, int h, int bytesPerPixel = 1);
};

} // namespace qub::tools
