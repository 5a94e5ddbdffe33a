// Particles: bursts drawn in a fixed random order, at most one a frame per emitter, ageing that drops dead
// particles in one pass exactly as the walk over the live list would, and one pixel each on the screen.
#include "LifecycleWorld.hpp"

#include "ecs/components/Emitter.hpp"
#include "ecs/systems/DrawParticlesSystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "qub/Num.hpp"
#include "qub/Random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <tuple>

using namespace lifetest;
using namespace ecs::components;
using namespace ecs::systems;

namespace {

std::shared_ptr<std::vector<int>> colors(std::vector<int> list) {
    return std::make_shared<std::vector<int>>(std::move(list));
}

struct ParticleWorld {
    std::shared_ptr<DrawParticlesSystem> particles = std::make_shared<DrawParticlesSystem>();
    std::shared_ptr<Engine> engine = engineWith({std::make_shared<EconomicsSystem>(nullptr), particles});

    EntityPtr emitterAt(double x, double y, const Emitter& emitter) {
        auto e = std::make_shared<ecs::core::Entity>();
        e->emplace<Spatial>(x, y);
        e->add(std::make_shared<Emitter>(emitter));
        engine->add(e);
        return e;
    }
};

// The straightforward ageing: remove dead particles from the live list one by one, stepping on past the
// place of each removal, so the particle that moves into it waits for the next frame. Counts those.
std::size_t ageByWalking(std::vector<Particle>& particles, double dt) {
    std::size_t skipped = 0;
    for (std::size_t i = 0; i < particles.size();) {
        Particle& p = particles[i++];
        if (p.ttl <= 0) {
            particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(i - 1));
            skipped += i - 1 < particles.size();
        } else {
            p.ttl -= dt;
        }
    }
    return skipped;
}

// What a run leaves after a frame: the particles, the members in order (ids relative to the run's first),
// each entity's emitter, the random generator's place and the pixels.
struct Snapshot {
    std::vector<Particle> particles;
    std::vector<int> members;
    std::vector<std::tuple<int, double, double>> emitters;
    double nextRandom = 0;
    std::vector<std::uint8_t> pixels;

    [[nodiscard]] bool operator==(const Snapshot&) const = default;
};

// A seeded world of emitters whose lives end singly and side by side, everywhere in the list and at its end;
// entities join and leave between frames, a member's emitter is replaced by another, and the screen is drawn
// scrolled, wrapped and with indices beyond a byte. Counts the emitters that stopped.
std::vector<Snapshot> busyRun(bool naive, std::uint64_t seed, int emitters, int frames, int& stopped) {
    qub::seedRandom(seed);
    ParticleWorld world;
    world.particles->naive = naive;
    const int first = ecs::core::Entity::nextID;
    std::vector<EntityPtr> all;
    const auto add = [&](int k) {
        Emitter emitter(0.05 + 0.01 * (k % 5), k % 7, k % 3 == 0 ? 0 : 2 + k % 7, 0.3 + 0.2 * (k % 5),
                        colors(k % 10 == 0 ? std::vector<int>{300, -1} : std::vector<int>{k % 17, 16 - k % 17}));
        if (k % 3 != 1) emitter.ttl = 0.05 * ((k / 2) % 13);
        all.push_back(world.emitterAt(qub::random() * 300 - 20, qub::random() * 360 - 20, emitter));
    };
    for (int k = 0; k < emitters; ++k) add(k);
    auto fb = screen();
    std::vector<Snapshot> run;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % 7 == 3) world.engine->remove(all[static_cast<std::size_t>(frame * 37) % all.size()]);
        if (frame % 5 == 2)
            for (int k = 0; k < emitters / 15; ++k) add(emitters + frame * emitters / 15 + k);
        if (frame % 11 == 5) all[static_cast<std::size_t>(frame * 13) % all.size()]->emplace<Emitter>(0.2, 2, 4, 1.0);
        world.engine->update(frame % 9 == 0 ? 0.1 : 1.0 / 60);
        fb->clear(0);
        fb->scrollX = frame % 5 - 2;
        fb->scrollY = frame % 3 - 1;
        fb->wrap = frame % 4 == 0;
        world.engine->render(*fb);

        Snapshot shot;
        shot.particles = world.particles->particles;
        for (const auto& e : world.particles->entities) shot.members.push_back(e->id - first);
        for (const auto& e : all) {
            const auto* emitter = e->ptr<Emitter>();
            if (emitter) shot.emitters.emplace_back(e->id - first, emitter->time, emitter->ttl.value_or(-1));
        }
        shot.pixels.assign(fb->indecies().begin(), fb->indecies().end());
        shot.nextRandom = qub::random();
        run.push_back(std::move(shot));
    }
    stopped = 0;
    for (const auto& e : all) stopped += !e->has<Emitter>();
    return run;
}

} // namespace

