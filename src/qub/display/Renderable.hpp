// The base of everything a scene draws into the frame buffer.
#pragma once

namespace qub::display {

class FrameBuffer;

class Renderable {
  public:
    virtual ~Renderable() = default;

    bool visible = true;

    // The base draws nothing.
    virtual void render(FrameBuffer& frameBuffer) { (void)frameBuffer; }
};

} // namespace qub::display
