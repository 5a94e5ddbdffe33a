// The root of the display list and the source of the frame, input and resize events of one window.
#pragma once

#include "stage/DisplayObjectContainer.hpp"

#include <cstdint>

namespace stage {

class Stage : public DisplayObjectContainer {
  public:
    Stage() { _stage = this; }

    // The drawable size in pixels; 0 × 0 while the window is minimised on some systems.
    [[nodiscard]] int stageWidth() const noexcept { return _width; }
    [[nodiscard]] int stageHeight() const noexcept { return _height; }
    // The colour behind the display list, 0xRRGGBB.
    [[nodiscard]] std::uint32_t color() const noexcept { return _color; }
    [[nodiscard]] double frameRate() const noexcept { return _frameRate; }
    [[nodiscard]] bool fullscreen() const noexcept { return _fullscreen; }

    // Set by the application and its driver as the window changes; a resize event follows from them.
    void setSize(int w, int h) noexcept {
        _width = w < 0 ? 0 : w;
        _height = h < 0 ? 0 : h;
    }
    void setColor(std::uint32_t rgb) noexcept { _color = rgb & 0xFFFFFFu; }
    void setFrameRate(double fps) noexcept { _frameRate = fps; }
    void setFullscreen(bool on) noexcept { _fullscreen = on; }

  protected:
    // The stage stays its own stage whatever a container does.
    void setStage(Stage*) override { DisplayObjectContainer::setStage(this); }

  private:
    int _width = 0;
    int _height = 0;
    std::uint32_t _color = 0xFFFFFF;
    double _frameRate = 60.0;
    bool _fullscreen = false;
};

} // namespace stage
