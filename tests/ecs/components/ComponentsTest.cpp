// The component kinds that carry behaviour of their own (speed, hits, random explosion sizes) and the
// starting values the systems rely on.
#include "ecs/components/BombSpawn.hpp"
#include "ecs/components/Death.hpp"
#include "ecs/components/Emitter.hpp"
#include "ecs/components/Explosion.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/HealthDisplay.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Ttl.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/components/VelocityChange.hpp"
#include "ecs/core/Entity.hpp"
#include "qub/Random.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace ecs::components;

// setSpeed rescales the vector to the given length along its old direction: (3,4) has length 5, so
// speed 10 gives (6,8) and speed -5 flips it to (-3,-4); a zero vector has no direction and stays
// (0,0), yet the call still returns the speed asked for.
TEST(Components, VelocitySpeedKeepsTheDirection) {
    struct Case {
        double x, y, speed, wantX, wantY;
    };
    const Case cases[] = {
        {3, 4, 10, 6, 8}, {3, 4, 0, 0, 0}, {3, 4, -5, -3, -4}, {0, 0, 7, 0, 0}, {-2, 0, 1, -1, 0},
    };
    for (const auto& c : cases) {
        Velocity v(c.x, c.y);
        // speed() is the Euclidean length of the two components.
        EXPECT_DOUBLE_EQ(Velocity(c.x, c.y).speed(), std::hypot(c.x, c.y));
        EXPECT_EQ(v.setSpeed(c.speed), c.speed);
        EXPECT_DOUBLE_EQ(v.x, c.wantX) << c.x << "," << c.y << " -> " << c.speed;
        EXPECT_DOUBLE_EQ(v.y, c.wantY) << c.x << "," << c.y << " -> " << c.speed;
    }
}

// hit subtracts the damage and stops at zero, so 70 minus 500 leaves 0; there is no upper cap, so
// a hit of -150 from 0 gives 150, above the starting 100. With one argument the current value
// starts at the maximum; a second argument sets it, 25 of 100 giving a fraction of 0.25.
TEST(Components, HealthHitsClampAtZeroAndNegativeDamageHeals) {
    Health h(100);
    EXPECT_EQ(h.current, 100);
    EXPECT_TRUE(h.die);
    h.hit(30);
    EXPECT_EQ(h.current, 70);
    h.hit(500);
    EXPECT_EQ(h.current, 0);
    h.hit(-150);
    EXPECT_EQ(h.current, 150);
    EXPECT_DOUBLE_EQ(Health(100, 25).fraction(), 0.25);
    // A third argument of false turns die off, which otherwise defaults to true.
    EXPECT_FALSE(Health(30, std::nullopt, false).die);
}

// The default constructor draws two numbers, radius first: maxRadius = r1*5+10 lands in [10,15)
// and totalTime = r2*0.3+0.2 in [0.2,0.5). Reseeding with 7 replays r1 and r2, so the drawn
// explosion can be compared exactly.
TEST(Components, ExplosionSizesAreDrawnRadiusFirst) {
    qub::seedRandom(7);
    const double r1 = qub::random(), r2 = qub::random();
    qub::seedRandom(7);
    const Explosion drawn;
    EXPECT_DOUBLE_EQ(drawn.maxRadius, r1 * 5 + 10);
    EXPECT_DOUBLE_EQ(drawn.totalTime, r2 * 0.3 + 0.2);
    for (int i = 0; i < 100; ++i) {
        const Explosion e;
        EXPECT_GE(e.maxRadius, 10);
        EXPECT_LT(e.maxRadius, 15);
        EXPECT_GE(e.totalTime, 0.2);
        EXPECT_LT(e.totalTime, 0.5);
    }
    // Given sizes are kept as passed, and the elapsed time starts at zero.
    const Explosion given(50, 3);
    EXPECT_EQ(given.maxRadius, 50);
    EXPECT_EQ(given.totalTime, 3);
    EXPECT_EQ(given.time, 0);
}

TEST(Components, StartingValues) {
    const HealthDisplay d;
    EXPECT_EQ(d.offsetX, 0);
    EXPECT_EQ(d.offsetY, -8);
    EXPECT_EQ(d.size, 10);
    EXPECT_EQ(d.height, 1);
    EXPECT_FALSE(d.show);
    EXPECT_EQ(d.timeToShow, 1.0);
    EXPECT_FALSE(BombSpawn().lastPhase.has_value());
    EXPECT_EQ(Ttl(1.0).totalTtl, 1.0);
    EXPECT_EQ(Death().type, DeathType::EXPLOSION);
    // The arguments go from-speed, to-speed, time.
    const VelocityChange vc(5, 0, 10);
    EXPECT_EQ(vc.time, 10);
    EXPECT_EQ(vc.fromVelocity, 5);
    EXPECT_EQ(vc.toVelocity, 0);
    // A colour list given to an emitter is kept itself.
    const auto colors = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    EXPECT_EQ(Emitter(0.1, 1, 10, 1, colors).colors, colors);
    // A default emitter holds an empty list, not a null pointer.
    EXPECT_TRUE(Emitter().colors->empty());
    const Spatial s(1.5, -2);
    const auto copy = s.clone();
    EXPECT_EQ(copy->x, 1.5);
    EXPECT_EQ(copy->y, -2);
    // Each kind is filed under its own full name.
    EXPECT_EQ(ecs::core::classOf<Spatial>().name, "ecs.components.Spatial");
    EXPECT_NE(ecs::core::classOf<Spatial>().id, ecs::core::classOf<Velocity>().id);
}
