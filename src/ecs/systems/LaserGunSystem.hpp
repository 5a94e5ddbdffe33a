// The laser satellites' weapon: lock on one target in reach at random, charge, then burn it at a steady rate
// for as long as the lock holds, marking it killed when its health runs out. Draws the charge dot and beam.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class LaserGunSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.LaserGunSystem";

    LaserGunSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // Losing the lock in any way drops the charge, so every new target costs a full charge.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
    void render(qub::display::FrameBuffer& frameBuffer) override;
};

} // namespace ecs::systems
