// Collecting ore: a resting piece is pulled straight at the planet, paid when strictly inside it, with a coin
// sound; nothing happens without a planet.
#include "LifecycleWorld.hpp"

#include "ecs/components/Acceleration.hpp"
#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Ore.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/systems/CollectOreSystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "ecs/systems/OrbitSystem.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace lifetest;
using namespace ecs::components;
using namespace ecs::systems;

namespace {

// Wires the economics, orbit (centred on CX, CY), collector and sound systems into one engine, in
// that order. The callback records every ore value the economics system reports. The four-piece
// test shows these are running totals, 5, 10, 15, 20, not single payments.
struct CollectWorld {
    std::vector<int> changes;
    std::shared_ptr<EconomicsSystem> economics =
        std::make_shared<EconomicsSystem>([this](int ore) { changes.push_back(ore); });
    std::shared_ptr<CollectOreSystem> collector = std::make_shared<CollectOreSystem>();
    Sounds sounds;
    std::shared_ptr<Engine> engine =
        engineWith({economics, std::make_shared<OrbitSystem>(CX, CY), collector, sounds.system});

    // Adds a piece that is resting by default, so the collector may start pulling it on the next
    // frame. It has acceleration -40, a collision circle of radius 3, an empty collision list and
    // a value of 5, and it joins the engine at once.
    EntityPtr piece(double x, double y, double vx = 0, double vy = 0, int value = 5) {
        auto p = std::make_shared<ecs::core::Entity>(std::string("ore"));
        p->emplace<Spatial>(x, y);
        p->emplace<Velocity>(vx, vy);
        p->emplace<Acceleration>(-40);
        p->emplace<CollisionCircle>(3);
        p->emplace<CollisionResult>();
        p->emplace<Ore>(value);
        engine->add(p);
        return p;
    }
};

} // namespace

TEST(CollectOreSystem, ARestingPieceIsPulledAtTheCentre) {
    struct Case {
        double x;
        double y;
        double vx;
        double vy;
    };
    // Each expected velocity is the unit vector from the piece toward the centre. For example, (CX
    // - 30, CY + 40) lies 50 away, so the pull is (30, -40) / 50 = (0.6, -0.8).
    const std::vector<Case> cases = {{CX + 50, CY, -1, 0}, {CX, CY - 30, 0, 1}, {CX - 30, CY + 40, 0.6, -0.8}};
    for (const auto& c : cases) {
        CollectWorld world;
        world.engine->add(planet());
        const auto p = world.piece(c.x, c.y);
        world.engine->update(1.0 / 60);
        EXPECT_TRUE(p->get<Ore>()->magneting);
        EXPECT_FALSE(p->has<CollisionCircle>());
        // A pulled piece loses its circle and has its acceleration changed from the -40 set in
        // piece() to 30.
        EXPECT_EQ(p->get<Acceleration>()->value, 30);
        EXPECT_DOUBLE_EQ(p->get<Velocity>()->x, c.vx);
        EXPECT_DOUBLE_EQ(p->get<Velocity>()->y, c.vy);
    }
}

TEST(CollectOreSystem, AMovingPieceIsLeftAlone) {
    CollectWorld world;
    world.engine->add(planet());
    // A speed of only 1e-9 already counts as moving, so the piece keeps its circle and its
    // acceleration of -40.
    const auto p = world.piece(CX + 50, CY, 1e-9, 0);
    world.engine->update(1.0 / 60);
    EXPECT_FALSE(p->get<Ore>()->magneting);
    EXPECT_TRUE(p->has<CollisionCircle>());
    EXPECT_EQ(p->get<Acceleration>()->value, -40);
}

TEST(CollectOreSystem, PullingAPieceForgetsItsLastCollisions) {
    // Without its circle the piece is no longer tested, so entries left here would push it away for ever.
    CollectWorld world;
    world.engine->add(planet());
    const auto p = world.piece(CX + 50, CY);
    const auto other = world.piece(CX + 53, CY, 5, 0);
    // Seeds an entry as if an earlier collision pass had found the other piece 3 to the right.
    p->get<CollisionResult>()->add(other, qub::collisions::CollisionResult::OFFSET(3, 0));
    world.engine->update(1.0 / 60);
    ASSERT_TRUE(p->get<Ore>()->magneting);
    EXPECT_TRUE(p->get<CollisionResult>()->collisions.empty());
}

