#include "ecs/systems/AimSystem.hpp"

#include "ecs/components/Aim.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"

namespace ecs::systems {

using namespace ecs::components;

AimSystem::AimSystem() : System({core::classOf<Aim>(), core::classOf<TriggerRadius>(), core::classOf<Spatial>()}) {}

bool AimSystem::inReach(const core::Entity& aimer, const core::Entity& candidate) {
    const Spatial& own = *aimer.ptr<Spatial>();
    const Spatial& other = *candidate.ptr<Spatial>();
    const double dx = other.x - own.x;
    const double dy = other.y - own.y;
    const double reach = candidate.ptr<TriggerRadius>()->radius + aimer.ptr<TriggerRadius>()->radius;
    return dx * dx + dy * dy <= reach * reach;
}

void AimSystem::updateEntity(const core::EntityPtr& entity, double) {
    auto& aim = *entity->ptr<Aim>();
    aim.targets.clear();
    for (const auto& candidate :
         engine->queryEntities({aim.aimTo, core::classOf<TriggerRadius>(), core::classOf<Spatial>()}))
        if (inReach(*entity, *candidate)) aim.targets.push_back(candidate);
}

AimSystem::Candidates& AimSystem::candidatesFor(const core::ComponentClass& aimTo) {
    for (auto& c : _candidates)
        if (c.aimTo == aimTo.id) return c;
    auto& c = _candidates.emplace_back();
    c.aimTo = aimTo.id;
    c.entities = engine->queryEntities({aimTo, core::classOf<TriggerRadius>(), core::classOf<Spatial>()});
    for (const auto& e : c.entities) {
        const Spatial& s = *e->ptr<Spatial>();
        c.reach.push_back({s.x, s.y, e->ptr<TriggerRadius>()->radius});
        c.grid.insert(s.x, s.y, c.reach.back().r);
    }
    c.grid.build();
    return c;
}

void AimSystem::update(double dt) {
    if (naive) return System::update(dt);
    _candidates.clear();
    // Aiming adds and removes nothing, so the member list stays as it is through the walk and its entries
    // can be read in place.
    for (std::size_t i = 0; i < entities.size(); ++i) {
        prefetchAhead(i);
        const core::EntityPtr& entity = entities[i];
        auto& aim = *entity->ptr<Aim>();
        aim.targets.clear();
        Candidates& candidates = candidatesFor(aim.aimTo);
        const Spatial& s = *entity->ptr<Spatial>();
        const double radius = entity->ptr<TriggerRadius>()->radius;
        // inReach on the values read at the start of the pass, which are the values it would read, in the
        // query's order.
        for (const std::uint32_t k : candidates.grid.query(s.x, s.y, radius)) {
            const Reach& other = candidates.reach[k];
            const double dx = other.x - s.x;
            const double dy = other.y - s.y;
            const double reach = other.r + radius;
            if (dx * dx + dy * dy <= reach * reach) aim.targets.push_back(candidates.entities[k]);
        }
    }
    // The candidates are not kept past the pass: they would hold removed entities alive.
    _candidates.clear();
}

} // namespace ecs::systems
