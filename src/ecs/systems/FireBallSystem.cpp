#include "ecs/systems/FireBallSystem.hpp"

#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Emitter.hpp"
#include "ecs/components/FireBall.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/Kill.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Ttl.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/PickIndex.hpp"
#include "qub/Num.hpp"
#include "qub/Random.hpp"
#include "qub/graphics/Painter.hpp"

namespace ecs::systems {

using namespace ecs::components;

FireBallSystem::FireBallSystem()
    : System({core::classOf<Spatial>(), core::classOf<Ttl>(), core::classOf<CollisionCircle>(),
              core::classOf<components::CollisionResult>(), core::classOf<FireBall>()}) {}

void FireBallSystem::updateEntity(const core::EntityPtr& entity, double dt) { burn(*entity, dt); }

void FireBallSystem::update(double dt) {
    static const std::vector<core::ComponentClass> reads = {
        core::classOf<FireBall>(), core::classOf<components::CollisionResult>(), core::classOf<Ttl>(),
        core::classOf<Emitter>(), core::classOf<CollisionCircle>()};
    forEachMember(reads, [&](core::Entity& entity) { burn(entity, dt); });
}

void FireBallSystem::burn(core::Entity& entity, double dt) const {
    const auto& ball = *entity.ptr<FireBall>();
    const auto& result = *entity.ptr<components::CollisionResult>();
    const auto& collisions = result.collisions;
    const std::size_t listed = result.mayHold(core::classOf<Health>()) ? collisions.size() : 0;
    for (std::size_t i = 0; i < listed; ++i) {
        // Most of what a fireball touches is other fireballs, which burn nothing: those are passed over
        // without taking a share of them.
        if (!collisions[i].entity.mayHold(core::classOf<Health>())) continue;
        core::Entity* other = collisions[i].entity.get();
        if (!other || !other->has<Health>()) continue;
        // Something that has left the world is not burnt: a kill would register it again. One still in the
        // world is held by it, so it needs no share of its own here.
        if (!engine->inEngine(*other)) continue;
        auto* health = other->ptr<Health>();
        health->hit(ball.power * dt);
        // Whatever is at zero is marked, also when an earlier hit took it there.
        if (health->current <= 0 && !other->has<Kill>()) other->emplace<Kill>();
    }
    const auto& ttl = *entity.ptr<Ttl>();
    // A fireball given no lifetime is at its end at once, rather than at a radius of 0 / 0.
    const double age = ttl.totalTtl != 0 ? 1 - ttl.ttl / ttl.totalTtl : 1;
    const double radius = (ball.maxRadius - ball.minRadius) * age + ball.minRadius;
    if (auto* emitter = entity.ptr<Emitter>()) emitter->radius = radius;
    entity.ptr<CollisionCircle>()->radius = radius;
}

void FireBallSystem::render(qub::display::FrameBuffer& frameBuffer) {
    static constexpr int COLORS[] = {4, 5};
    static const std::vector<core::ComponentClass> reads = {core::classOf<Spatial>(), core::classOf<CollisionCircle>()};
    forEachMember(reads, [&](const core::Entity& entity) {
        const int color = COLORS[pickIndex(qub::random(), 2)];
        const Spatial& s = *entity.ptr<Spatial>();
        qub::graphics::Painter::circle(frameBuffer, qub::toInt(s.x), qub::toInt(s.y),
                                       qub::toInt(entity.ptr<CollisionCircle>()->radius), color, color);
    });
}

} // namespace ecs::systems
