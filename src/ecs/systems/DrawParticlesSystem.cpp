#include "ecs/systems/DrawParticlesSystem.hpp"

#include "ecs/components/Emitter.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Entity.hpp"
#include "qub/Num.hpp"
#include "qub/Random.hpp"
#include "qub/display/FrameBuffer.hpp"

#include <cmath>
#include <numbers>

namespace ecs::systems {

using namespace ecs::components;

DrawParticlesSystem::DrawParticlesSystem() : System({core::classOf<Spatial>(), core::classOf<Emitter>()}) {}

void DrawParticlesSystem::update(double dt) {
    ageParticles(dt);
    System::update(dt);
}

// The game's timing follows a walk that removes dead particles from the live list one by one: each removal
// moves the particle behind into the freed place, past the walk, so that one is left as it is until the next
// frame. Compacting in one pass gives the same list without the quadratic cost of those removals.
void DrawParticlesSystem::ageParticles(double dt) {
    const std::size_t n = particles.size();
    std::size_t write = 0;
    for (std::size_t read = 0; read < n;) {
        Particle p = particles[read++];
        if (p.ttl <= 0) {
            if (read < n) particles[write++] = particles[read++];
            continue;
        }
        p.ttl -= dt;
        particles[write++] = p;
    }
    particles.resize(write);
}

void DrawParticlesSystem::updateEntity(const core::EntityPtr& entity, double dt) {
    auto& emitter = *entity->ptr<Emitter>();
    const auto& spatial = *entity->ptr<Spatial>();
    if (emitter.ttl && *emitter.ttl <= 0) {
        // The emitter stops for good; its entity stays in the world.
        entity->remove(emitter);
        return;
    }
    if (emitter.time <= 0) {
        const std::vector<int>* colors = emitter.colors.get();
        const std::size_t colorCount = colors ? colors->size() : 0;
        for (int k = 0; k < emitter.perEmit; ++k) {
            // Uniform in distance, so the particles crowd towards the centre, where they also live longest.
            const double d = qub::random() * emitter.radius;
            const double life = emitter.radius > 0 ? 1 - d / emitter.radius : 1;
            const double a = qub::random() * 2 * std::numbers::pi;
            const double pick = qub::random();
            Particle p;
            p.x = qub::toInt(std::cos(a) * d + spatial.x);
            p.y = qub::toInt(std::sin(a) * d + spatial.y);
            p.ttl = emitter.maxTtl * life;
            if (colorCount > 0) {
                const std::size_t at = static_cast<std::size_t>(pick * static_cast<double>(colorCount));
                p.idx = (*colors)[at < colorCount ? at : colorCount - 1];
            }
            spawn(p);
        }
        emitter.time += emitter.interval;
    } else {
        emitter.time -= dt;
    }
    if (emitter.ttl) *emitter.ttl -= dt;
}

void DrawParticlesSystem::render(qub::display::FrameBuffer& frameBuffer) {
    for (const Particle& p : particles) frameBuffer.setIndex(p.x, p.y, p.idx);
}

} // namespace ecs::systems
