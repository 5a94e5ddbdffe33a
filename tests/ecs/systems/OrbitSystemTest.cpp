// Orbits: placing satellites on their ellipses before advancing the phase, and the orbit rules (speeds by
// height, snapping, a screen point as seen from the centre).
#include "ecs/systems/OrbitSystem.hpp"
#include "ecs/components/Orbiter.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace ecs::components;
using ecs::core::Engine;
using ecs::core::Entity;
using ecs::systems::OrbitSystem;

namespace {

// PI gives the starting phases and angular speeds in radians, and is compared with the phase that
// posToOrbit returns.
constexpr double PI = std::numbers::pi;

} // namespace

// The first update places the entity at its starting phase and only then advances it, so the
// second update shows the step; with phase 0, radii 50 and the centre (128, 160), the first frame
// gives (128 + 50·cos 0, 160 + 50·sin 0) = (178, 160), and after an angular speed of π over 0.5 s
// the phase is π/2, giving (128, 210).
TEST(OrbitSystem, PlacesAtThePhaseBeforeAdvancingIt) {
    struct Case {
        const char* what;
        double phase, rX, rY, angularSpeed;
        // Where the first and the second frame of 0.5 s put the entity.
        double x1, y1, x2, y2;
    };
    // The expected points follow x = 128 + rX·cos(phase) and y = 160 + rY·sin(phase): the ellipse
    // case at π/2 gives (128, 160 + 70) = (128, 230), then at π gives (128 − 30, 160) = (98, 160).
    const Case cases[] = {
        {"phase 0 on a circle of 50", 0, 50, 50, 0, 178, 160, 178, 160},
        {"phase pi/2 is straight below", PI / 2, 50, 50, 0, 128, 210, 128, 210},
        {"growing phase turns clockwise: right, then down", 0, 50, 50, PI, 178, 160, 128, 210},
        {"shrinking phase turns anticlockwise: right, then up", 0, 50, 50, -PI, 178, 160, 128, 110},
        {"an ellipse uses rX across and rY down", PI / 2, 30, 70, PI, 128, 230, 98, 160},
    };
    for (const auto& c : cases) {
        const auto engine = std::make_shared<Engine>();
        // The two arguments are the centre of every orbit in these cases.
        engine->addSystem(std::make_shared<OrbitSystem>(128.0, 160.0));
        const auto e = std::make_shared<Entity>();
        e->emplace<Orbiter>(c.phase, c.rX, c.rY, c.angularSpeed);
        const auto spatial = e->emplace<Spatial>();
        engine->add(e);
        engine->update(0.5);
        EXPECT_NEAR(spatial->x, c.x1, 1e-9) << c.what;
        EXPECT_NEAR(spatial->y, c.y1, 1e-9) << c.what;
        engine->update(0.5);
        EXPECT_NEAR(spatial->x, c.x2, 1e-9) << c.what;
        EXPECT_NEAR(spatial->y, c.y2, 1e-9) << c.what;
        // The phase is never wrapped.
        EXPECT_DOUBLE_EQ(e->get<Orbiter>()->phase, c.phase + c.angularSpeed) << c.what;
    }
}

// Equal steps of height lower the speed by equal amounts: 20 to 30 and 120 to 130 both drop it by
// about 0.0565. Heights 0 and 130 follow the same line, so nothing clamps them. EXPECT_EQ demands
// the exact bits.
TEST(OrbitSystem, HeightToSpeedIsLinearAndUnclamped) {
    const std::pair<double, double> cases[] = {
        {20, 0.6283185307179586},  {30, 0.5717698629533423},   {50, 0.4586725274241098}, {70, 0.3455751918948773},
        {100, 0.1759291886010284}, {120, 0.06283185307179587}, {0, 0.7414158662471911},  {130, 0.006283185307179542},
    };
    for (const auto& [height, speed] : cases) EXPECT_EQ(OrbitSystem::heightToSpeed(height), speed) << height;
    // The two ends of the allowed heights map onto the two ends of the speed range.
    EXPECT_EQ(OrbitSystem::heightToSpeed(OrbitSystem::MIN_ORBIT), OrbitSystem::MAX_SPEED);
    EXPECT_EQ(OrbitSystem::heightToSpeed(OrbitSystem::MAX_ORBIT), OrbitSystem::MIN_SPEED);
}

// As the cases show, heights round down to a step of 10 and stay between 20 and 120: 35.7 gives 30
// and 129.9 gives 120, while anything below 20 gives 20, including −5, −∞ and NaN, and anything
// above 120 gives 120, including +∞.
TEST(OrbitSystem, SnapOrbitRoundsDownWithinTheAllowedHeights) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> cases[] = {
        {35.7, 30},
        {19.99, 20},
        {29.99, 20},
        {0, 20},
        {-5, 20},
        {60, 60},
        {129.9, 120},
        {120, 120},
        {200, 120},
        {1e300, 120},
        {inf, 120},
        {-inf, 20},
        {std::numeric_limits<double>::quiet_NaN(), 20},
    };
    for (const auto& [height, snapped] : cases) EXPECT_EQ(OrbitSystem::snapOrbit(height), snapped) << height;
}

// The phase is the angle of the point's offset from the centre, and the height is that offset's
// length: (131, 164) lies at offset (3, 4), so its height is 5 and its phase is atan2(4, 3).
TEST(OrbitSystem, PosToOrbitSeesPointsFromTheCentre) {
    struct Case {
        double x, y, phase, height;
    };
    const Case cases[] = {
        {128, 160, 0, 0}, {128, 200, PI / 2, 40}, {88, 160, PI, 40}, {168, 160, 0, 40}, {131, 164, std::atan2(4, 3), 5},
    };
    const auto engine = std::make_shared<Engine>();
    // addSystem hands back the system it added, so the test can call posToOrbit on the instance
    // that holds the centre.
    const auto orbits = engine->addSystem(std::make_shared<OrbitSystem>(128.0, 160.0));
    for (const auto& c : cases) {
        const auto o = orbits->posToOrbit(c.x, c.y);
        EXPECT_DOUBLE_EQ(o.phase, c.phase) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(o.height, c.height) << c.x << "," << c.y;
    }
}
