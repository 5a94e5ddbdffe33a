/*
 * Fires guns: while a member has targets, its delay counts down by dt. Once the delay is not
 * positive, one target is drawn at random. If that target still has a position off the gun, a
 * fireball entity aimed at it at SHOT_SPEED joins the engine and totalDelay is added to the delay.
 */
#include "ecs/systems/FireGunSystem.hpp"

#include "ecs/components/Acceleration.hpp"
#include "ecs/components/Aim.hpp"
#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Emitter.hpp"
#include "ecs/components/FireBall.hpp"
#include "ecs/components/FireGun.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Ttl.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/Direction.hpp"
#include "ecs/systems/PickIndex.hpp"
#include "qub/Random.hpp"

namespace ecs::systems {

using namespace ecs::components;

FireGunSystem::FireGunSystem() : System({core::classOf<Spatial>(), core::classOf<Aim>(), core::classOf<FireGun>()}) {}

void FireGunSystem::updateEntity(const core::EntityPtr& entity, double dt) {
    const auto& aim = *entity->ptr<Aim>();
    auto& gun = *entity->ptr<FireGun>();
    // Without targets the countdown pauses too.
    if (aim.targets.empty()) return;
    if (gun.delay > 0) {
        gun.delay -= dt;
        return;
    }
    const double r = qub::random();
    // Each attempt takes one random draw. A target that has gone locks to null and the shot is
    // skipped, leaving the gun ready to draw again next frame.
    const core::EntityPtr target = aim.targets[pickIndex(r, aim.targets.size())].lock();
    const auto* to = target ? target->ptr<Spatial>() : nullptr;
    if (!to) return;
    const auto& from = *entity->ptr<Spatial>();
    // A target sitting on the gun gives no direction to fire in: no shot, and the gun stays ready.
    const auto heading = direction(to->x - from.x, to->y - from.y, SHOT_SPEED);
    if (!heading) return;

    auto ball = std::make_shared<core::Entity>(std::string("fireBall"));
    ball->add(from.clone());
    ball->emplace<Velocity>(heading->x, heading->y);
    ball->emplace<FireBall>();
    ball->emplace<Ttl>(1.0);
    // The circle starts at radius 0; the fireball system sets it from the lifetime each frame.
    ball->emplace<CollisionCircle>(0.0);
    ball->emplace<components::CollisionResult>();
    ball->emplace<Emitter>(0.1, 4, 3.0, 1.0, std::make_shared<std::vector<int>>(std::vector<int>{4, 5}));
    ball->emplace<Acceleration>(-20.0);
    engine->add(ball);
    // The overshoot of the countdown carries into the next one.
    gun.delay = gun.delay + gun.totalDelay;
}

} // namespace ecs::systems
