/*
 * Places each orbiter on its ellipse around the centre every frame, then advances its phase. The
 * static helpers turn a height into an angular speed and snap a height to an allowed step.
 * posToOrbit turns a screen point into a phase and height around the engine's registered orbit
 * system.
 */
#include "ecs/systems/OrbitSystem.hpp"

#include "ecs/components/Orbiter.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "qub/Num.hpp"

#include <cmath>

namespace ecs::systems {

using namespace ecs::components;

OrbitSystem::OrbitSystem(double centerX, double centerY)
    : System({core::classOf<Orbiter>(), core::classOf<Spatial>()}), centerX(centerX), centerY(centerY) {}

void OrbitSystem::updateEntity(const core::EntityPtr& entity, double dt) { carry(*entity, dt); }

void OrbitSystem::update(double dt) {
    forEachMember([&](core::Entity& entity) { carry(entity, dt); });
}

void OrbitSystem::carry(core::Entity& entity, double dt) const {
    auto& orbiter = *entity.ptr<Orbiter>();
    auto& spatial = *entity.ptr<Spatial>();
    // x scales by rX and y by rY, so unequal radii give an ellipse rather than a circle.
    spatial.x = std::cos(orbiter.phase) * orbiter.rX + centerX;
    spatial.y = std::sin(orbiter.phase) * orbiter.rY + centerY;
    orbiter.phase += dt * orbiter.angularSpeed;
}

double OrbitSystem::heightToSpeed(double height) {
    const int range = MAX_ORBIT - MIN_ORBIT;
    // Example: height 70 is halfway through the range, so the speed is halfway between MIN_SPEED
    // and MAX_SPEED.
    return (1 - (height - MIN_ORBIT) / range) * (MAX_SPEED - MIN_SPEED) + MIN_SPEED;
}

double OrbitSystem::snapOrbit(double height) {
    // 64 bits: a height from the far edge of the screen (or beyond) must not overflow the product.
    const std::int64_t s = static_cast<std::int64_t>(qub::toInt(std::floor(height / ORBIT_STEP))) * ORBIT_STEP;
    // Example: 137 floors to 130 and is capped at 120; 5 floors to 0 and is raised to 20.
    std::int64_t r = MIN_ORBIT > s ? MIN_ORBIT : s;
    if (r > MAX_ORBIT) r = MAX_ORBIT;
    return static_cast<double>(r);
}

OrbitSystem::OrbitPos OrbitSystem::posToOrbit(double x, double y) const {
    // The centre of the engine's own orbit system: in the game that is this very one.
    const OrbitSystem* orbits = this;
    // Without an engine or a registered orbit system, this system's own centre is used.
    if (engine)
        if (const auto registered = engine->getSystem<OrbitSystem>()) orbits = registered.get();
    const double dx = x - orbits->centerX;
    const double dy = y - orbits->centerY;
    // The phase from atan2 lies in [-pi, pi]. The height is the plain distance and is not scaled
    // by either ellipse radius.
    return {std::atan2(dy, dx), std::sqrt(dx * dx + dy * dy)};
}

} // namespace ecs::systems
