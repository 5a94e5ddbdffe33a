// Draws explosions as filled discs that grow with an ease-out curve to their final radius, and removes them
// when their time is up.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class ExplosionSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.ExplosionSystem";

    ExplosionSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // The frame in which the time first reaches the duration still draws the disc; the next update removes it.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
    void render(qub::display::FrameBuffer& frameBuffer) override;

    // The disc's radius at a point of its life: (1 - (1 - t/T)^3)^3 of the final radius, truncated.
    [[nodiscard]] static int radiusAt(double time, double totalTime, double maxRadius);
};

} // namespace ecs::systems
