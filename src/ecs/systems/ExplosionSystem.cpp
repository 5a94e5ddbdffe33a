/*
 * Advances each explosion's elapsed time in update and removes the entity through the engine once
 * that time reaches its duration; render draws every member as a filled disc in colour 5, centred
 * on its truncated position, with a radius from radiusAt.
 */
#include "ecs/systems/ExplosionSystem.hpp"

#include "ecs/components/Explosion.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "qub/Num.hpp"
#include "qub/graphics/Painter.hpp"

namespace ecs::systems {

using namespace ecs::components;

ExplosionSystem::ExplosionSystem() : System({core::classOf<Spatial>(), core::classOf<Explosion>()}) {}

void ExplosionSystem::updateEntity(const core::EntityPtr& entity, double dt) {
    auto& explosion = *entity->ptr<Explosion>();
    if (explosion.time >= explosion.totalTime)
        engine->remove(entity);
    else
        explosion.time += dt;
}

int ExplosionSystem::radiusAt(double time, double totalTime, double maxRadius) {
    // At time 0.5 of 1 with a final radius of 30: left is 0.5, k is 0.875, k cubed is about 0.67,
    // and the radius is toInt(20.1) = 20.
    const double left = 1 - time / totalTime;
    const double k = 1 - left * left * left;
    // An explosion of no duration gives 0 / 0, which the truncation turns into a radius of 0.
    return qub::toInt(k * k * k * maxRadius);
}

void ExplosionSystem::render(qub::display::FrameBuffer& frameBuffer) {
    for (std::size_t i = 0; i < entities.size(); ++i) {
        // A share is held while drawing.
        const core::EntityPtr entity = entities[i];
        const auto& explosion = *entity->ptr<Explosion>();
        const auto& spatial = *entity->ptr<Spatial>();
        qub::graphics::Painter::circle(frameBuffer, qub::toInt(spatial.x), qub::toInt(spatial.y),
                                       radiusAt(explosion.time, explosion.totalTime, explosion.maxRadius), 5, 5);
    }
}

} // namespace ecs::systems