TEST(DrawParticlesSystem, ABurstDrawsDistanceAngleAndColourInTurn) {
    struct Case {
        double radius;
        std::vector<int> palette;
        double maxTtl;
    };
    const std::vector<Case> cases = {{12, {4, 5, 13}, 3.0}, {0, {16}, 5.0}, {3, {}, 1.0}, {-2, {7, 8}, 2.0}};
    for (const auto& c : cases) {
        ParticleWorld world;
        world.emitterAt(100.7, 50.2, Emitter(0.1, 10, c.radius, c.maxTtl, colors(c.palette)));
        qub::seedRandom(11);
        world.engine->update(1.0 / 60);
        ASSERT_EQ(world.particles->particles.size(), 10u);
        qub::seedRandom(11);
        for (const auto& p : world.particles->particles) {
            const double d = qub::random() * c.radius;
            const double a = qub::random() * 2 * std::numbers::pi;
            const double pick = qub::random();
            EXPECT_EQ(p.x, qub::toInt(std::cos(a) * d + 100.7));
            EXPECT_EQ(p.y, qub::toInt(std::sin(a) * d + 50.2));
            EXPECT_DOUBLE_EQ(p.ttl, c.radius > 0 ? c.maxTtl * (1 - d / c.radius) : c.maxTtl);
            EXPECT_EQ(p.idx, c.palette.empty() ? 0 : c.palette[static_cast<std::size_t>(pick * c.palette.size())]);
            EXPECT_LE(std::hypot(p.x - 100.7, p.y - 50.2), std::abs(c.radius) + 1.5);
            if (c.radius == 0) {
                // A satellite's trail: every particle on the truncated position, living the whole time.
                EXPECT_EQ(p.x, 100);
                EXPECT_EQ(p.y, 50);
                EXPECT_EQ(p.ttl, 5.0);
            }
        }
    }
}

