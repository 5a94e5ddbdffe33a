// Ore bursting out of killed meteors: how many pieces, where, how fast, drawn in a fixed random order, and
// every killed meteor paid before the death system takes it away.
#include "LifecycleWorld.hpp"

#include "ecs/components/Acceleration.hpp"
#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Death.hpp"
#include "ecs/components/Emitter.hpp"
#include "ecs/components/HasOre.hpp"
#include "ecs/components/Kill.hpp"
#include "ecs/components/Ore.hpp"
#include "ecs/components/ResolveCollision.hpp"
#include "ecs/components/Sprite.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/systems/DeathSystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "ecs/systems/SpawnOreSystem.hpp"
#include "qub/Random.hpp"
#include "qub/display/Sprite.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace lifetest;
using namespace ecs::components;
using namespace ecs::systems;

namespace {

// Builds an engine that runs the economics system, the ore spawner and the death system in that
// order. The spawner's picture callback counts its calls, so the tests can check that each piece
// asked for exactly one picture.
struct OreWorld {
    std::shared_ptr<qub::display::Sprite> oreSprite = std::make_shared<qub::display::Sprite>(7, 5);
    int spriteCalls = 0;
    // The lambda captures this, so an OreWorld must stay where it was built. It reads oreSprite at
    // call time, which is why oreSprite and spriteCalls are declared before the spawner.
    std::shared_ptr<SpawnOreSystem> spawner = std::make_shared<SpawnOreSystem>([this] {
        ++spriteCalls;
        return oreSprite;
    });
    std::shared_ptr<DeathSystem> death = std::make_shared<DeathSystem>();
    // The engine is given the systems in this order, and the last test relies on the spawner
    // handling a meteor in the same frame, before the death system removes it.
    std::shared_ptr<Engine> engine = engineWith({std::make_shared<EconomicsSystem>(nullptr), spawner, death});

    // A meteor a weapon has killed, dying now.
    EntityPtr killed(int ore, int value, std::optional<double> trigger = 5, double x = 100, double y = 80) {
        // The meteor carries a position, an optional trigger radius, its ore count and value, and
        // both Kill and Death. These are what a burst needs: OnlyKilledDyingCarriersAreBurst drops
        // Kill or Death and gets no pieces.
        auto m = std::make_shared<ecs::core::Entity>(std::string("meteor"));
        m->emplace<Spatial>(x, y);
        if (trigger) m->emplace<TriggerRadius>(*trigger);
        m->emplace<HasOre>(ore, value);
        m->emplace<Kill>();
        m->emplace<Death>();
        return m;
    }
};

} // namespace

// Each piece draws four numbers in order: an angle a in [0, 2π), a speed in [30, 40), then flipX
// and flipY. The piece starts at the centre plus rim·(cos a, sin a) and moves at speed·(cos a, sin
// a). The rim is the trigger radius (8 or 0 here), or 5 when the meteor has none.
TEST(SpawnOreSystem, PiecesFlyOutFromTheRimInTheOrderOfTheirRandomNumbers) {
    struct Case {
        int ore;
        std::optional<double> trigger;
        double rim;
    };
    for (const Case c : {Case{4, 8.0, 8}, Case{1, std::nullopt, 5}, Case{3, 0.0, 0}}) {
        OreWorld world;
        const auto meteor = world.killed(c.ore, 5, c.trigger);
        world.engine->add(meteor);
        // Reseeding both before the update and before the checks replays the spawner's draws. That
        // holds because the spawner draws ahead of the death system in the same frame.
        qub::seedRandom(42);
        world.engine->update(1.0 / 60);
        EXPECT_FALSE(meteor->has<HasOre>());

        // The loop pairs the pieces with the replayed draws, so it needs getByName to list them in
        // the order they were spawned.
        const auto& pieces = world.engine->getByName("ore");
        ASSERT_EQ(pieces.size(), static_cast<std::size_t>(c.ore));
        EXPECT_EQ(world.spriteCalls, c.ore);
        qub::seedRandom(42);
        for (const auto& piece : pieces) {
            const double a = qub::random() * 2 * std::numbers::pi;
            const double speed = qub::random() * 10 + 30;
            const bool flipX = qub::random() > 0.5;
            const bool flipY = qub::random() > 0.5;
            const auto& at = *piece->get<Spatial>();
            EXPECT_DOUBLE_EQ(at.x, 100 + std::cos(a) * c.rim);
            EXPECT_DOUBLE_EQ(at.y, 80 + std::sin(a) * c.rim);
            // Comparing pointers checks that each piece owns its own Spatial: moving a piece must
            // not move the meteor.
            EXPECT_NE(piece->get<Spatial>(), meteor->get<Spatial>()) << "a copy, not the meteor's own";
            const auto& v = *piece->get<Velocity>();
            EXPECT_DOUBLE_EQ(v.x, speed * std::cos(a));
            EXPECT_DOUBLE_EQ(v.y, speed * std::sin(a));
            const auto& sprite = *piece->get<Sprite>();
            EXPECT_EQ(sprite.sprite, world.oreSprite);
            EXPECT_EQ(sprite.anchorX, 0.5);
            EXPECT_EQ(sprite.anchorY, 0.5);
            EXPECT_EQ(sprite.flipX, flipX);
            EXPECT_EQ(sprite.flipY, flipY);
            EXPECT_FALSE(sprite.wrap);
            EXPECT_EQ(piece->get<Acceleration>()->value, -40);
            EXPECT_EQ(piece->get<CollisionCircle>()->radius, 3.5);
            EXPECT_TRUE(piece->has<ResolveCollision>());
            EXPECT_TRUE(piece->get<CollisionResult>()->collisions.empty());
            // Each piece carries the meteor's per-piece value (5), not the total.
            EXPECT_EQ(piece->get<Ore>()->value, 5);
            EXPECT_FALSE(piece->get<Ore>()->magneting);
            const auto& sparkle = *piece->get<Emitter>();
            EXPECT_EQ(sparkle.interval, 0.1);
            EXPECT_EQ(sparkle.perEmit, 1);
            EXPECT_EQ(sparkle.radius, 3.5);
            EXPECT_EQ(sparkle.maxTtl, 1);
            EXPECT_EQ(*sparkle.colors, (std::vector<int>{5, 13}));
        }
    }
}

