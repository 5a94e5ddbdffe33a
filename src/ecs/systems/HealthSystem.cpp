#include "ecs/systems/HealthSystem.hpp"

#include "ecs/components/Death.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/core/Entity.hpp"

namespace ecs::systems {

using namespace ecs::components;

HealthSystem::HealthSystem() : System({core::classOf<Health>()}) {}

void HealthSystem::updateEntity(const core::EntityPtr& entity, double) {
    const auto& health = *entity->ptr<Health>();
    if (health.current > 0 || !health.die || entity->has<Death>()) return;
    // Losing Health takes the entity out of this system and off the health bars at once; the Death then
    // brings it to the death system (and, when it was killed and carries ore, to the ore spawner).
    entity->remove(health);
    entity->emplace<Death>();
}

} // namespace ecs::systems
