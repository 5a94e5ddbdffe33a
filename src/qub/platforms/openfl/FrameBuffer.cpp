// Pixels reach the bitmap as they are drawn, so a frame needs no copy at its end.
#include "qub/platforms/openfl/FrameBuffer.hpp"

namespace qub::platforms::openfl {

FrameBuffer::FrameBuffer(int width, int height, Palette palette)
    : display::FrameBuffer(width, height, std::move(palette)), _rect{0, 0, double(frameWidth()), double(frameHeight())},
      bitmapData(std::make_shared<stage::BitmapData>(frameWidth(), frameHeight(), false, 0)) {}

void FrameBuffer::clear(int index) { bitmapData->fillRect(_rect, toARGB(palette().get(index))); }

} // namespace qub::platforms::openfl
