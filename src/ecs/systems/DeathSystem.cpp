#include "ecs/systems/DeathSystem.hpp"

#include "ecs/components/Death.hpp"
#include "ecs/components/EntityContainer.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "entities/ExplosionEntity.hpp"

#include <memory>

namespace ecs::systems {

using namespace ecs::components;

DeathSystem::DeathSystem() : System({core::classOf<Death>()}) {}

void DeathSystem::updateEntity(const core::EntityPtr& entity, double) {
    engine->remove(entity);
    // The payload (a carrier meteor's script trigger) enters the world as its carrier leaves it.
    if (const auto container = entity->ptr<EntityContainer>(); container && container->entity)
        engine->add(container->entity);
    if (const auto spatial = entity->ptr<Spatial>())
        engine->add(std::make_shared<entities::ExplosionEntity>(spatial->x, spatial->y));
}

} // namespace ecs::systems
