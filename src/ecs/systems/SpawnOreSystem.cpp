#include "ecs/systems/SpawnOreSystem.hpp"

#include "ecs/components/Acceleration.hpp"
#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Death.hpp"
#include "ecs/components/Emitter.hpp"
#include "ecs/components/HasOre.hpp"
#include "ecs/components/Kill.hpp"
#include "ecs/components/Ore.hpp"
#include "ecs/components/ResolveCollision.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Sprite.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "qub/Error.hpp"
#include "qub/Random.hpp"
#include "qub/display/Sprite.hpp"

#include <cmath>
#include <numbers>

namespace ecs::systems {

using namespace ecs::components;

SpawnOreSystem::SpawnOreSystem(SpriteSource getOreSprite)
    : System({core::classOf<HasOre>(), core::classOf<Kill>(), core::classOf<Death>()}),
      getOreSprite(std::move(getOreSprite)) {
    renderable = false;
}

void SpawnOreSystem::update(double dt) {
    for (std::size_t i = 0; i < entities.size();) {
        const core::EntityPtr entity = entities[i];
        updateEntity(entity, dt);
        // Step on only when the carrier is still where it was (it was not handled); when it left, the one
        // behind it has moved into its place and is handled next.
        if (i < entities.size() && entities[i] == entity) ++i;
    }
}

void SpawnOreSystem::updateEntity(const core::EntityPtr& entity, double) {
    const auto hasOre = entity->get<HasOre>();
    // An entity listed twice is left here once its ore is out; there is nothing more to spawn for it.
    if (!hasOre) return;
    entity->remove(*hasOre);
    const int n = hasOre->ore;
    const auto origin = entity->get<Spatial>();
    if (n < 1 || !origin) return;
    const auto trigger = entity->ptr<TriggerRadius>();
    const double rim = trigger ? trigger->radius : 5;

    for (int k = 0; k < n; ++k) {
        auto piece = std::make_shared<core::Entity>(std::string("ore"));
        const double a = qub::random() * 2 * std::numbers::pi;
        const double speed = qub::random() * 10 + 30;
        const double cosA = std::cos(a);
        const double sinA = std::sin(a);

        const auto spatial = origin->clone();
        spatial->set(spatial->x + cosA * rim, spatial->y + sinA * rim);
        piece->add(spatial);

        auto picture = getOreSprite ? getOreSprite() : nullptr;
        if (!picture) throw qub::Error("No sprite for the ore pieces");
        const double half = 0.5 * picture->width;
        const auto sprite = piece->emplace<Sprite>(std::move(picture), 0.5, 0.5);
        sprite->flipX = qub::random() > 0.5;
        sprite->flipY = qub::random() > 0.5;
        sprite->wrap = false;

        piece->emplace<Velocity>(speed * cosA, speed * sinA);
        // Slows the piece to a standstill; the mover never lets it turn back.
        piece->emplace<Acceleration>(-40);
        piece->emplace<CollisionCircle>(half);
        piece->emplace<ResolveCollision>();
        piece->emplace<CollisionResult>();
        piece->emplace<Ore>(hasOre->valuePerPiece);
        piece->emplace<Emitter>(0.1, 1, half, 1, std::make_shared<std::vector<int>>(std::vector<int>{5, 13}));
        engine->add(piece);
    }
}

} // namespace ecs::systems
