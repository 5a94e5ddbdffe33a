#include "ecs/systems/CollisionSystem.hpp"

#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Entity.hpp"
#include "qub/collisions/Collider.hpp"

namespace ecs::systems {

using namespace ecs::components;
using qub::types::Shape;

CollisionSystem::CollisionSystem()
    : System(
          {core::classOf<CollisionCircle>(), core::classOf<components::CollisionResult>(), core::classOf<Spatial>()}) {}

qub::collisions::CollisionResult CollisionSystem::overlap(const core::Entity& e, const core::Entity& o) {
    const Spatial& a = *e.ptr<Spatial>();
    const Spatial& b = *o.ptr<Spatial>();
    const double ra = e.ptr<CollisionCircle>()->radius;
    const double rb = o.ptr<CollisionCircle>()->radius;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (dx * dx + dy * dy == 0) {
        const double depth = ra + rb;
        if (!(depth > 0)) return qub::collisions::CollisionResult::NONE();
        return qub::collisions::CollisionResult::OFFSET(e.id < o.id ? depth : -depth, 0);
    }
    return qub::collisions::Collider::collide(Shape::CIRCLE(a.x, a.y, ra), Shape::CIRCLE(b.x, b.y, rb));
}

void CollisionSystem::updateEntity(const core::EntityPtr& entity, double) {
    auto& collisions = entity->ptr<components::CollisionResult>()->collisions;
    collisions.clear();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const core::EntityPtr other = entities[i];
        if (other == entity) continue;
        const auto r = overlap(*entity, *other);
        if (!r.isNone()) collisions.push_back({other, r});
    }
}

void CollisionSystem::update(double dt) {
    if (naive) return System::update(dt);
    _grid.clear();
    for (const auto& e : entities) {
        const Spatial& s = *e->ptr<Spatial>();
        _grid.insert(s.x, s.y, e->ptr<CollisionCircle>()->radius);
    }
    _grid.build();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const core::EntityPtr entity = entities[i];
        const Spatial& s = *entity->ptr<Spatial>();
        auto& collisions = entity->ptr<components::CollisionResult>()->collisions;
        collisions.clear();
        _grid.query(s.x, s.y, entity->ptr<CollisionCircle>()->radius, _near);
        for (const std::uint32_t j : _near) {
            const core::EntityPtr& other = entities[j];
            if (other == entity) continue;
            const auto r = overlap(*entity, *other);
            if (!r.isNone()) collisions.push_back({other, r});
        }
    }
}

} // namespace ecs::systems
