/*
 * Applies the detection pass's collision lists to resolving entities: for each overlap entry it
 * moves the entity back by the offset and, when the offset has a direction, points the velocity
 * the opposite way at the same speed.
 */
#include "ecs/systems/CollisionResolveSystem.hpp"

#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/ResolveCollision.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/Direction.hpp"

namespace ecs::systems {

using namespace ecs::components;

CollisionResolveSystem::CollisionResolveSystem()
    : System({core::classOf<Spatial>(), core::classOf<ResolveCollision>(), core::classOf<components::CollisionResult>(),
              core::classOf<Velocity>()}) {}

void CollisionResolveSystem::updateEntity(const core::EntityPtr& entity, double) {
    const auto& collisions = entity->ptr<components::CollisionResult>()->collisions;
    auto& velocity = *entity->ptr<Velocity>();
    auto& spatial = *entity->ptr<Spatial>();
    for (const CollisionEntry& entry : collisions) {
        // Entries whose result is not an offset carry no displacement and are ignored.
        if (!entry.result.isOffset()) continue;
        const double dx = entry.result.x;
        const double dy = entry.result.y;
        spatial.x -= dx;
        spatial.y -= dy;
        // An overlap too small to have a direction leaves the velocity as it was.
        if (const auto n = direction(dx, dy, 1)) {
            // Speed is read again for each entry, so several overlaps keep its size: velocity
            // (3,4) has speed 5, and offset (2,0) gives n = (1,0) and velocity (-5,0).
            const double s = velocity.speed();
            velocity.x = -n->x * s;
            velocity.y = -n->y * s;
        }
    }
}

} // namespace ecs::systems
