// The whole game, frame after frame, at its busiest: the same seed gives the same world every time, down to
// every position, list order, particle and pixel, and the grid searches give what the straightforward scans
// give. The world's fingerprint covers what any system reads or keeps, so a change that moves anything in
// the game's timing shows here.
#include "ecs/components/Aim.hpp"
#include "ecs/components/BombSpawn.hpp"
#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Emitter.hpp"
#include "ecs/components/FireGun.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/LaserGun.hpp"
#include "ecs/components/Orbiter.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Ttl.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/core/System.hpp"
#include "ecs/systems/AimSystem.hpp"
#include "ecs/systems/BombSystem.hpp"
#include "ecs/systems/CollisionSystem.hpp"
#include "ecs/systems/DrawParticlesSystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "support/BusiestWorld.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace ecs::components;
using qubtest::BusiestWorld;

// FNV-1a over the bytes of each value; separate sums for the parts, so that a difference says where it is.
struct Fingerprint {
    std::uint64_t entities = 14695981039346656037ull;
    std::uint64_t members = 14695981039346656037ull;
    std::uint64_t particles = 14695981039346656037ull;
    std::uint64_t pixels = 14695981039346656037ull;
    std::uint64_t rest = 14695981039346656037ull;

    bool operator==(const Fingerprint& o) const {
        return entities == o.entities && members == o.members && particles == o.particles && pixels == o.pixels &&
               rest == o.rest;
    }

    template <class T> static void mix(std::uint64_t& h, const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
    // Relative to the world's first id; 0 for nothing.
    int base = 0;
    template <class Ref> [[nodiscard]] int idOf(const Ref& ref) const {
        const auto e = ref.lock();
        return e ? e->id - base + 1 : 0;
    }
};

std::ostream& operator<<(std::ostream& out, const Fingerprint& f) {
    return out << std::hex << "{entities " << f.entities << ", members " << f.members << ", particles " << f.particles
               << ", pixels " << f.pixels << ", rest " << f.rest << std::dec << "}";
}

Fingerprint fingerprint(BusiestWorld& world) {
    Fingerprint f;
    f.base = world.firstId;
    auto& h = f.entities;
    using F = Fingerprint;
    for (const auto& [id, e] : world.engine->entities) {
        F::mix(h, id - f.base);
        F::mix(h, e->componentCount());
        if (const auto* s = e->ptr<Spatial>()) F::mix(h, std::pair(s->x, s->y));
        if (const auto* v = e->ptr<Velocity>()) F::mix(h, std::pair(v->x, v->y));
        if (const auto* o = e->ptr<Orbiter>()) F::mix(h, o->phase);
        if (const auto* c = e->ptr<Health>()) F::mix(h, c->current);
        if (const auto* t = e->ptr<Ttl>()) F::mix(h, t->ttl);
        if (const auto* c = e->ptr<CollisionCircle>()) F::mix(h, c->radius);
        if (const auto* em = e->ptr<Emitter>()) F::mix(h, std::pair(em->time, em->radius));
        if (const auto* g = e->ptr<FireGun>()) F::mix(h, g->delay);
        if (const auto* g = e->ptr<LaserGun>()) F::mix(h, std::pair(g->chargeTime, f.idOf(g->target)));
        if (const auto* a = e->ptr<Aim>())
            for (const auto& t : a->targets) F::mix(h, f.idOf(t));
        if (const auto* b = e->ptr<BombSpawn>()) {
            F::mix(h, b->lastPhase.value_or(-1));
            for (const auto& t : b->spawned) F::mix(h, f.idOf(t));
        }
        if (const auto* r = e->ptr<CollisionResult>())
            for (const auto& c : r->collisions) F::mix(h, std::tuple(f.idOf(c.entity), c.result.x, c.result.y));
    }
    for (const auto& system : world.engine->systems) {
        F::mix(f.members, system->entities.size());
        for (const auto& e : system->entities) F::mix(f.members, e->id - f.base);
    }
    for (const auto& p : world.engine->getSystem<ecs::systems::DrawParticlesSystem>()->particles)
        F::mix(f.particles, std::tuple(p.x, p.y, p.idx, p.ttl));
    for (const auto byte : world.frameBuffer().indecies()) F::mix(f.pixels, byte);
    F::mix(f.rest, world.engine->getSystem<ecs::systems::EconomicsSystem>()->ore());
    F::mix(f.rest, world.replaced);
    F::mix(f.rest, qub::random());
    return f;
}

// The world after each of a few stretches of frames; the fingerprint draws a number, which the next
// stretch then carries on from, the same in every run.
std::vector<Fingerprint> run(int satellites, int meteors, bool naive, int stretches, int frames) {
    BusiestWorld world(satellites, meteors, 99);
    world.engine->getSystem<ecs::systems::CollisionSystem>()->naive = naive;
    world.engine->getSystem<ecs::systems::AimSystem>()->naive = naive;
    world.engine->getSystem<ecs::systems::BombSystem>()->naive = naive;
    world.engine->getSystem<ecs::systems::DrawParticlesSystem>()->naive = naive;
    world.layMines(20);
    std::vector<Fingerprint> prints;
    for (int s = 0; s < stretches; ++s) {
        for (int i = 0; i < frames; ++i) {
            world.frame();
            world.keepMeteors();
        }
        prints.push_back(fingerprint(world));
    }
    // The end of the game: everything dies at once.
    world.game->earth->ptr<Health>()->current = 0;
    for (int i = 0; i < frames; ++i) world.frame();
    prints.push_back(fingerprint(world));
    return prints;
}

} // namespace

TEST(GameDeterminism, SameSeedSameWorldAndGridsAgreeWithFullScans) {
    struct Case {
        int satellites, meteors, stretches, frames;
    };
    // The busiest world the game reaches, a larger one, and ten times the busiest, as the frame benchmark
    // runs them; the largest briefly, as the full scans cost the square of its size.
    for (const Case c : {Case{90, 10, 4, 40}, Case{300, 30, 2, 30}, Case{900, 100, 1, 24}}) {
        SCOPED_TRACE(c.satellites);
        const auto first = run(c.satellites, c.meteors, false, c.stretches, c.frames);
        EXPECT_EQ(first, run(c.satellites, c.meteors, false, c.stretches, c.frames));
        EXPECT_EQ(first, run(c.satellites, c.meteors, true, c.stretches, c.frames));
        for (const auto& f : first) std::cout << "fingerprint " << f << "\n";
    }
}
