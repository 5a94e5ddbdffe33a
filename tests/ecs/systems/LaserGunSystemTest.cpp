// The laser: lock, charge and burn, the kill, losing the lock, the random choice, a target that has left the
// world, and the dot and beam it draws.
#include "SystemsFixture.hpp"

#include "ecs/components/Aim.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/Hostile.hpp"
#include "ecs/components/Kill.hpp"
#include "ecs/components/LaserGun.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/systems/AimSystem.hpp"
#include "ecs/systems/LaserGunSystem.hpp"
#include "qub/Random.hpp"

#include <gtest/gtest.h>

using namespace ecs::components;
using ecs::core::classOf;
using ecs::core::Engine;
using ecs::core::EntityPtr;
using systest::make;

namespace {

// Targeting runs before the laser, so each frame's lock is chosen from that frame's targets.
struct World {
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    World() {
        engine->addSystem(std::make_shared<ecs::systems::AimSystem>());
        engine->addSystem(std::make_shared<ecs::systems::LaserGunSystem>());
        engine->addSystem(std::make_shared<systest::Everything>());
    }
};

// Reach 40; meteors in these tests sit 10 to 30 away.
EntityPtr laser(double x, double y) {
    return systest::entity(
        {make<Spatial>(x, y), make<Aim>(classOf<Hostile>()), make<TriggerRadius>(40), make<LaserGun>()});
}

EntityPtr meteor(double x, double y, double health = 10) {
    return systest::entity({make<Hostile>(), make<TriggerRadius>(5), make<Spatial>(x, y), make<Health>(health)});
}

// A reference into the gun's component, valid while the entity holds it.
LaserGun& gunOf(const EntityPtr& e) { return *e->get<LaserGun>(); }

} // namespace

TEST(LaserGunSystem, ChargesThenBurnsToAKillAtAnyFrameRate) {
    // Kill time in seconds must match at every frame rate; the tolerance of 2.5 frames covers the
    // charge frame and rounding of the sums.
    for (const double fps : {30.0, 60.0, 144.0}) {
        World w;
        const auto sat = laser(100, 100);
        const auto m = meteor(120, 100);
        w.engine->add({sat, m});
        double t = 0;
        // The 5 second guard ends the loop if the meteor is never killed.
        while (!m->has<Kill>() && t < 5) {
            w.engine->update(1 / fps);
            t += 1 / fps;
        }
        // 0.3 s of charge, then 10 points at 10 a second; one frame more for the charge to be seen complete.
        EXPECT_NEAR(t, 1.3, 2.5 / fps) << fps;
        EXPECT_EQ(m->get<Health>()->current, 0) << fps;
        // The kill does not itself clear the lock; the next frame finds the health at 0 and does.
        EXPECT_EQ(gunOf(sat).target.lock(), m);
        w.engine->update(1 / fps);
        EXPECT_EQ(gunOf(sat).target.lock(), nullptr);
        EXPECT_EQ(gunOf(sat).chargeTime, 0);
    }
}

TEST(LaserGunSystem, LosingTheLockDropsTheCharge) {
    struct Case {
        const char* what;
        std::function<void(World&, const EntityPtr& m)> change;
        // Another meteor in reach keeps the satellite's targets non-empty.
        bool another;
    };
    const std::vector<Case> cases = {
        {"nothing in reach", [](World&, const EntityPtr& m) { m->get<Spatial>()->x = 400; }, false},
        {"the target has no health", [](World&, const EntityPtr& m) { m->remove(Health(1)); }, true},
        {"the target is at 0", [](World&, const EntityPtr& m) { m->get<Health>()->current = 0; }, true},
        // The meteor struck the planet and was removed.
        {"the target left the world", [](World& w, const EntityPtr& m) { w.engine->remove(m); }, true},
    };
    for (const auto& c : cases) {
        World w;
        const auto sat = laser(100, 100);
        const auto m = meteor(120, 100);
        w.engine->add({sat, m});
        // 30 frames are 0.5 s, beyond the 0.3 s charge; equality shows the charge is capped at its
        // total.
        for (int i = 0; i < 30; ++i) w.engine->update(1.0 / 60);
        ASSERT_EQ(gunOf(sat).chargeTime, gunOf(sat).totalChargeTime) << c.what;
        const double before = m->get<Health>()->current;
        // A second meteor 30 away keeps targets non-empty, so the lock is lost through the change
        // itself, not through an empty list.
        if (c.another) w.engine->add(meteor(100, 130));
        c.change(w, m);
        w.engine->update(1.0 / 60);
        EXPECT_EQ(gunOf(sat).chargeTime, 0) << c.what;
        EXPECT_FALSE(m->has<Kill>()) << c.what;
        // Health is only compared when the target still has some; a removed Health or a current of
        // 0 has nothing to compare.
        if (m->has<Health>() && m->get<Health>()->current > 0) {
            EXPECT_EQ(m->get<Health>()->current, before) << c.what << ": no damage";
        }
    }
}

