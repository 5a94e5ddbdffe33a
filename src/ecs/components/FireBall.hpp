// A fireball whose radius grows over its lifetime; power is damage per second.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class FireBall : public core::ComponentOf<FireBall> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.FireBall";

    FireBall() = default;

    double minRadius = 1.0;
    double maxRadius = 5.0;
    double power = 5.0;
};

} // namespace ecs::components
