// The fire gun and its fireballs: when it fires and what, the pause of its countdown, no shot at a target
// on the gun, the damage and kills of fireballs, their growth and their flicker.
#include "SystemsFixture.hpp"

#include "ecs/components/Acceleration.hpp"
#include "ecs/components/Aim.hpp"
#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Emitter.hpp"
#include "ecs/components/FireBall.hpp"
#include "ecs/components/FireGun.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/Hostile.hpp"
#include "ecs/components/Kill.hpp"
#include "ecs/components/Ore.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/components/Ttl.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/systems/AimSystem.hpp"
#include "ecs/systems/CollisionSystem.hpp"
#include "ecs/systems/FireBallSystem.hpp"
#include "ecs/systems/FireGunSystem.hpp"
#include "qub/Random.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace ecs::components;
using ecs::core::classOf;
using ecs::core::Engine;
using ecs::core::EntityPtr;
using systest::make;
using Result = ecs::components::CollisionResult;

namespace {

// The game's order: collisions, targeting, fire gun, fireballs.
struct World {
    // A fresh engine per World, so no case inherits entities, delays or fireballs from another.
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    World() {
        engine->addSystem(std::make_shared<ecs::systems::CollisionSystem>());
        engine->addSystem(std::make_shared<ecs::systems::AimSystem>());
        engine->addSystem(std::make_shared<ecs::systems::FireGunSystem>());
        engine->addSystem(std::make_shared<ecs::systems::FireBallSystem>());
        // Added after the four systems the test drives, so it comes last in each update.
        engine->addSystem(std::make_shared<systest::Everything>());
    }
    // Fireballs are found by the name "fireBall", which ball() also gives, so fireballs placed by
    // hand are counted along with those the gun fires.
    [[nodiscard]] std::vector<EntityPtr> balls() const { return engine->getByName("fireBall"); }
};

// The gun aims at entities of the Hostile class; a meteor at distance 10 is fired on and one at
// distance 200 is not.
EntityPtr gun(double x, double y) {
    return systest::entity(
        {make<Spatial>(x, y), make<Aim>(classOf<Hostile>()), make<TriggerRadius>(30), make<FireGun>()});
}

// The CollisionCircle and Result let the collision system list the meteor among a fireball's
// collisions, which is how fireballs find what to burn.
EntityPtr meteor(double x, double y, double health = 100) {
    return systest::entity({make<Hostile>(), make<TriggerRadius>(5), make<Spatial>(x, y), make<Health>(health),
                            make<CollisionCircle>(5), make<Result>()});
}

// A fireball that stays put and never ages (no lifetime system here), at its smallest radius.
EntityPtr ball(double x, double y, double ttl = 1) {
    // Ttl is built with a total of 1 and only ttl is overwritten, so ttl / totalTtl is the share
    // of life left that sets the radius in GrowsOverItsLifetime.
    auto e = systest::entity({make<Spatial>(x, y), make<Ttl>(1.0), make<CollisionCircle>(0), make<Result>(),
                              make<FireBall>(), make<Emitter>()},
                             "fireBall");
    e->get<Ttl>()->ttl = ttl;
    return e;
}

} // namespace

// Offset (18, 24) has length 30, so a fireball speed of 100 gives a velocity of (18, 24) / 30 *
// 100 = (60, 80).
TEST(FireGunSystem, FiresOneFireballStraightAtATarget) {
    World w;
    const auto g = gun(100, 100);
    const auto m = meteor(118, 124);
    w.engine->add({g, m});
    w.engine->update(1.0 / 60);
    ASSERT_EQ(w.balls().size(), 1u);
    const auto b = w.balls()[0];
    // This compares pointers: the fireball must own a separate Spatial, or moving it would drag
    // the gun along.
    EXPECT_NE(b->get<Spatial>(), g->get<Spatial>()) << "a copy of the gun's position";
    EXPECT_EQ(b->get<Spatial>()->x, 100);
    EXPECT_EQ(b->get<Spatial>()->y, 100);
    EXPECT_DOUBLE_EQ(b->get<Velocity>()->x, 60);
    EXPECT_DOUBLE_EQ(b->get<Velocity>()->y, 80);
    EXPECT_EQ(b->get<FireBall>()->power, 5);
    EXPECT_EQ(b->get<Ttl>()->totalTtl, 1);
    // A negative acceleration: the fireball slows as it flies.
    EXPECT_EQ(b->get<Acceleration>()->value, -20);
    const auto& emitter = *b->get<Emitter>();
    EXPECT_EQ(emitter.interval, 0.1);
    EXPECT_EQ(emitter.perEmit, 4);
    EXPECT_EQ(emitter.maxTtl, 1);
    EXPECT_EQ(*emitter.colors, (std::vector<int>{4, 5}));
    // The fireball system ran after the gun in the same frame: the smallest radius.
    EXPECT_EQ(b->get<CollisionCircle>()->radius, 1);
    EXPECT_EQ(emitter.radius, 1);
    EXPECT_TRUE(b->get<Result>()->collisions.empty());
    // Right after the shot the full delay of 0.05 is still there: the frame that fires does not
    // also count down.
    EXPECT_DOUBLE_EQ(g->get<FireGun>()->delay, 0.05);
}

