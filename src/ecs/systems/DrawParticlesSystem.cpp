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

namespace {

// A hint for the cache line that holds the byte so far past the object, which may lie past the end of the
// allocation (hence the address worked out as a number). It reads nothing and cannot fault.
template <int WRITE = 0> void askForLine(const void* object, std::size_t past) {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(object) + past), WRITE);
}

// The particle list is walked through twice a frame, long after the caches last held it: the four particles
// that lie a couple of thousand bytes ahead are asked for.
void askForParticles(const Particle* at) {
    constexpr std::size_t AHEAD = 96 * sizeof(Particle);
    askForLine(at, AHEAD);
    askForLine(at, AHEAD + 4 * sizeof(Particle) - 1);
}

} // namespace

// The game's timing follows a walk that removes dead particles from the live list one by one: each removal
// moves the particle behind into the freed place, past the walk, so that one is left as it is until the next
// frame. Compacting in one pass gives the same list without the quadratic cost of those removals. One test a
// particle, taken the same way nearly always, costs less than finding and moving runs of live ones.
void DrawParticlesSystem::ageParticles(double dt) {
    Particle* const p = particles.data();
    const std::size_t n = particles.size();
    std::size_t write = 0;
    for (std::size_t read = 0; read < n;) {
        if (read % 4 == 0) askForParticles(p + read);
        Particle q = p[read++];
        if (q.ttl <= 0) {
            if (read < n) p[write++] = p[read++];
            continue;
        }
        q.ttl -= dt;
        p[write++] = q;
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

// The batch's members in turn, stepping through the list rather than indexing it afresh for each.
template <class F> void forBatch(const Members& list, std::size_t from, F&& f) {
    const std::size_t n = countFrom(list, from);
    if (n == 0) return;
    auto it = list.begin() + static_cast<std::ptrdiff_t>(from);
    for (std::size_t k = 0; k < n; ++k, ++it) f(k, **it);
}

// The stages a batch goes through before it runs, one batch further along at each: the entities are asked
// for; their slots of the two classes are asked for; their component tables are read, all of a batch
// together so that those misses overlap, and the emitters asked for; the emitters that burst in this frame
// have their position and colour list asked for; then the list's entries.
void askForEntities(const Members& list, std::size_t from) {
    forBatch(list, from, [](std::size_t, const core::Entity& e) { prefetchBytes(&e, sizeof(core::Entity)); });
}

void askForSlots(const Members& list, std::size_t from, const std::vector<core::ComponentClass>& classes) {
    forBatch(list, from, [&](std::size_t, const core::Entity& e) { e.prefetchSlots(classes); });
}

void lookUp(const Members& list, std::size_t from, Batch& batch) {
    batch.count = countFrom(list, from);
    forBatch(list, from, [&](std::size_t k, const core::Entity& e) {
        batch.members[k].emitter = e.ptr<Emitter>();
        batch.members[k].spatial = e.ptr<Spatial>();
    });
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
    // How many batches ahead of the one that runs each stage works.
    constexpr std::size_t COLOURS = 1, BURSTS = 3, LOOK_UP = 6, SLOTS = 8, ENTITIES = 10;
    std::array<Batch, LOOK_UP> ring;
    for (std::size_t start = 0; start < entities.size();) {
        const auto from = [&](std::size_t batch) { return start + batch * BATCH; };
        for (std::size_t t = 0; t < ENTITIES; ++t) askForEntities(entities, from(t));
        for (std::size_t t = 0; t < SLOTS; ++t) askForSlots(entities, from(t), components);
        for (std::size_t t = 0; t < LOOK_UP; ++t) lookUp(entities, from(t), ring[t]);
        for (std::size_t t = 0; t < BURSTS; ++t) askForBursts(ring[t]);
        for (std::size_t t = 0; t < COLOURS; ++t) askForColours(ring[t]);
        std::size_t restart = 0;
        for (std::size_t t = 0; restart == 0; ++t) {
            const Batch& batch = ring[t % LOOK_UP];
            if (batch.count == 0) return;
            askForEntities(entities, from(t + ENTITIES));
            askForSlots(entities, from(t + SLOTS), components);
            askForBursts(ring[(t + BURSTS) % LOOK_UP]);
            askForColours(ring[(t + COLOURS) % LOOK_UP]);
            for (std::size_t k = 0; k < batch.count; ++k) {
                const std::size_t i = from(t) + k;
                // A stopping emitter leaves the list: the member behind it moves into its place and waits
                // for the next pass, as in the base pass.
                if (!runEmitter(entities[i], *batch.members[k].emitter, *batch.members[k].spatial, dt)) {
                    restart = i + 1;
                    break;
                }
            }
            if (restart == 0) lookUp(entities, from(t + LOOK_UP), ring[t % LOOK_UP]);
        }
        start = restart;
    }
}

namespace {

// sin and cos of r in [-pi/4, pi/4] by the classic minimax polynomials, within a few units in the last place.
double sinNear(double r) {
    const double z = r * r;
    const double tail =
        8.33333333332248946124e-03 +
        z * (-1.98412698298579493134e-04 +
             z * (2.75573137070700676789e-06 + z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)));
    return r + z * r * (-1.66666666666666324348e-01 + z * tail);
}

double cosNear(double r) {
    const double z = r * r;
    const double tail = z * (4.16666666666666019037e-02 +
                             z * (-1.38888888888741095749e-03 +
                                  z * (2.48015872894767294178e-05 +
                                       z * (-2.75573143513906633035e-07 +
                                            z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
    return 1 - (0.5 * z - z * tail);
}

} // namespace

BurstPixel exactBurstPixel(double a, double d, double cx, double cy) {
    return {qub::toInt(std::cos(a) * d + cx), qub::toInt(std::sin(a) * d + cy)};
}

BurstPixel burstPixel(double a, double d, double cx, double cy) {
    // a is a draw times 2 pi: a quarter turn k is taken off in two parts, the first of which times k and the
    // difference are exact, leaving r within about an ulp; the estimates are then within a few 1e-16.
    if (a >= 0 && a < 7 && std::abs(d) < 1e6) {
        constexpr double QUARTER_HIGH = 1.57079632673412561417e+00; // the first 33 bits of pi / 2
        constexpr double QUARTER_LOW = 6.07710050650619224932e-11;  // the rest
        const int k = static_cast<int>(a * (2 / std::numbers::pi) + 0.5);
        const double r = (a - k * QUARTER_HIGH) - k * QUARTER_LOW;
        const double s = sinNear(r);
        const double c = cosNear(r);
        const double cosA = (k & 1) == 0 ? ((k & 2) == 0 ? c : -c) : ((k & 2) == 0 ? -s : s);
        const double sinA = (k & 1) == 0 ? ((k & 2) == 0 ? s : -s) : ((k & 2) == 0 ? c : -c);
        // The truncation of the exact sum is known when nothing within far more than the estimate's error
        // of the estimated sum truncates differently: the margin is some 1e8 times that error, and the sums
        // that fall within it of a whole number are worked out in full.
        const auto settled = [d](double v, int& out) {
            if (!(std::abs(v) < 1e9)) return false;
            const double margin = 1e-7 * (1 + std::abs(d) + std::abs(v));
            out = static_cast<int>(v - margin);
            return out == static_cast<int>(v + margin);
        };
        BurstPixel p;
        if (settled(cosA * d + cx, p.x) && settled(sinA * d + cy, p.y)) return p;
    }
    return exactBurstPixel(a, d, cx, cy);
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
        // A few particles' draws are made first, in the order the particles take them, so that working
        // out their places overlaps.
        constexpr int CHUNK = 8;
        std::array<double, 3 * CHUNK> draws{};
        for (int done = 0; done < emitter.perEmit; done += CHUNK) {
            const int count = std::min(CHUNK, emitter.perEmit - done);
            for (int k = 0; k < 3 * count; ++k) draws[static_cast<std::size_t>(k)] = qub::random();
            for (int k = 0; k < count; ++k) {
                const double* draw = &draws[static_cast<std::size_t>(3 * k)];
                // Uniform in distance, so the particles crowd towards the centre, where they also live longest.
                const double d = draw[0] * emitter.radius;
                const double life = emitter.radius > 0 ? 1 - d / emitter.radius : 1;
                const double a = draw[1] * 2 * std::numbers::pi;
                const double pick = draw[2];
                const BurstPixel at =
                    naive ? exactBurstPixel(a, d, spatial.x, spatial.y) : burstPixel(a, d, spatial.x, spatial.y);
                Particle p;
                p.x = at.x;
                p.y = at.y;
                p.ttl = emitter.maxTtl * life;
                if (colorCount > 0) {
                    const std::size_t pos = static_cast<std::size_t>(pick * static_cast<double>(colorCount));
                    p.idx = (*colors)[pos < colorCount ? pos : colorCount - 1];
                }
                // The end of the list has usually left the caches since it was aged: the place a few
                // particles on is asked for, to be written.
                askForLine<1>(particles.data() + particles.size(), 16 * sizeof(Particle));
                spawn(p);
            }
        }
        emitter.time += emitter.interval;
    } else {
        emitter.time -= dt;
    }
    if (emitter.ttl) *emitter.ttl -= dt;
    return true;
}

void DrawParticlesSystem::render(qub::display::FrameBuffer& frameBuffer) {
    const Particle* const p = particles.data();
    const std::size_t n = particles.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i % 4 == 0) askForParticles(p + i);
        frameBuffer.setIndex(p[i].x, p[i].y, p[i].idx);
    }
}

} // namespace ecs::systems
