// The placement preview: the mouse position becomes a snapped orbit with its speed and a direction read
// from the last sweep of at least pi/16 around the centre; the ring of dots and the range circle are drawn.
#include "ecs/systems/DrawOrbitPreviewSystem.hpp"
#include "ecs/components/OrbitPreview.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/OrbitSystem.hpp"
#include "qub/Palette.hpp"
#include "qub/display/FrameBuffer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

using namespace ecs::components;
using ecs::core::Engine;
using ecs::core::Entity;
using ecs::systems::DrawOrbitPreviewSystem;
using ecs::systems::OrbitSystem;

namespace {

constexpr double PI = std::numbers::pi;

struct Preview {
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    std::shared_ptr<DrawOrbitPreviewSystem> system;
    std::shared_ptr<Entity> entity = std::make_shared<Entity>();
    qub::display::FrameBuffer frameBuffer{256, 320,
                                          qub::Palette({0, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555})};

    explicit Preview(std::optional<double> range = std::nullopt) {
        // The game's order: the orbit system long before the preview.
        engine->addSystem(std::make_shared<OrbitSystem>(128.0, 160.0));
        system = engine->addSystem(std::make_shared<DrawOrbitPreviewSystem>());
        entity->emplace<Spatial>(0, 0);
        entity->emplace<OrbitPreview>(0, 0);
        if (range) entity->emplace<TriggerRadius>(*range);
        engine->add(entity);
    }
    [[nodiscard]] const OrbitPreview& orbit() const { return *entity->get<OrbitPreview>(); }
    // Moves the mouse to an angle and distance around the centre and runs one frame.
    void mouseAt(double angle, double distance, double dt = 0.1) {
        system->setMousePos(128 + std::cos(angle) * distance, 160 + std::sin(angle) * distance);
        engine->update(dt);
    }
    [[nodiscard]] int pixelsOf(int index) const {
        int n = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 256; ++x) n += frameBuffer.getIndex(x, y) == index;
        return n;
    }
};

} // namespace

TEST(DrawOrbitPreviewSystem, SnapsTheHeightAndDrawsFiveDotsPerTenPixels) {
    struct Case {
        double distance;
        double height;
        int dots;
    };
    const Case cases[] = {{35, 30, 15}, {5, 20, 10}, {0, 20, 10}, {64, 60, 30}, {300, 120, 60}};
    for (const auto& c : cases) {
        Preview p;
        p.mouseAt(0.3, c.distance);
        EXPECT_EQ(p.orbit().rX, c.height) << c.distance;
        EXPECT_EQ(p.orbit().rY, c.height) << c.distance;
        EXPECT_EQ(p.orbit().speed, OrbitSystem::heightToSpeed(c.height)) << c.distance;
        // The preview follows the mouse.
        EXPECT_DOUBLE_EQ(p.entity->get<Spatial>()->x, 128 + std::cos(0.3) * c.distance);
        EXPECT_DOUBLE_EQ(p.entity->get<Spatial>()->y, 160 + std::sin(0.3) * c.distance);
        p.engine->render(p.frameBuffer);
        EXPECT_EQ(p.pixelsOf(5), c.dots) << c.distance;
    }
}

TEST(DrawOrbitPreviewSystem, DirectionFollowsTheLastSweepOfAtLeastASixteenthOfPi) {
    struct Step {
        double angle;
        double direction;
        double lastFlipPhase;
    };
    const Step steps[] = {
        // From a shop button below the centre: the first step already decides, towards a larger angle.
        {PI / 2, -1, PI / 2},
        // Small moves either way around the decision point change nothing.
        {PI / 2 + 0.19, -1, PI / 2},
        {PI / 2 - 0.19, -1, PI / 2},
        // A sweep of 0.2 back towards smaller angles turns it round.
        {PI / 2 - 0.2, 1, PI / 2 - 0.2},
        {PI / 2 + 0.1, -1, PI / 2 + 0.1},
        {3.1, -1, 3.1},
        // Across the left of the centre the angle jumps from pi to -pi: read as a large sweep back.
        {-3.1, 1, -3.1},
    };
    Preview p;
    for (const auto& s : steps) {
        p.mouseAt(s.angle, 80);
        EXPECT_EQ(p.orbit().direction, s.direction) << s.angle;
        EXPECT_NEAR(p.orbit().lastFlipPhase, s.lastFlipPhase, 1e-12) << s.angle;
        EXPECT_NEAR(p.orbit().phase, s.angle, 1e-12) << s.angle;
    }
}

TEST(DrawOrbitPreviewSystem, DotsTurnWithTheDirectionDecidedBefore) {
    Preview p;
    const double speed = OrbitSystem::heightToSpeed(20);
    // The first step turns the dots by the starting direction +1 and then decides -1 ...
    p.mouseAt(PI / 2, 20, 0.5);
    EXPECT_DOUBLE_EQ(p.orbit().previewPhase, 0.5 * speed);
    // ... which the next step applies.
    p.mouseAt(PI / 2, 20, 0.5);
    EXPECT_DOUBLE_EQ(p.orbit().previewPhase, 0);

    // With previewPhase 0 the first dot stands straight below the centre, sine across and cosine down.
    p.engine->render(p.frameBuffer);
    EXPECT_EQ(p.frameBuffer.getIndex(128, 180), 5);
    EXPECT_EQ(p.frameBuffer.getIndex(128, 140), 5);
}

TEST(DrawOrbitPreviewSystem, RangeCircleAroundTheMouseOnlyWithATriggerRadius) {
    for (const std::optional<double> range : {std::optional<double>(40.0), std::optional<double>()}) {
        Preview p(range);
        p.system->setMousePos(60.7, 60.2);
        p.engine->update(0);
        p.engine->render(p.frameBuffer);
        const bool circled = range.has_value();
        // The centre and radius are truncated: (60, 60) and 40.
        EXPECT_EQ(p.frameBuffer.getIndex(100, 60) == 4, circled);
        EXPECT_EQ(p.frameBuffer.getIndex(60, 20) == 4, circled);
        EXPECT_NE(p.frameBuffer.getIndex(60, 60), 4);
        EXPECT_EQ(p.pixelsOf(5), 60);
    }
}

TEST(DrawOrbitPreviewSystem, WithoutAnOrbitSystemNothingHappens) {
    const auto engine = std::make_shared<Engine>();
    const auto system = engine->addSystem(std::make_shared<DrawOrbitPreviewSystem>());
    const auto entity = std::make_shared<Entity>();
    entity->emplace<Spatial>(1, 2);
    const auto preview = entity->emplace<OrbitPreview>(0, 0);
    engine->add(entity);
    system->setMousePos(100, 100);
    engine->update(0.1);
    qub::display::FrameBuffer fb(16, 16, qub::Palette({0, 0xFFFFFF}));
    engine->render(fb);
    EXPECT_EQ(preview->rX, 0);
    EXPECT_EQ(entity->get<Spatial>()->x, 1);
}
