// The mouse device: the pointer position wrapped into the frame, and button events. Movement emits nothing.
#pragma once

#include "qub/events/Emitter.hpp"
#include "qub/input/MouseButton.hpp"
#include "qub/input/MouseEvent.hpp"

#include <functional>

namespace qub::display {
class FrameBuffer;
}

namespace qub::input {

class Mouse : public events::Emitter<MouseEvent> {
  public:
    // Gives the engine's frame buffer, or null while it does not exist yet.
    using FrameBufferLookup = std::function<const display::FrameBuffer*()>;

    // The frame size is read through the lookup at every moveTo, since the engine makes its frame buffer
    // after its mouse.
    explicit Mouse(FrameBufferLookup frameBuffer);

    // Read or changed by nothing in the engine; the operations act whatever its value.
    bool enabled = true;
    // The last moveTo position, wrapped: 0 <= x < frame width, 0 <= y < frame height.
    int x = 0;
    int y = 0;

    // Stores the position wrapped into the frame; "Mod by 0 Error." for a frame of width or height 0 (a width
    // of 0 fails before x is stored, a height of 0 after). Without a frame buffer the position stays.
    void moveTo(int x, int y);
    // Emit the coordinates as given, neither stored nor wrapped.
    void push(MouseButton button, int x, int y);
    void release(MouseButton button, int x, int y);

  private:
    FrameBufferLookup _frameBuffer;
};

} // namespace qub::input
