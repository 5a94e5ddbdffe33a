#include "ecs/systems/ImpactSystem.hpp"

#include "ecs/components/Death.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/Impact.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/FlashSystem.hpp"
#include "ecs/systems/ShakeSystem.hpp"

namespace ecs::systems {

using namespace ecs::components;

ImpactSystem::ImpactSystem()
    : System({core::classOf<Impact>(), core::classOf<Spatial>(), core::classOf<TriggerRadius>()}) {}

void ImpactSystem::update(double) {
    const auto& earths = engine->getByName("earth");
    if (earths.empty()) return;
    // Held for the whole pass: a striker's Death must not be able to free the planet under us.
    const core::EntityPtr earth = earths.front();
    const auto shaker = engine->getSystem<ShakeSystem>();
    const auto flasher = engine->getSystem<FlashSystem>();
    const auto earthRadius = earth->get<TriggerRadius>();
    const auto earthPos = earth->get<Spatial>();
    const auto earthHealth = earth->get<Health>();
    if (!earthRadius || !earthPos || !earthHealth) return;

    for (std::size_t i = 0; i < entities.size();) {
        const core::EntityPtr entity = entities[i++];
        const auto& pos = *entity->ptr<Spatial>();
        const double dx = pos.x - earthPos->x;
        const double dy = pos.y - earthPos->y;
        const double reach = entity->ptr<TriggerRadius>()->radius + earthRadius->radius;
        // Already dying strikers still in reach strike again: only the death system's removal ends them.
        if (!(dx * dx + dy * dy <= reach * reach)) continue;
        earthHealth->hit(entity->ptr<Impact>()->hitPower);
        entity->emplace<Death>();
        if (shaker) shaker->shake(10, 2);
        if (flasher) flasher->flash(1, 0.05, 14);
    }
}

} // namespace ecs::systems
