// The mine layer: a bomb every `distance` pixels along the orbit in either direction, blocked near a live
// bomb, forgetting bombs that went off, and refusing a ROM without the bomb's picture.
#include "SystemsFixture.hpp"

#include "ecs/components/Bomb.hpp"
#include "ecs/components/BombSpawn.hpp"
#include "ecs/components/Orbiter.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Sprite.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/systems/BombSpawnSystem.hpp"
#include "ecs/systems/OrbitSystem.hpp"
#include "qub/rom/Rom.hpp"
#include "support/Errors.hpp"
#include "support/ShippedRom.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace ecs::components;
using ecs::core::Engine;
using ecs::core::EntityPtr;
using ecs::systems::BombSpawnSystem;
using systest::make;

namespace {

// Built on the first call and then shared, so every World and the sprite check in the first test
// use the same ROM object the system was constructed with.
const std::shared_ptr<qub::rom::Rom>& rom() {
    static const auto shipped = qubtest::shippedRom();
    return shipped;
}

// The orbit system is added before the bomb layer, so on each update the layer sees the phase the
// orbit has just advanced to; World(false) leaves it out.
struct World {
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    explicit World(bool orbits = true) {
        // The orbit centre (128, 160) is what the position checks add to cos and sin of the drop
        // phase times the height.
        if (orbits) engine->addSystem(std::make_shared<ecs::systems::OrbitSystem>(128.0, 160.0));
        engine->addSystem(std::make_shared<BombSpawnSystem>(rom()));
        engine->addSystem(std::make_shared<systest::Everything>());
    }
    [[nodiscard]] std::vector<EntityPtr> bombs() const { return engine->getByName("bomb"); }
};

// A circular orbit (both radii equal to `height`) whose phase advances by speed × dt each update,
// starting at `phase`.
EntityPtr layer(double height, double speed, double phase = 0) {
    return systest::entity({make<BombSpawn>(), make<Orbiter>(phase, height, height, speed), make<Spatial>()});
}

// Trigger radius 15, the same reach the first test expects on a laid bomb.
EntityPtr bombAt(double x, double y) {
    return systest::entity({make<Bomb>(), make<Spatial>(x, y), make<TriggerRadius>(15)}, "bomb");
}

} // namespace

TEST(BombSpawnSystem, LaysABombEveryDistanceAlongTheOrbitEitherWay) {
    struct Case {
        double height, speed, spacing; // phase between drops, radians
    };
    // Height × spacing is 40 pixels in every case (40 × 1, 20 × 2, 120 × 1/3), so the distance
    // along the orbit stays fixed while the angle between drops changes, in both turning
    // directions.
    const std::vector<Case> cases = {
        {40, 1, 1}, {40, -1, 1}, {20, 1, 2}, {20, -1, 2}, {120, 0.5, 1.0 / 3}, {120, -0.5, 1.0 / 3},
    };
    for (const auto& c : cases) {
        World w;
        const auto sat = layer(c.height, c.speed);
        w.engine->add(sat);
        const double dt = 0.01;
        std::vector<double> dropPhases;
        // 500 frames of 0.01 s cover up to 5 radians, enough for three drops even at spacing 2
        // (about 0.01, 2.01, 4.01).
        for (int frame = 0; frame < 500; ++frame) {
            const std::size_t before = w.bombs().size();
            w.engine->update(dt);
            // The phase is read only on a frame whose update added a bomb, so each entry is the
            // phase at one drop.
            if (w.bombs().size() > before) dropPhases.push_back(*sat->get<BombSpawn>()->lastPhase);
        }
        ASSERT_GE(dropPhases.size(), 3u) << c.height << ' ' << c.speed;
        // The first on the first frame, at the phase the orbit system has just advanced to.
        EXPECT_NEAR(dropPhases[0], c.speed * dt, 1e-12);
        for (std::size_t k = 1; k < dropPhases.size(); ++k) {
            // Taken as a magnitude, so negative speeds walking the phase downwards are measured
            // the same way.
            const double step = std::abs(dropPhases[k] - dropPhases[k - 1]);
            EXPECT_GE(step, c.spacing - 1e-9) << c.height << ' ' << c.speed;
            // A drop comes on the first frame at or past the spacing, so it overshoots by less
            // than one frame's advance: for height 40, speed 1, each step lies in [1, 1.01).
            EXPECT_LT(step, c.spacing + std::abs(c.speed) * dt + 1e-9) << c.height << ' ' << c.speed;
        }
        const auto& bomb = *w.bombs()[0];
        EXPECT_TRUE(bomb.has<Bomb>());
        EXPECT_EQ(bomb.get<TriggerRadius>()->radius, 15);
        EXPECT_EQ(bomb.get<Sprite>()->sprite, rom()->sprites.at("bomb"));
        EXPECT_EQ(bomb.get<Sprite>()->anchorX, 0.5);
        EXPECT_NEAR(bomb.get<Spatial>()->x, 128 + std::cos(dropPhases[0]) * c.height, 1e-9);
        EXPECT_NEAR(bomb.get<Spatial>()->y, 160 + std::sin(dropPhases[0]) * c.height, 1e-9);
    }
}

