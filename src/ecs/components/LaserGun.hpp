// A laser: charge time, charge so far, the locked target and damage per second.
#pragma once

#include "ecs/core/Component.hpp"

#include "ecs/core/fwd.hpp"

#include <memory>

namespace ecs::components {

class LaserGun : public core::ComponentOf<LaserGun> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.LaserGun";

    LaserGun() = default;

    double totalChargeTime = 0.3;
    double chargeTime = 0;
    // Held weakly, so that a lock never keeps a destroyed target alive.
    std::weak_ptr<core::Entity> target;
    double strength = 10.0;
};

} // namespace ecs::components
