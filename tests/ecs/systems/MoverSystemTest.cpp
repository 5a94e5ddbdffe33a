// Movement: the speed ramp, the constant change of speed that stops at a standstill, and the integration,
// in that order within one frame; a standing entity never turns NaN.
#include "ecs/systems/MoverSystem.hpp"
#include "ecs/components/Acceleration.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/components/VelocityChange.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace ecs::components;
using ecs::core::Engine;
using ecs::core::Entity;
using ecs::systems::MoverSystem;

namespace {

struct Mover {
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    std::shared_ptr<Entity> entity = std::make_shared<Entity>();

    Mover(double vx, double vy) {
        engine->addSystem(std::make_shared<MoverSystem>());
        entity->emplace<Spatial>(10, 20);
        entity->emplace<Velocity>(vx, vy);
    }
    [[nodiscard]] const Velocity& velocity() const { return *entity->get<Velocity>(); }
    [[nodiscard]] const Spatial& spatial() const { return *entity->get<Spatial>(); }
};

struct Ramp {
    double from, to, time, timePassed = 0;
};

} // namespace

TEST(MoverSystem, OneFrameEasesThenAcceleratesThenMoves) {
    struct Case {
        const char* what;
        double vx, vy;
        std::optional<Ramp> ramp;
        std::optional<double> acceleration;
        double dt;
        double expectVx, expectVy;
    };
    const Case cases[] = {
        {"plain motion", 3, 4, {}, {}, 0.1, 3, 4},
        {"ramp start: the speed of the time passed before the frame", 3, 4, Ramp{5, 0, 10}, {}, 0.1, 3, 4},
        {"ramp half way", 3, 4, Ramp{5, 0, 10, 5}, {}, 0.1, 1.5, 2},
        {"ramp at its end is applied once more", 3, 4, Ramp{5, 1, 10, 10}, {}, 0.1, 0.6, 0.8},
        {"ramp over: the velocity keeps its value", 3, 4, Ramp{5, 1, 10, 10.01}, {}, 0.1, 3, 4},
        {"slowing past a standstill stops", 1.2, 1.6, {}, -40, 0.1, 0, 0},
        {"slowing keeps the direction", -6, 8, {}, -50, 0.1, -3, 4},
        {"ramp first, acceleration on top", 3, 4, Ramp{10, 0, 10}, 10, 0.5, 9, 12},
        {"a ramp on a standing entity leaves it standing", 0, 0, Ramp{5, 0, 10}, {}, 0.1, 0, 0},
        {"speeding up a standing entity leaves it standing", 0, 0, {}, 40, 0.1, 0, 0},
        {"a ramp of no length lands on its end speed", 3, 4, Ramp{5, 10, 0}, {}, 0.1, 6, 8},
        {"a ramp of no length on a standing entity", 0, 0, Ramp{5, 10, 0}, 3, 0.1, 0, 0},
    };
    for (const auto& c : cases) {
        Mover m(c.vx, c.vy);
        if (c.ramp) {
            m.entity->emplace<VelocityChange>(c.ramp->from, c.ramp->to, c.ramp->time)->timePassed = c.ramp->timePassed;
        }
        if (c.acceleration) m.entity->emplace<Acceleration>(*c.acceleration);
        m.engine->add(m.entity);
        m.engine->update(c.dt);

        EXPECT_NEAR(m.velocity().x, c.expectVx, 1e-12) << c.what;
        EXPECT_NEAR(m.velocity().y, c.expectVy, 1e-12) << c.what;
        // The position moves with the velocity left by the two speed steps.
        EXPECT_NEAR(m.spatial().x, 10 + c.dt * c.expectVx, 1e-12) << c.what;
        EXPECT_NEAR(m.spatial().y, 20 + c.dt * c.expectVy, 1e-12) << c.what;
        EXPECT_FALSE(std::isnan(m.spatial().x) || std::isnan(m.spatial().y)) << c.what;
        // Time counts only while the ramp runs.
        if (c.ramp) {
            const double passed = c.ramp->timePassed <= c.ramp->time ? c.ramp->timePassed + c.dt : c.ramp->timePassed;
            EXPECT_DOUBLE_EQ(m.entity->get<VelocityChange>()->timePassed, passed) << c.what;
        }
    }
}

TEST(MoverSystem, RampEndsAtTheLastFrameThatStartsWithinIt) {
    struct Case {
        double dt;
        // The speed after each of the frames listed, by frame number.
        std::vector<std::pair<int, double>> speeds;
    };
    const Case cases[] = {
        // Frames start at 0, 1, ..., 10: the frame starting at 10 brings the speed to 0.
        {1.0, {{0, 5}, {5, 2.5}, {10, 0}, {11, 0}, {20, 0}}},
        // No frame starts exactly at 10: the last eased frame starts at 9.9, so the speed stays above 0.
        {0.3, {{0, 5}, {33, 0.05}, {34, 0.05}, {60, 0.05}}},
    };
    for (const auto& c : cases) {
        Mover m(3, 4);
        m.entity->emplace<VelocityChange>(5, 0, 10);
        m.engine->add(m.entity);
        int frame = 0;
        for (const auto& [at, speed] : c.speeds) {
            for (; frame <= at; ++frame) m.engine->update(c.dt);
            EXPECT_NEAR(m.velocity().speed(), speed, 1e-9) << "dt " << c.dt << " frame " << at;
        }
    }
}
