// The collision circle around the entity's position.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class CollisionCircle : public core::ComponentOf<CollisionCircle> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.CollisionCircle";

    explicit CollisionCircle(double radius) : radius(radius) {}

    double radius;
};

} // namespace ecs::components
