// The parts of the frame buffer that are off the per-pixel path.
#include "qub/display/FrameBuffer.hpp"

#include "qub/Error.hpp"

#include <algorithm>
#include <string>

namespace qub::display {

namespace {
int checkedSize(int size) {
    if (size < 0) throw Error("Invalid frame buffer size: " + std::to_string(size));
    return size;
}
} // namespace

FrameBuffer::FrameBuffer(int width, int height, Palette palette)
    : _width(checkedSize(width)), _height(checkedSize(height)), _palette(std::move(palette)),
      _indecies(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0) {}

void FrameBuffer::clear(int index) { std::fill(_indecies.begin(), _indecies.end(), static_cast<std::uint8_t>(index)); }

void FrameBuffer::throwModByZero() { throw Error("Mod by 0 Error."); }

} // namespace qub::display
