// The picture drawn at the entity's position, anchored at a fraction of its size.
#pragma once

#include "ecs/core/Component.hpp"

#include <memory>

namespace qub::display {
class Sprite;
}

namespace ecs::components {

class Sprite : public core::ComponentOf<Sprite> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Sprite";

    explicit Sprite(std::shared_ptr<qub::display::Sprite> sprite, double anchorX = 0, double anchorY = 0)
        : sprite(std::move(sprite)), anchorX(anchorX), anchorY(anchorY) {}

    std::shared_ptr<qub::display::Sprite> sprite;
    double anchorX;
    double anchorY;
    bool flipX = false;
    bool flipY = false;
    bool wrap = true;
};

} // namespace ecs::components
