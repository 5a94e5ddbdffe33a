#include "ecs/systems/CollisionSystem.hpp"

#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Entity.hpp"
#include "qub/collisions/Collider.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ecs::systems {

using namespace ecs::components;
using qub::types::Shape;

namespace {

// Inlined into the pass's loop, where it runs for every pair that may touch.
inline qub::collisions::CollisionResult circlesOverlap(double ax, double ay, double ar, int aid, double bx, double by,
                                                       double br, int bid) noexcept {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double d2 = dx * dx + dy * dy;
    if (d2 == 0) {
        const double depth = ar + br;
        if (!(depth > 0)) return qub::collisions::CollisionResult::NONE();
        return qub::collisions::CollisionResult::OFFSET(aid < bid ? depth : -depth, 0);
    }
    // The distance is also the length the offset is normalised by: the same square root of the same sum.
    const double d = std::sqrt(d2);
    const double s = ar + br;
    if (!(d < s)) return qub::collisions::CollisionResult::NONE();
    const double depth = s - d;
    return qub::collisions::CollisionResult::OFFSET(dx / d * depth, dy / d * depth);
}

} // namespace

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

qub::collisions::CollisionResult CollisionSystem::circles(double ax, double ay, double ar, int aid, double bx,
                                                          double by, double br, int bid) noexcept {
    return circlesOverlap(ax, ay, ar, aid, bx, by, br, bid);
}

void CollisionSystem::updateEntity(const core::EntityPtr& entity, double) {
    auto& result = *entity->ptr<components::CollisionResult>();
    result.clear();
    std::vector<std::pair<std::size_t, qub::collisions::CollisionResult>> hits;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const core::EntityPtr other = entities[i];
        if (other == entity) continue;
        const auto r = overlap(*entity, *other);
        if (!r.isNone()) hits.emplace_back(i, r);
    }
    // A table of this entity's own: the entries point into it.
    auto table = std::make_shared<EntityTable>();
    table->reserve(hits.size());
    for (const auto& [i, r] : hits) table->push_back(EntitySlot::of(entities[i]));
    result.classes = 0;
    result.generation = core::Entity::generation();
    for (std::size_t k = 0; k < hits.size(); ++k) {
        result.collisions.push_back({EntityRef((*table)[k]), hits[k].second});
        result.classes |= (*table)[k].mask;
    }
    result.table = std::move(table);
}

void CollisionSystem::update(double dt) {
    if (naive) return System::update(dt);
    const std::size_t n = entities.size();
    // Lists of the last pass that are still held point into the last table; it is refilled only when
    // nothing does.
    if (!_table || _table.use_count() > 1) _table = std::make_shared<EntityTable>();
    auto& table = *_table;
    table.resize(n);
    _circles.resize(n);
    _results.resize(n);
    _masks.resize(n);
    _spatials.resize(n);
    _radii.resize(n);
    // The members lie spread through memory, each behind a chain of pointers (entity, slots, component), and
    // there is little work for each: the chain is walked in two sweeps that ask for each link well ahead.
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 16 < n) __builtin_prefetch(entities[i + 16].get());
        if (i + 8 < n) entities[i + 8]->prefetchSlots(components);
        const core::EntityPtr& entity = entities[i];
        const core::Entity& e = *entity;
        _spatials[i] = e.ptr<Spatial>();
        _radii[i] = e.ptr<CollisionCircle>();
        _results[i] = e.ptr<components::CollisionResult>();
        table[i] = EntitySlot::of(entity);
        _masks[i] = table[i].mask;
        _circles[i].id = e.id;
    }
    _grid.clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 8 < n) {
            __builtin_prefetch(_spatials[i + 8]);
            __builtin_prefetch(_radii[i + 8]);
        }
        Circle& c = _circles[i];
        c.x = _spatials[i]->x;
        c.y = _spatials[i]->y;
        c.r = _radii[i]->radius;
        _grid.insert(c.x, c.y, c.r);
    }
    _grid.build();
    const std::shared_ptr<const EntityTable> shared = _table;
    const std::uint64_t generation = core::Entity::generation();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 8 < n) __builtin_prefetch(_results[i + 8]);
        if (i + 4 < n) __builtin_prefetch(_results[i + 4]->collisions.data(), 1);
        const Circle a = _circles[i];
        auto& result = *_results[i];
        result.clear();
        result.table = shared;
        auto& collisions = result.collisions;
        std::uint64_t classes = 0;
        // The grid gives the few members that may touch, in membership order; the exact test decides.
        for (const std::uint32_t j : _grid.query(a.x, a.y, a.r)) {
            const Circle& b = _circles[j];
            // An entity that is a member twice is skipped both times, as the scan skips itself.
            if (b.id == a.id) continue;
            const auto r = circlesOverlap(a.x, a.y, a.r, a.id, b.x, b.y, b.r, b.id);
            if (r.isNone()) continue;
            collisions.push_back({EntityRef(table[j]), r});
            classes |= _masks[j];
        }
        result.classes = classes;
        result.generation = generation;
    }
}

} // namespace ecs::systems
