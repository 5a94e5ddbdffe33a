#include "ecs/systems/CollisionSystem.hpp"

#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Entity.hpp"
#include "qub/collisions/Collider.hpp"

#include <algorithm>

namespace ecs::systems {

using namespace ecs::components;
using qub::types::Shape;

CollisionSystem::CollisionSystem()
    : System(
          {core::classOf<CollisionCircle>(), core::classOf<components::CollisionResult>(), core::classOf<Spatial>()}) {}

qub::collisions::CollisionResult CollisionSystem::overlap(const core::Entity& e, const core::Entity& o) {
    const Spatial& a = *e.ptr<Spatial>();
    const Spatial& b = *o.ptr<Spatial>();
    return overlap({a.x, a.y, e.ptr<CollisionCircle>()->radius, e.id},
                   {b.x, b.y, o.ptr<CollisionCircle>()->radius, o.id});
}

qub::collisions::CollisionResult CollisionSystem::overlap(const Circle& a, const Circle& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (dx * dx + dy * dy == 0) {
        const double depth = a.r + b.r;
        if (!(depth > 0)) return qub::collisions::CollisionResult::NONE();
        return qub::collisions::CollisionResult::OFFSET(a.id < b.id ? depth : -depth, 0);
    }
    return qub::collisions::Collider::collide(Shape::CIRCLE(a.x, a.y, a.r), Shape::CIRCLE(b.x, b.y, b.r));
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
    const std::size_t n = entities.size();
    _circles.resize(n);
    _grid.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const core::Entity& e = *entities[i];
        const Spatial& s = *e.ptr<Spatial>();
        _circles[i] = {s.x, s.y, e.ptr<CollisionCircle>()->radius, e.id};
        _grid.insert(s.x, s.y, _circles[i].r);
    }
    _grid.build();
    for (std::size_t i = 0; i < n; ++i) {
        const core::EntityPtr entity = entities[i];
        const Circle& a = _circles[i];
        auto& collisions = entity->ptr<components::CollisionResult>()->collisions;
        collisions.clear();
        _grid.query(a.x, a.y, a.r, _near);
        // Most candidates are plainly apart; the exact test decides everything closer than a hair beyond
        // touching (and everything that is not a number). The test has no effects, so the few left are put
        // in membership order only afterwards.
        _hits.clear();
        for (const std::uint32_t j : _near) {
            const Circle& b = _circles[j];
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double reach = (a.r + b.r) * (a.r + b.r);
            if (reach >= 1e-300 && dx * dx + dy * dy > reach * (1 + 1e-9)) continue;
            if (entities[j] != entity) _hits.push_back(j);
        }
        std::sort(_hits.begin(), _hits.end());
        for (const std::uint32_t j : _hits) {
            const auto r = overlap(a, _circles[j]);
            if (!r.isNone()) collisions.push_back({entities[j], r});
        }
    }
}

} // namespace ecs::systems
