/*
 * Keeps the screen as a row-major vector of 0xAARRGGBB pixels, and counts clears while repainting
 * them.
 */
#include "qub/platforms/memory/MemoryFrameBuffer.hpp"

#include <algorithm>

namespace qub::platforms::memory {

MemoryFrameBuffer::MemoryFrameBuffer(int width, int height, Palette palette)
    : display::FrameBuffer(width, height, std::move(palette)),
      pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0u) {}

void MemoryFrameBuffer::clear(int index) {
    ++clears;
    std::fill(pixels.begin(), pixels.end(), toARGB(_palette.get(index)));
}

} // namespace qub::platforms::memory