// Fire once, move the meteor out of reach, check the delay is frozen, then bring it back and count
// the frames up to the second shot.
TEST(FireGunSystem, CountsDownOnlyWhileSomethingIsInReach) {
    World w;
    const auto g = gun(100, 100);
    const auto m = meteor(110, 100);
    w.engine->add({g, m});
    w.engine->update(1.0 / 60);
    ASSERT_EQ(w.balls().size(), 1u);
    // At x = 300 the meteor is 200 from the gun, far beyond the gun's radius of 30.
    m->get<Spatial>()->x = 300;
    for (int i = 0; i < 10; ++i) w.engine->update(1.0 / 60);
    EXPECT_DOUBLE_EQ(g->get<FireGun>()->delay, 0.05) << "paused";
    m->get<Spatial>()->x = 110;
    int frames = 0;
    // Stops at the second fireball; nothing removes fireballs here, so the count only rises. The
    // cap of 20 ends the loop if the gun never fires again.
    while (w.balls().size() == 1 && frames < 20) {
        w.engine->update(1.0 / 60);
        ++frames;
    }
    // The countdown frames (0.05 in steps of 1/60 until at or below 0), then the shot.
    int countdown = 0;
    // Subtracting 1/60 three times from 0.05 lands on or just around 0, so this takes 3 or 4
    // steps; counting in the same doubles avoids fixing either number.
    for (double d = 0.05; d > 0; d -= 1.0 / 60) ++countdown;
    EXPECT_EQ(frames, countdown + 1);
    // At least three countdown frames plus the frame of the shot.
    EXPECT_GE(frames, 4);
}

// With the meteor exactly on the gun the offset has length 0, so there is no direction to fire in;
// the delay stays 0 rather than being spent.
TEST(FireGunSystem, NoShotAtATargetOnTheGun) {
    World w;
    const auto g = gun(100, 100);
    w.engine->add({g, meteor(100, 100)});
    for (int i = 0; i < 3; ++i) w.engine->update(1.0 / 60);
    EXPECT_TRUE(w.balls().empty());
    EXPECT_EQ(g->get<FireGun>()->delay, 0) << "still ready";
}

// One meteor lies to the right (a shot has x velocity 100) and one below (x velocity 0), so v.x >
// 50 shows which one was picked.
TEST(FireGunSystem, EachShotPicksATargetAtRandom) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        World w;
        const auto g = gun(100, 100);
        w.engine->add({g, meteor(120, 100), meteor(100, 120)});
        // Seeding, drawing r, then seeding again makes the system's first draw equal r; the test
        // expects r < 0.5 to pick the meteor to the right.
        qub::seedRandom(seed);
        const double r = qub::random();
        qub::seedRandom(seed);
        w.engine->update(1.0 / 60);
        ASSERT_EQ(w.balls().size(), 1u);
        const auto& v = *w.balls()[0]->get<Velocity>();
        EXPECT_EQ(v.x > 50, r < 0.5) << seed;
    }
}

// Each fireball takes 5 health a second (its power): one gives 100 to 95, three give 85, three on
// 10 reach 0 and stop there.
TEST(FireBallSystem, BurnsWhatItOverlapsAndMarksKills) {
    struct Case {
        const char* what;
        int balls;
        double health;
        double after; // health after one second
        bool killed;
    };
    const std::vector<Case> cases = {
        {"one fireball for a second", 1, 100, 95, false},
        {"three fireballs for a second", 3, 100, 85, false},
        {"brought to 0", 3, 10, 0, true},
        {"already at 0: marked as well", 1, 0, 0, true},
    };
    for (const auto& c : cases) {
        World w;
        const auto target = meteor(200, 200, c.health);
        // Trigger radius 0 and far from any gun: only the fireballs touch it.
        w.engine->add(target);
        // Balls at x = 202, 203, 204 all lie within the meteor's collision circle of 5, so every
        // one overlaps it from the first frame.
        for (int i = 0; i < c.balls; ++i) w.engine->add(ball(202 + i, 200));
        std::shared_ptr<Kill> firstKill;
        for (int i = 0; i < 60; ++i) {
            w.engine->update(1.0 / 60);
            // Keeps the first Kill seen; comparing it with the final one shows later frames
            // neither replace nor re-add it.
            if (!firstKill) firstKill = target->get<Kill>();
        }
        // Sixty steps of 1/60 add up with rounding, hence the tolerance rather than exact
        // equality.
        EXPECT_NEAR(target->get<Health>()->current, c.after, 1e-9) << c.what;
        EXPECT_EQ(target->has<Kill>(), c.killed) << c.what;
        if (c.killed) {
            EXPECT_EQ(target->get<Kill>(), firstKill) << c.what << ": marked once, never again";
        }
    }
}

