// Overlap tests of two shapes; the game's collision system, the menu and the shop call collide.
#pragma once

#include "qub/collisions/CollisionResult.hpp"
#include "qub/types/Shape.hpp"

namespace qub::collisions {

class Collider {
  public:
    Collider() = delete;

    // The displacement that moves b out of a until they just touch, or NONE. Exchanging the shapes negates
    // the result. Never throws; circles with one centre give NaN components.
    [[nodiscard]] static CollisionResult collide(const types::Shape& a, const types::Shape& b);
};

} // namespace qub::collisions