TEST(CollectOreSystem, PaysWhenStrictlyInsideThePlanet) {
    struct Case {
        double distance;
        bool collected;
    };
    // Only 11.99 and 0 are paid. 12 and 12.01 are not, so payment needs a distance strictly under
    // 12.
    for (const Case c : {Case{11.99, true}, Case{12, false}, Case{0, true}, Case{12.01, false}}) {
        CollectWorld world;
        world.engine->add(planet());
        const auto p = world.piece(CX, CY + c.distance, 0, 0, 7);
        // Marking the piece as already pulled skips the pulling frame, so this update tests only
        // the payment.
        p->get<Ore>()->magneting = true;
        world.engine->update(1.0 / 60);
        EXPECT_EQ(world.engine->inEngine(*p), !c.collected) << c.distance;
        EXPECT_EQ(world.economics->ore(), c.collected ? 7 : 0) << c.distance;
        EXPECT_EQ(world.sounds.played(), c.collected ? std::vector<std::string>{"coin"} : std::vector<std::string>{});
    }
}

TEST(CollectOreSystem, APieceAtTheCentreStaysStillAndIsPaidWithoutNaN) {
    CollectWorld world;
    world.engine->add(planet());
    // A piece exactly on the centre has no direction to be pulled along. Its velocity must stay 0
    // rather than come from dividing by a zero distance.
    const auto p = world.piece(CX, CY);
    world.engine->update(1.0 / 60);
    const auto& v = *p->get<Velocity>();
    EXPECT_TRUE(p->get<Ore>()->magneting);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    // The first frame only marked the piece as pulled. This second frame pays it, since distance 0
    // is inside.
    world.engine->update(1.0 / 60);
    EXPECT_FALSE(world.engine->inEngine(*p));
    EXPECT_EQ(world.economics->ore(), 5);
}

TEST(CollectOreSystem, WithoutAPlanetOrTheOrbitsNothingHappens) {
    struct Case {
        const char* what;
        bool withPlanet;
        bool withOrbits;
    };
    for (const Case c : {Case{"no planet", false, true}, Case{"no orbit system", true, false}}) {
        const auto economics = std::make_shared<EconomicsSystem>(nullptr);
        std::vector<SystemPtr> systems{economics};
        if (c.withOrbits) systems.push_back(std::make_shared<OrbitSystem>(CX, CY));
        systems.push_back(std::make_shared<CollectOreSystem>());
        const auto engine = engineWith(systems);
        if (c.withPlanet) engine->add(planet());
        auto resting = std::make_shared<ecs::core::Entity>(std::string("ore"));
        resting->emplace<Spatial>(CX + 30, CY);
        resting->emplace<Velocity>(0, 0);
        resting->emplace<Ore>(3);
        auto inside = std::make_shared<ecs::core::Entity>(std::string("ore"));
        inside->emplace<Spatial>(CX, CY);
        inside->emplace<Velocity>(0, 0);
        inside->emplace<Ore>(3)->magneting = true;
        // The resting piece, 30 from the centre, would be pulled, and the one on the centre,
        // already pulled, would be paid. With either the planet or the orbit system missing,
        // neither happens.
        engine->add({resting, inside});
        engine->update(1.0 / 60);
        EXPECT_FALSE(resting->get<Ore>()->magneting) << c.what;
        EXPECT_TRUE(engine->inEngine(*inside)) << c.what;
        EXPECT_EQ(economics->ore(), 0) << c.what;
    }
}

TEST(CollectOreSystem, FourPiecesOfFivePayTwentyEachWithItsCoin) {
    CollectWorld world;
    world.engine->add(planet());
    std::vector<EntityPtr> pieces;
    // Four resting pieces at (CX + 20 + k, CY - 20). The first update only marks them as pulled.
    for (int k = 0; k < 4; ++k) pieces.push_back(world.piece(CX + 20 + k, CY - 20));
    world.engine->update(1.0 / 60);
    for (const auto& p : pieces) {
        ASSERT_TRUE(p->get<Ore>()->magneting);
        // Each piece is moved to about 1.41 from the centre, well inside the paying distance, so
        // only the walk order limits how many are paid per frame.
        p->get<Spatial>()->set(CX + 1, CY + 1);
    }
    // A piece paid leaves its place in the list to the one behind it, which waits for the next pass: of
    // four pieces two are paid in the first pass, one in each of the next two.
    const std::vector<std::vector<int>> paid = {{5, 10}, {5, 10, 15}, {5, 10, 15, 20}};
    for (const auto& changes : paid) {
        world.engine->update(1.0 / 60);
        EXPECT_EQ(world.changes, changes);
    }
    // The sound requests are walked the same way, so the last coin sounds a frame later still.
    world.engine->update(1.0 / 60);
    // One coin per piece, the last one heard only after this extra frame.
    EXPECT_EQ(world.sounds.played(), (std::vector<std::string>(4, "coin")));
    EXPECT_EQ(countNamed(*world.engine, "ore"), 0u);
}
