#include "ecs/systems/MoverSystem.hpp"

#include "ecs/components/Acceleration.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/components/VelocityChange.hpp"
#include "ecs/core/Entity.hpp"

#include <cmath>

namespace ecs::systems {

using namespace ecs::components;

MoverSystem::MoverSystem() : System({core::classOf<Spatial>(), core::classOf<Velocity>()}) {}

void MoverSystem::updateEntity(const core::EntityPtr& entity, double dt) { move(*entity, dt); }

void MoverSystem::update(double dt) {
    // The ramp and the change of speed are read for every member, held or not.
    static const std::vector<core::ComponentClass> reads = {core::classOf<Spatial>(), core::classOf<Velocity>(),
                                                            core::classOf<VelocityChange>(),
                                                            core::classOf<Acceleration>()};
    forEachMember(reads, [&](core::Entity& entity) { move(entity, dt); });
}

void MoverSystem::move(core::Entity& entity, double dt) {
    auto& spatial = *entity.ptr<Spatial>();
    auto& velocity = *entity.ptr<Velocity>();

    // The ramp's speed for a frame comes from the time passed before it; the test is <=, so the frame that
    // starts exactly at the end is still eased. The component stays once the ramp is over.
    if (auto* change = entity.ptr<VelocityChange>(); change && change->timePassed <= change->time) {
        // A ramp of no length is at its end at once, rather than at 0 / 0.
        const double progress = change->time != 0 ? change->timePassed / change->time : 1;
        const double s = (change->toVelocity - change->fromVelocity) * progress + change->fromVelocity;
        // Scaled the way a vector is normalised to a length; a velocity of length 0 has no direction to
        // scale and stays 0 rather than becoming NaN.
        const double length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
        if (length != 0) {
            velocity.x = velocity.x / length * s;
            velocity.y = velocity.y / length * s;
        }
        change->timePassed += dt;
    }

    // Never below a standstill: a speed that would turn negative stops the entity instead of reversing it.
    if (const auto* acceleration = entity.ptr<Acceleration>()) {
        const double s = velocity.speed() + dt * acceleration->value;
        velocity.setSpeed(s < 0 ? 0 : s);
    }

    spatial.x += dt * velocity.x;
    spatial.y += dt * velocity.y;
}

} // namespace ecs::systems
