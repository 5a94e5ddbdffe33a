// A pointer that leaves the frame on one side comes back on the other.
#include "qub/input/Mouse.hpp"

#include "qub/display/FrameBuffer.hpp"
#include "qub/tools/MathTools.hpp"

namespace qub::input {

Mouse::Mouse(FrameBufferLookup frameBuffer) : _frameBuffer(std::move(frameBuffer)) {}

void Mouse::moveTo(int newX, int newY) {
    const display::FrameBuffer* frameBuffer = _frameBuffer ? _frameBuffer() : nullptr;
    if (frameBuffer == nullptr) return;
    x = tools::MathTools::wrapi(newX, frameBuffer->frameWidth());
    y = tools::MathTools::wrapi(newY, frameBuffer->frameHeight());
}

void Mouse::push(MouseButton button, int atX, int atY) { emit(MouseEvent::DOWN(button, atX, atY)); }

void Mouse::release(MouseButton button, int atX, int atY) { emit(MouseEvent::UP(button, atX, atY)); }

} // namespace qub::input
