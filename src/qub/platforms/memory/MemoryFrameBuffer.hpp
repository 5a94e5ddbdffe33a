// A frame buffer whose screen is a vector of 0xAARRGGBB pixels, behaving like the real back end's:
// clear repaints the pixels and leaves the index plane as it was.
#pragma once

#include "qub/display/FrameBuffer.hpp"

#include <cstdint>
#include <vector>

namespace qub::platforms::memory {

class MemoryFrameBuffer : public display::FrameBuffer {
  public:
    MemoryFrameBuffer(int width, int height, Palette palette);

    // Row-major, 0 (transparent black) at creation.
    std::vector<std::uint32_t> pixels;
    int beginFrames = 0;
    int endFrames = 0;
    int clears = 0;

    // 0xAARRGGBB of a pixel inside the frame.
    [[nodiscard]] std::uint32_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
    }
    // 0xRRGGBBAA to 0xAARRGGBB.
    [[nodiscard]] static constexpr std::uint32_t toARGB(std::uint32_t c) {
        return ((c >> 8) & 0xFFFFFFu) | ((c & 0xFFu) << 24);
    }

    void setPixel(int x, int y, std::uint32_t color) override {
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] =
            toARGB(color);
    }
    void beginFrame() override { ++beginFrames; }
    void clear(int index) override;
    void endFrame() override { ++endFrames; }
};

} // namespace qub::platforms::memory
