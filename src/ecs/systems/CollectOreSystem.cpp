#include "ecs/systems/CollectOreSystem.hpp"

#include "ecs/components/Acceleration.hpp"
#include "ecs/components/Audio.hpp"
#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Ore.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "ecs/systems/OrbitSystem.hpp"

#include <cmath>

namespace ecs::systems {

using namespace ecs::components;

CollectOreSystem::CollectOreSystem()
    : System({core::classOf<Ore>(), core::classOf<Spatial>(), core::classOf<Velocity>()}) {}

void CollectOreSystem::update(double) {
    const auto orbits = engine->getSystem<OrbitSystem>();
    const auto economics = engine->getSystem<EconomicsSystem>();
    const auto& earths = engine->getByName("earth");
    if (!orbits || !economics || earths.empty()) return;
    const auto earthRadius = earths.front()->ptr<TriggerRadius>();
    if (!earthRadius) return;
    const double cx = orbits->centerX;
    const double cy = orbits->centerY;
    const double r = earthRadius->radius;

    for (std::size_t i = 0; i < entities.size();) {
        const core::EntityPtr piece = entities[i++];
        auto& ore = *piece->ptr<Ore>();
        const auto& spatial = *piece->ptr<Spatial>();
        const double dx = cx - spatial.x;
        const double dy = cy - spatial.y;
        if (ore.magneting) {
            if (dx * dx + dy * dy < r * r) {
                engine->remove(piece);
                economics->collect(ore.value);
                engine->add(core::Entity::of({std::make_shared<Audio>("coin")}));
            }
            continue;
        }
        auto& velocity = *piece->ptr<Velocity>();
        // Only a piece at a dead stop is pulled; the mover clamps a slowing piece to exactly 0.
        if (velocity.speed() != 0) continue;
        ore.magneting = true;
        piece->remove(Acceleration(0));
        piece->remove(CollisionCircle(0));
        // Without its circle the piece is no longer tested, so its last collisions would stay and push it
        // away again every frame.
        if (const auto result = piece->ptr<CollisionResult>()) result->collisions.clear();
        // A piece exactly at the centre has no direction to the centre: it stays still and is collected
        // where it is.
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length > 0) {
            velocity.x = dx / length;
            velocity.y = dy / length;
        }
        piece->emplace<Acceleration>(30);
    }
}

} // namespace ecs::systems
