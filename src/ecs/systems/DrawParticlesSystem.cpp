#include "ecs/systems/DrawParticlesSystem.hpp"

#include "ecs/components/Emitter.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Entity.hpp"
#include "qub/Num.hpp"
#include "qub/Random.hpp"
#include "qub/display/FrameBuffer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace ecs::systems {

using namespace ecs::components;

DrawParticlesSystem::DrawParticlesSystem() : System({core::classOf<Spatial>(), core::classOf<Emitter>()}) {}

void DrawParticlesSystem::update(double dt) {
    ageParticles(dt);
    if (naive)
        System::update(dt);
    else
        runEmitters(dt);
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

namespace {

using Members = decltype(core::System::entities);

// Asks for every cache line of an object that is about to be read. Only a hint: it reads nothing and waits
// for nothing.
void prefetchBytes(const void* object, std::size_t size) {
    const auto start = reinterpret_cast<std::uintptr_t>(object);
    for (std::uintptr_t line = start & ~std::uintptr_t{63}; line < start + size; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

constexpr std::size_t BATCH = 16;

// A run of members with their components looked up.
struct Batch {
    struct Member {
        Emitter* emitter;
        const Spatial* spatial;
    };
    std::array<Member, BATCH> members;
    std::size_t count = 0;
};

[[nodiscard]] std::size_t countFrom(const Members& list, std::size_t from) {
    return from < list.size() ? std::min(BATCH, list.size() - from) : 0;
}

// The stages a batch goes through before it runs, one batch further along at each: the entities are asked
// for; their component tables are read, all of a batch together so that those misses overlap, and the
// emitters asked for; the emitters that burst in this frame have their position and colour list asked for;
// then the list's entries.
void askForEntities(const Members& list, std::size_t from) {
    for (std::size_t k = 0, n = countFrom(list, from); k < n; ++k)
        prefetchBytes(list[from + k].get(), sizeof(core::Entity));
}

void lookUp(const Members& list, std::size_t from, Batch& batch) {
    batch.count = countFrom(list, from);
    for (std::size_t k = 0; k < batch.count; ++k) batch.members[k].emitter = list[from + k]->ptr<Emitter>();
    for (std::size_t k = 0; k < batch.count; ++k) batch.members[k].spatial = list[from + k]->ptr<Spatial>();
    for (std::size_t k = 0; k < batch.count; ++k) prefetchBytes(batch.members[k].emitter, sizeof(Emitter));
}

void askForBursts(const Batch& batch) {
    for (std::size_t k = 0; k < batch.count; ++k) {
        const Batch::Member& m = batch.members[k];
        if (m.emitter->time > 0) continue;
        prefetchBytes(m.spatial, sizeof(Spatial));
        prefetchBytes(m.emitter->colors.get(), sizeof(std::vector<int>));
    }
}

void askForColours(const Batch& batch) {
    for (std::size_t k = 0; k < batch.count; ++k) {
        const Emitter& e = *batch.members[k].emitter;
        if (e.time <= 0 && e.colors && !e.colors->empty())
            prefetchBytes(e.colors->data(), e.colors->size() * sizeof(int));
    }
}

} // namespace

// The same walk as the base pass: by position over the live list, reading its length at every step. The
// emitters lie all over the heap, behind their entities and the entities' component tables, and reaching
// each in turn would wait on one cache miss after another; so the batches ahead of the one that runs go
// through the stages above. Only a stopping emitter changes the list, or anything else (it calls into the
// engine); what was looked up ahead is then thrown away and the walk starts again where it stands.
void DrawParticlesSystem::runEmitters(double dt) {
    constexpr std::size_t AHEAD = 4;
    std::array<Batch, AHEAD> ring;
    for (std::size_t start = 0; start < entities.size();) {
        const auto from = [&](std::size_t batch) { return start + batch * BATCH; };
        for (std::size_t t = 0; t <= AHEAD; ++t) askForEntities(entities, from(t));
        for (std::size_t t = 0; t < AHEAD; ++t) lookUp(entities, from(t), ring[t]);
        for (std::size_t t = 0; t + 1 < AHEAD; ++t) askForBursts(ring[t]);
        for (std::size_t t = 0; t + 2 < AHEAD; ++t) askForColours(ring[t]);
        std::size_t restart = 0;
        for (std::size_t t = 0; restart == 0; ++t) {
            const Batch& batch = ring[t % AHEAD];
            if (batch.count == 0) return;
            askForEntities(entities, from(t + AHEAD + 1));
            askForColours(ring[(t + 1) % AHEAD]);
            askForBursts(ring[(t + 2) % AHEAD]);
            for (std::size_t k = 0; k < batch.count; ++k) {
                const std::size_t i = from(t) + k;
                // A stopping emitter leaves the list: the member behind it moves into its place and waits
                // for the next pass, as in the base pass.
                if (!runEmitter(entities[i], *batch.members[k].emitter, *batch.members[k].spatial, dt)) {
                    restart = i + 1;
                    break;
                }
            }
            if (restart == 0) lookUp(entities, from(t + AHEAD), ring[t % AHEAD]);
        }
        start = restart;
    }
}

void DrawParticlesSystem::updateEntity(const core::EntityPtr& entity, double dt) {
    (void)runEmitter(entity, *entity->ptr<Emitter>(), *entity->ptr<Spatial>(), dt);
}

bool DrawParticlesSystem::runEmitter(const core::EntityPtr& entity, Emitter& emitter, const Spatial& spatial,
                                     double dt) {
    if (emitter.ttl && *emitter.ttl <= 0) {
        // The emitter stops for good; its entity stays in the world. The entity is held here while the
        // engine takes it out of this system's list, which may hold its last share.
        const core::EntityPtr keep = entity;
        keep->remove(emitter);
        return false;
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
    return true;
}

void DrawParticlesSystem::render(qub::display::FrameBuffer& frameBuffer) {
    for (const Particle& p : particles) frameBuffer.setIndex(p.x, p.y, p.idx);
}

} // namespace ecs::systems