// Both the ore (no Health) and the removed meteor were listed as collisions, and neither may be
// burnt.
TEST(FireBallSystem, PassesOverWhatHasNoHealthOrHasLeftTheWorld) {
    World w;
    const auto ore = systest::entity({make<Ore>(), make<Spatial>(200, 200), make<CollisionCircle>(3), make<Result>()});
    const auto gone = meteor(200, 200, 1);
    const auto b = ball(200, 201);
    w.engine->add({ore, gone, b});
    w.engine->update(1.0 / 60);
    ASSERT_EQ(b->get<Result>()->collisions.size(), 2u);
    const double before = gone->get<Health>()->current;
    // Removed after detection, before the fireballs' turn.
    w.engine->remove(gone);
    // Running only the fireball system with dt 1 puts the removal between detection and burning; 1
    // second at power 5 would take the meteor's 1 health to 0, so an unchanged health and no Kill
    // show it was skipped.
    w.engine->getSystem<ecs::systems::FireBallSystem>()->update(1);
    EXPECT_EQ(gone->get<Health>()->current, before);
    EXPECT_FALSE(gone->has<Kill>());
    // A burn could have re-registered the meteor; it stays out.
    EXPECT_FALSE(w.engine->inEngine(*gone));
}

// The fireballs read the lists after other systems have had their turn: what changed in between counts, as
// if the lists named the entities themselves.
TEST(FireBallSystem, BurnsWhatTheEntitiesAreByItsTurnNotByDetection) {
    World w;
    // No Health at detection time, unlike the meteor.
    const auto late = systest::entity({make<Ore>(), make<Spatial>(200, 200), make<CollisionCircle>(3), make<Result>()});
    auto dropped = meteor(200, 200, 1);
    const auto b = ball(200, 201);
    w.engine->add({late, dropped, b});
    w.engine->update(1.0 / 60);
    ASSERT_EQ(b->get<Result>()->collisions.size(), 2u);
    // Gains a health after detection: it is burnt.
    late->emplace<Health>(1.0);
    // Leaves the world and is gone altogether: passed over.
    const std::weak_ptr<ecs::core::Entity> gone = dropped;
    w.engine->remove(dropped);
    dropped.reset();
    // Expiry shows no other owner keeps the entity alive, the collision list included.
    ASSERT_TRUE(gone.expired());
    w.engine->getSystem<ecs::systems::FireBallSystem>()->update(1);
    // Health 1 and a second at power 5 leave it below 1 and marked killed.
    EXPECT_LT(late->get<Health>()->current, 1.0);
    EXPECT_TRUE(late->has<Kill>());
}

TEST(FireBallSystem, GrowsOverItsLifetime) {
    struct Case {
        double ttl, radius;
    };
    // The test expects radius = 1 + 4 * (1 - ttl / totalTtl): ttl 0.5 gives 3, 0.25 gives 4, and
    // -0.01 gives 5.04, growth that does not stop at 0.
    const std::vector<Case> cases = {{1, 1}, {0.5, 3}, {0.25, 4}, {0, 5}, {-0.01, 5.04}};
    for (const auto& c : cases) {
        World w;
        const auto b = ball(50, 50, c.ttl);
        w.engine->add(b);
        // No lifetime system runs, so ttl keeps the value set and one frame only applies the
        // growth.
        w.engine->update(1.0 / 60);
        EXPECT_NEAR(b->get<CollisionCircle>()->radius, c.radius, 1e-12) << c.ttl;
        EXPECT_NEAR(b->get<Emitter>()->radius, c.radius, 1e-12) << c.ttl;
    }
}

TEST(FireBallSystem, FlickersBetweenTwoColours) {
    World w;
    // ttl 0 gives the full radius of 5.
    const auto b = ball(50, 50, 0);
    w.engine->add(b);
    w.engine->update(1.0 / 60);
    const auto fb = systest::frameBuffer();
    // A fixed seed makes the 1000 colour picks repeat from run to run.
    qub::seedRandom(9);
    int fours = 0, fives = 0;
    for (int i = 0; i < 1000; ++i) {
        w.engine->render(*fb);
        const int c = fb->getIndex(50, 50);
        fours += c == 4;
        fives += c == 5;
        // The disc has radius 5.
        EXPECT_EQ(fb->getIndex(54, 50), c);
    }
    EXPECT_EQ(fours + fives, 1000);
    // Above 430 of 1000 each: the two colours come up about evenly.
    EXPECT_GT(fours, 430);
    EXPECT_GT(fives, 430);
}
