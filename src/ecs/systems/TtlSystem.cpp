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

void TtlSystem::update(double dt) {
    // A visit ends with the removal, if any, and the engine copies the member before it takes it out of a
    // list, so the member is passed as the list holds it.
    for (std::size_t i = 0; i < entities.size();) {
        prefetchAhead(i);
        updateEntity(entities[i++], dt);
    }
}

} // namespace ecs::systems
