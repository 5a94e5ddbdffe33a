// Moves everything that has a position and a velocity, once a frame, after easing its speed along a ramp
// and applying a constant change of speed. Only the length of the velocity changes; its direction stays.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class MoverSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.MoverSystem";

    MoverSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    void updateEntity(const core::EntityPtr& entity, double dt) override;
    // Moving changes no membership: the walk takes no share of its members.
    void update(double dt) override;

  private:
    static void move(core::Entity& entity, double dt);
};

} // namespace ecs::systems
