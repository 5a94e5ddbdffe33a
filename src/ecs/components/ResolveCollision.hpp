// Marker: the entity is pushed out of whatever it collides with.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class ResolveCollision : public core::ComponentOf<ResolveCollision> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.ResolveCollision";

    ResolveCollision() = default;
};

} // namespace ecs::components