// An ore count of zero or below spawns nothing, yet HasOre is still removed, so the meteor cannot
// burst again later.
TEST(SpawnOreSystem, NoOreMeansNoPiecesButTheOreIsStillTakenAway) {
    for (int ore : {0, -2}) {
        OreWorld world;
        const auto meteor = world.killed(ore, 5);
        world.engine->add(meteor);
        qub::seedRandom(3);
        const double first = qub::random();
        qub::seedRandom(3);
        world.engine->update(1.0 / 60);
        EXPECT_FALSE(meteor->has<HasOre>());
        // The explosion emitter's radius comes from the first number after the reseed (first·5 +
        // 10). Any draw by the spawner would have shifted it.
        EXPECT_EQ(countNamed(*world.engine, "ore"), 0u);
        // The death system's explosion draws the first numbers: the spawner drew none.
        EXPECT_EQ(world.engine->getByName("explosion").at(0)->get<Emitter>()->radius, first * 5 + 10);
    }
}

// Only an entity with both Kill and Death bursts; each of the two here lacks one and keeps its
// HasOre.
TEST(SpawnOreSystem, OnlyKilledDyingCarriersAreBurst) {
    // A mine's victim has no Kill; a carrier that is not dying yet has no Death.
    OreWorld world;
    const auto mined = world.killed(3, 5);
    mined->remove(Kill());
    const auto alive = world.killed(3, 5);
    alive->remove(Death());
    world.engine->add({mined, alive});
    world.engine->update(1.0 / 60);
    EXPECT_EQ(countNamed(*world.engine, "ore"), 0u);
    EXPECT_TRUE(mined->has<HasOre>());
    EXPECT_TRUE(alive->has<HasOre>());
}

// Four meteors with 3 ore each give 12 pieces in the first frame. Four more frames add none, and
// every meteor has left the engine. Ore-less dying entities added first shift the death system's
// list against the spawner's, and the count must hold for every shift.
TEST(SpawnOreSystem, EveryKilledMeteorIsPaidBeforeTheDeathSystemRuns) {
    struct Case {
        const char* what;
        // Dying entities without ore registered before the killed meteors put the death system's list out of
        // step with the spawner's.
        int leadingDeaths;
    };
    for (const Case c : {Case{"lists in step", 0}, Case{"one ahead", 1}, Case{"two ahead", 2}}) {
        OreWorld world;
        for (int k = 0; k < c.leadingDeaths; ++k) {
            auto mined = std::make_shared<ecs::core::Entity>(std::string("mined"));
            mined->emplace<Death>();
            world.engine->add(mined);
        }
        std::vector<EntityPtr> meteors;
        for (int k = 0; k < 4; ++k) meteors.push_back(world.killed(3, 5));
        world.engine->add(meteors);

        world.engine->update(1.0 / 60);
        EXPECT_EQ(countNamed(*world.engine, "ore"), 12u) << c.what << ": all spawned in the first frame";
        for (int frame = 0; frame < 4; ++frame) world.engine->update(1.0 / 60);
        EXPECT_EQ(countNamed(*world.engine, "ore"), 12u) << c.what;
        for (const auto& m : meteors) EXPECT_FALSE(world.engine->inEngine(*m)) << c.what;
    }
}

// A picture callback that returns null makes the update fail with the message checked below,
// rather than spawning pieces without a picture.
TEST(SpawnOreSystem, AMissingPictureIsAnError) {
    const auto spawner = std::make_shared<SpawnOreSystem>([] { return nullptr; });
    // No death system is needed here, because the error is raised while the spawner runs.
    const auto engine = engineWith({std::make_shared<EconomicsSystem>(nullptr), spawner});
    auto m = std::make_shared<ecs::core::Entity>(std::string("meteor"));
    m->emplace<Spatial>(1, 2);
    m->emplace<HasOre>(2, 1);
    m->emplace<Kill>();
    m->emplace<Death>();
    engine->add(m);
    EXPECT_EQ(qubtest::errorOf([&] { engine->update(1.0 / 60); }), "No sprite for the ore pieces");
}
