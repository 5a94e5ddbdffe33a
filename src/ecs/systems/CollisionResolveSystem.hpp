// Collision response for entities marked to resolve collisions (the ore pieces): each is pushed back out of
// everything it overlaps and its velocity turned straight away from it, at the same speed.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class CollisionResolveSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.CollisionResolveSystem";

    CollisionResolveSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // The other entity is not moved: when both of a pair resolve, each backs off by the whole overlap. With
    // several overlaps the last one decides the direction.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
};

} // namespace ecs::systems
