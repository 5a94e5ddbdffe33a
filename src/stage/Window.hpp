// The application's window: the attributes it was made from and its stage.
#pragma once

#include "stage/Stage.hpp"
#include "stage/WindowAttributes.hpp"

#include <memory>

namespace stage {

class Window {
  public:
    explicit Window(WindowAttributes attributes)
        : _attributes(std::move(attributes)), _stage(std::make_shared<Stage>()) {}

    [[nodiscard]] const WindowAttributes& attributes() const noexcept { return _attributes; }
    [[nodiscard]] const std::shared_ptr<Stage>& stage() const noexcept { return _stage; }
    [[nodiscard]] bool fullscreen() const noexcept { return _stage->fullscreen(); }

  private:
    WindowAttributes _attributes;
    std::shared_ptr<Stage> _stage;
};

} // namespace stage