TEST(BombSpawnSystem, ALiveBombCloseToTheDropPointBlocksIt) {
    struct Case {
        const char* what;
        // With speed 0 the phase stays 0, so the drop point is (128 + 40, 160); a bomb 30 pixels
        // below it no longer blocks, so blocking needs a distance strictly under 30.
        double bombY; // the drop point is (168, 160)
        bool registered;
        bool drops;
    };
    const std::vector<Case> cases = {
        {"29.9 pixels away", 189.9, true, false},
        {"exactly 30 away", 190, true, true},
        {"close but gone from the world", 170, false, true},
    };
    for (const auto& c : cases) {
        World w;
        const auto sat = layer(40, 0);
        const auto old = bombAt(168, c.bombY);
        // Put straight into the layer's memory as if laid earlier; only when also added to the
        // engine does it count as live.
        sat->get<BombSpawn>()->spawned.push_back(old);
        if (c.registered) w.engine->add(old);
        w.engine->add(sat);
        w.engine->update(0.01);
        const auto& spawn = *sat->get<BombSpawn>();
        EXPECT_EQ(spawn.lastPhase.has_value(), c.drops) << c.what;
        // A registered old bomb stays, and a drop adds one more.
        EXPECT_EQ(w.bombs().size(), (c.registered ? 1u : 0u) + (c.drops ? 1u : 0u)) << c.what;
        EXPECT_EQ(spawn.spawned.size(), (c.registered ? 1u : 0u) + (c.drops ? 1u : 0u))
            << c.what << ": a gone bomb is forgotten";
    }
}

TEST(BombSpawnSystem, TheEntryBehindAForgottenBombWaitsForTheNextWalk) {
    World w;
    const auto sat = layer(40, 0);
    // Never added to the engine, so the walk drops it from the memory.
    const auto gone = bombAt(0, 0);
    // 5 pixels from the drop point and live, yet it sits right after the forgotten entry and
    // slides into its slot when that entry is dropped.
    const auto close = bombAt(168, 165);
    w.engine->add(close);
    sat->get<BombSpawn>()->spawned = {gone, close};
    w.engine->add(sat);
    w.engine->update(0.01);
    EXPECT_TRUE(sat->get<BombSpawn>()->lastPhase.has_value()) << "the close bomb slid past the walk";
    // The forgotten bomb is gone, the close one and the new drop remain.
    EXPECT_EQ(sat->get<BombSpawn>()->spawned.size(), 2u);
}

TEST(BombSpawnSystem, RemembersBombsWithoutKeepingThemAlive) {
    World w;
    const auto sat = layer(40, 0);
    w.engine->add(sat);
    w.engine->update(0.01);
    // `spawned` holds weak references, so once the engine removes the bomb nothing in the layer
    // keeps it alive.
    const auto& spawned = sat->get<BombSpawn>()->spawned;
    ASSERT_EQ(spawned.size(), 1u);
    w.engine->remove(w.bombs());
    EXPECT_TRUE(spawned[0].expired());
}

TEST(BombSpawnSystem, WithoutAnOrbitSystemNothingIsLaid) {
    World w(false);
    const auto sat = layer(40, 0);
    w.engine->add(sat);
    w.engine->update(0.01);
    EXPECT_TRUE(w.bombs().empty());
    EXPECT_FALSE(sat->get<BombSpawn>()->lastPhase);
}

TEST(BombSpawnSystem, RefusesARomWithoutTheBombPicture) {
    // A copy, so erasing the picture leaves the shared ROM intact for the other tests.
    auto bare = std::make_shared<qub::rom::Rom>(*rom());
    bare->sprites.erase("bomb");
    EXPECT_EQ(qubtest::errorOf([&] { BombSpawnSystem system(bare); }), "ROM has no sprite \"bomb\"");
    EXPECT_EQ(qubtest::errorOf([&] { BombSpawnSystem system(rom()); }), "");
}
