// A fireball gun: countdown to the next shot and the interval between shots.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class FireGun : public core::ComponentOf<FireGun> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.FireGun";

    FireGun() = default;

    double delay = 0;
    double totalDelay = 0.05;
};

} // namespace ecs::components
