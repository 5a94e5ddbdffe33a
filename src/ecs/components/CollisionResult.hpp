// The collisions found for the entity in the current frame, rebuilt every frame.
#pragma once

#include "ecs/core/Component.hpp"

#include "ecs/core/fwd.hpp"
#include "qub/collisions/CollisionResult.hpp"

#include <memory>
#include <vector>

namespace ecs::components {

// One collision: the other entity (held weakly, so that two entities removed while they overlap do not keep
// each other alive) and how far the test moved this one out of it.
struct CollisionEntry {
    std::weak_ptr<core::Entity> entity;
    qub::collisions::CollisionResult result;
};

} // namespace ecs::components

namespace ecs::components {

class CollisionResult : public core::ComponentOf<CollisionResult> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.CollisionResult";

    CollisionResult() = default;

    std::vector<CollisionEntry> collisions;
};

} // namespace ecs::components