TEST(DrawParticlesSystem, AnEmitterBurstsAtMostOnceAFrameAndCarriesTheOvershoot) {
    struct Case {
        const char* what;
        double interval;
        int perEmit;
        double dt;
        std::vector<std::size_t> bornPerFrame;
    };
    const std::vector<Case> cases = {
        {"interval longer than a frame", 0.1, 2, 0.04, {2, 0, 0, 0, 2, 0}},
        {"frames longer than the interval", 0.1, 1, 0.25, {1, 0, 1, 1, 0, 1}},
        {"no particles a burst", 0.1, 0, 0.04, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Seeded: a particle whose random life is short would die within the run and hide a birth.
        qub::seedRandom(5);
        ParticleWorld world;
        world.emitterAt(10, 10, Emitter(c.interval, c.perEmit, 1, 100, colors({3})));
        std::vector<std::size_t> born;
        for (std::size_t frame = 0; frame < c.bornPerFrame.size(); ++frame) {
            const std::size_t before = world.particles->particles.size();
            world.engine->update(c.dt);
            born.push_back(world.particles->particles.size() - before);
        }
        EXPECT_EQ(born, c.bornPerFrame) << c.what;
    }
    // The countdown of an emitter without particles still moves by the interval at each burst.
    ParticleWorld world;
    const auto e = world.emitterAt(10, 10, Emitter(0.1, 0, 1, 1, colors({3})));
    world.engine->update(0.04);
    EXPECT_DOUBLE_EQ(e->get<Emitter>()->time, 0.1);
    world.engine->update(0.04);
    EXPECT_DOUBLE_EQ(e->get<Emitter>()->time, 0.06);
}

TEST(DrawParticlesSystem, AnEmitterWithALifeStopsButItsEntityStays) {
    ParticleWorld world;
    Emitter trail(0.1, 1, 0, 5, colors({3, 4}));
    trail.ttl = 0.05;
    const auto e = world.emitterAt(20, 30, trail);
    world.engine->update(0.04);
    EXPECT_DOUBLE_EQ(*e->get<Emitter>()->ttl, 0.01);
    world.engine->update(0.04);
    EXPECT_TRUE(e->has<Emitter>());
    world.engine->update(0.04);
    EXPECT_FALSE(e->has<Emitter>());
    EXPECT_TRUE(world.engine->inEngine(*e));
    EXPECT_FALSE(holds(*world.particles, e));
    EXPECT_EQ(world.particles->particles.size(), 1u);
}

TEST(DrawParticlesSystem, AgeingInOnePassMatchesTheWalkOverTheLiveList) {
    // A busy seeded run: emitters of many rates and lives, frames of two lengths, so that particles die
    // singly and in runs and the walk's skips are frequent.
    ParticleWorld world;
    qub::seedRandom(2024);
    for (int k = 0; k < 40; ++k) {
        Emitter emitter(0.05 + 0.01 * (k % 7), 1 + k % 9, k % 4 == 0 ? 0 : 3 + k % 11, 0.2 + 0.1 * (k % 5),
                        colors({k % 17, (k * 5) % 17}));
        world.emitterAt(qub::random() * 256, qub::random() * 320, emitter);
    }
    std::vector<Particle> walked;
    std::size_t skipped = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const double dt = frame % 13 == 0 ? 0.1 : 1.0 / 60;
        // The walk ages the list as the system found it; the system then appends this frame's bursts.
        walked = world.particles->particles;
        skipped += ageByWalking(walked, dt);
        world.engine->update(dt);
        const auto& aged = world.particles->particles;
        ASSERT_GE(aged.size(), walked.size()) << "frame " << frame;
        ASSERT_TRUE(std::equal(walked.begin(), walked.end(), aged.begin())) << "frame " << frame;
    }
    EXPECT_GT(skipped, 100u) << "the run must exercise the skips";
}

TEST(DrawParticlesSystem, AParticleKeepsItsLifeBitForBit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double life :
         {0.0, -0.0, 1.0 / 3, -5.0, 4.9e-324, 1.7976931348623157e308, nan, std::numeric_limits<double>::infinity()}) {
        std::vector<Particle> list(3, Particle{1, 2, 3, life});
        list[1].ttl -= 0.25;
        const double kept = list[2].ttl;
        EXPECT_EQ(std::memcmp(&kept, &life, sizeof life), 0) << life;
        const double aged = list[1].ttl;
        const double expected = life - 0.25;
        EXPECT_EQ(std::memcmp(&aged, &expected, sizeof aged), 0) << life;
        EXPECT_EQ(list[0] == list[2], life == life) << "equal exactly when the lives compare equal";
    }
    EXPECT_TRUE((Particle{1, 2, 3, 0.0} == Particle{1, 2, 3, -0.0}));
    EXPECT_FALSE((Particle{1, 2, 3, 0.5} == Particle{1, 2, 4, 0.5}));
}

TEST(DrawParticlesSystem, ParticlesAreSinglePixelsWithoutTransparencyAndOutliveTheirEmitter) {
    ParticleWorld world;
    const auto e = world.emitterAt(0, 0, Emitter(10, 0, 0, 1, colors({})));
    world.particles->spawn({5, 6, 9, 1.0});
    world.particles->spawn({5, 6, 0, 1.0}); // later covers earlier, and index 0 is drawn like any other
    world.particles->spawn({7, 8, 3, 1.0});
    world.particles->spawn({-2, 8, 4, 1.0}); // off the screen once scrolled: dropped
    world.particles->spawn({255, 319, 12, 1.0});
    world.engine->remove(e);
    world.engine->update(0.5);
    ASSERT_EQ(world.particles->particles.size(), 5u);
    EXPECT_EQ(world.particles->particles[0].ttl, 0.5);

    auto fb = screen();
    fb->clear(7);
    fb->scrollX = 1;
    fb->scrollY = -2;
    world.engine->render(*fb);
    EXPECT_EQ(fb->getIndex(6, 4), 0);
    EXPECT_EQ(fb->getIndex(8, 6), 3);
    EXPECT_EQ(fb->getIndex(255, 317), 7) << "x 256 is off the screen";
    EXPECT_EQ(pixelsOf(*fb, 7), 256 * 320 - 2);
}

