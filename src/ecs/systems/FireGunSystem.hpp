// The fire satellites' gun: whenever its delay has run out and something is in reach, it launches one
// fireball at a target chosen at random, straight at where the target is now.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class FireGunSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.FireGunSystem";
    static constexpr double SHOT_SPEED = 100;

    FireGunSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // At most one shot per gun per frame; the countdown pauses while nothing is in reach.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
};

} // namespace ecs::systems
