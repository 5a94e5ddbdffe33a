#include "ecs/systems/TtlSystem.hpp"

#include "ecs/components/Ttl.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"

namespace ecs::systems {

using namespace ecs::components;

TtlSystem::TtlSystem() : System({core::classOf<Ttl>()}) {}

void TtlSystem::updateEntity(const core::EntityPtr& entity, double dt) {
    auto& ttl = *entity->ptr<Ttl>();
    if (ttl.ttl <= 0)
        engine->remove(entity);
    else
        ttl.ttl -= dt;
}

} // namespace ecs::systems