TEST(LaserGunSystem, ALockOnAMeteorThatLeftTheWorldNeverKillsIt) {
    World w;
    const auto sat = laser(100, 100);
    // Health 0.05: a single frame of burning at 10 a second (1/6 of a point) would kill it.
    const auto m = meteor(120, 100, 0.05);
    const auto other = meteor(100, 130);
    w.engine->add({sat, m});
    // Charged, and one frame of burning from the kill.
    while (gunOf(sat).chargeTime < gunOf(sat).totalChargeTime) w.engine->update(1.0 / 60);
    ASSERT_EQ(gunOf(sat).target.lock(), m);
    w.engine->add(other);
    // Removal comes after the lock, so the next frames meet a lock on an entity no longer in the
    // engine.
    w.engine->remove(m);
    for (int i = 0; i < 5; ++i) w.engine->update(1.0 / 60);
    EXPECT_FALSE(m->has<Kill>());
    EXPECT_FALSE(w.engine->inEngine(*m)) << "a kill would have registered it again";
    // The lock moves to the meteor still in reach.
    EXPECT_EQ(gunOf(sat).target.lock(), other);
}

TEST(LaserGunSystem, TwoLasersOnOneMeteorKillItOnce) {
    World w;
    const auto a = laser(100, 100);
    // The meteor is 20 from each laser; 20 frames (1/3 s) charge both past 0.3 s.
    const auto b = laser(140, 100);
    const auto m = meteor(120, 100);
    w.engine->add({a, b, m});
    for (int i = 0; i < 20; ++i) w.engine->update(1.0 / 60);
    // Left with 0.01, less than one frame's burn, so the first laser to run takes it to 0.
    m->get<Health>()->current = 0.01;
    w.engine->update(1.0 / 60);
    EXPECT_TRUE(m->has<Kill>());
    EXPECT_EQ(gunOf(a).target.lock(), m);
    EXPECT_EQ(gunOf(b).target.lock(), nullptr) << "the second finds it at 0 and lets go";
    EXPECT_EQ(gunOf(b).chargeTime, 0);
}

TEST(LaserGunSystem, LocksAtRandomOnlyWhenNotLocked) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        World w;
        const auto sat = laser(100, 100);
        // All three meteors are 10 from the laser; index r * 3 picks among them.
        const std::vector<EntityPtr> ms = {meteor(110, 100), meteor(90, 100), meteor(100, 110)};
        w.engine->add(sat);
        w.engine->add(ms);
        qub::seedRandom(seed);
        const double r = qub::random();
        const double next = qub::random();
        qub::seedRandom(seed);
        w.engine->update(1.0 / 60);
        w.engine->update(1.0 / 60);
        EXPECT_EQ(gunOf(sat).target.lock(), ms[static_cast<std::size_t>(r * 3)]) << seed;
        // The second draw is unchanged: locking took a single random number, and none in the
        // second frame while locked.
        EXPECT_EQ(qub::random(), next) << "one draw, in the first frame only";
    }
}

TEST(LaserGunSystem, DrawsTheChargeDotAndTheBeam) {
    struct Case {
        const char* what;
        int frames;
        double tx, ty;
        bool beam;
        int dotX, dotY;
    };
    const std::vector<Case> cases = {
        {"charging: a dot 5 pixels out, no beam", 3, 120, 100, false, 105, 100},
        {"charged: the beam to the target", 30, 120, 100, true, 105, 100},
        {"a target on the satellite: the dot at its centre", 30, 100, 100, false, 100, 100},
    };
    for (const auto& c : cases) {
        World w;
        const auto sat = laser(100, 100);
        w.engine->add({sat, meteor(c.tx, c.ty)});
        for (int i = 0; i < c.frames; ++i) w.engine->update(1.0 / 60);
        const auto fb = systest::frameBuffer();
        // Cleared to 0 so any pixel not drawn reads 0.
        fb->clear(0);
        w.engine->render(*fb);
        EXPECT_EQ(fb->getIndex(c.dotX, c.dotY), 5) << c.what;
        // (112, 100) lies between the dot and the target, so only a beam colours it.
        EXPECT_EQ(fb->getIndex(112, 100), c.beam ? 5 : 0) << c.what;
        // The centre holds colour 5 only when the dot is there, as for a target on the satellite.
        EXPECT_EQ(fb->getIndex(100, 100), c.dotX == 100 ? 5 : 0) << c.what;
    }
}