TEST(DrawParticlesSystem, TheFastPassesGiveWhatTheBasePassGives) {
    struct Case {
        std::uint64_t seed;
        int emitters;
        int frames;
        std::size_t particles;
    };
    // A few hundred emitters; about as many particles as the game's busiest frame (twice, from other seeds);
    // and as many emitters as that frame at ten times its entities.
    for (const Case c : {Case{77, 300, 90, 3000}, Case{5, 1200, 60, 11000}, Case{2026, 1200, 60, 11000},
                         Case{77, 11000, 50, 100000}}) {
        int stopped = 0;
        const auto naive = busyRun(true, c.seed, c.emitters, c.frames, stopped);
        EXPECT_GT(stopped, c.emitters / 3) << "the run must stop emitters all over the list";
        EXPECT_GT(naive.back().particles.size(), c.particles);
        const auto fast = busyRun(false, c.seed, c.emitters, c.frames, stopped);
        ASSERT_EQ(fast.size(), naive.size());
        for (std::size_t frame = 0; frame < naive.size(); ++frame) {
            SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", " << c.emitters << " emitters, frame " << frame);
            ASSERT_EQ(fast[frame].particles, naive[frame].particles);
            ASSERT_EQ(fast[frame].members, naive[frame].members);
            ASSERT_EQ(fast[frame].emitters, naive[frame].emitters);
            ASSERT_EQ(fast[frame].nextRandom, naive[frame].nextRandom);
            ASSERT_TRUE(fast[frame].pixels == naive[frame].pixels);
        }
    }
}

TEST(DrawParticlesSystem, ABurstPixelIsTheTruncationOfTheExactSum) {
    // Plain draws as a burst makes them, and sums that land on or within a hair of a whole number, where an
    // estimate of the cosine or sine could truncate either way; then angles, distances and positions that
    // no estimate is taken for.
    qub::seedRandom(99);
    std::vector<std::tuple<double, double, double, double>> cases;
    for (int k = 0; k < 200000; ++k) {
        const double a = qub::random() * 2 * std::numbers::pi;
        const double d = qub::random() * (k % 3 == 0 ? 3.0 : 40.0) - (k % 5 == 0 ? 20.0 : 0.0);
        const double cx = qub::random() * 600 - 300;
        const double cy = qub::random() * 600 - 300;
        cases.emplace_back(a, d, cx, cy);
        // The position that puts the exact sum on a whole number, and its neighbours a few ulps away.
        const double onX = std::round(std::cos(a) * d + cx) - std::cos(a) * d;
        const double onY = std::round(std::sin(a) * d + cy) - std::sin(a) * d;
        for (int ulps = -3; ulps <= 3; ++ulps) {
            const auto step = [ulps](double v) {
                for (int i = 0; i < std::abs(ulps); ++i) v = std::nextafter(v, ulps < 0 ? -1e300 : 1e300);
                return v;
            };
            if (k % 50 == 0) cases.emplace_back(a, d, step(onX), step(onY));
        }
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double a :
         {0.0, std::numbers::pi / 2, std::numbers::pi, 1.5 * std::numbers::pi, 6.9, 7.0, -0.5, 40.0, nan})
        for (const double d : {0.0, -0.0, 1.0, 3.0, -2.0, 1e7, nan, inf})
            for (const double c : {0.0, -0.0, 100.0, -100.5, 2147483646.5, -2147483649.0, 1e12, nan, inf, -inf})
                cases.emplace_back(a, d, c, -c);
    std::size_t wrong = 0;
    for (const auto& [a, d, cx, cy] : cases) {
        const BurstPixel fast = burstPixel(a, d, cx, cy);
        const BurstPixel exact = exactBurstPixel(a, d, cx, cy);
        EXPECT_EQ(exact.x, qub::toInt(std::cos(a) * d + cx));
        if (fast.x != exact.x || fast.y != exact.y) {
            ++wrong;
            ADD_FAILURE() << "a " << a << " d " << d << " at " << cx << ", " << cy << ": " << fast.x << ", " << fast.y
                          << " instead of " << exact.x << ", " << exact.y;
            if (wrong > 10) return;
        }
    }
}
