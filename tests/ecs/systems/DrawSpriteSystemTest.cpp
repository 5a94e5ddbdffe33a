// Sprites are drawn at their position less the anchor's share of their size, truncated toward zero; the
// debug circles only while the debug system is switched on.
#include "ecs/systems/DrawSpriteSystem.hpp"

#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Sprite.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/DebugDrawSystem.hpp"
#include "qub/Palette.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/display/Sprite.hpp"

#include <gtest/gtest.h>

using namespace ecs::components;

namespace {

// A sprite whose top-left pixel is 7 and every other pixel 2.
std::shared_ptr<qub::display::Sprite> marked(int w, int h) {
    // Every pixel is index 2 except index 0, set to 7, so the drawn square shows where its
    // top-left corner landed.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(w * h), 2);
    data[0] = 7;
    auto sprite = std::make_shared<qub::display::Sprite>(w, h);
    sprite->addFrame(data, 100);
    return sprite;
}

} // namespace

TEST(DrawSpriteSystem, AnchorsAndTruncatesTowardZero) {
    struct Case {
        double x, y, anchorX, anchorY;
        int wantX, wantY;
    };
    // Expected corner is the position less the anchor times 16, truncated toward zero: 100.7 - 8 =
    // 92.7 gives 92 and 50.2 - 8 = 42.2 gives 42; -3.5 gives -3, not -4; 10 - 16 = -6 puts the
    // corner above and left of the frame.
    const Case cases[] = {
        {100.7, 50.2, 0.5, 0.5, 92, 42},
        {-3.5, 0, 0, 0, -3, 0},
        {10, 10, 1, 1, -6, -6},
    };
    for (const auto& c : cases) {
        qub::display::FrameBuffer fb(256, 320, qub::Palette(std::vector<std::uint32_t>(16, 0)));
        const auto engine = std::make_shared<ecs::core::Engine>();
        engine->addSystem(std::make_shared<ecs::systems::DrawSpriteSystem>());
        auto e = std::make_shared<ecs::core::Entity>();
        e->emplace<Spatial>(c.x, c.y);
        // Wrapping is switched off so that the parts of the square left of or above the frame
        // count as clipped, which is what the full-frame check below expects.
        e->emplace<Sprite>(marked(16, 16), c.anchorX, c.anchorY)->wrap = false;
        engine->add(e);
        engine->render(fb);
        // Exactly the 16 x 16 square from the expected corner, clipped to the frame, is drawn.
        int wrong = 0;
        for (int y = 0; y < fb.frameHeight(); ++y)
            for (int x = 0; x < fb.frameWidth(); ++x) {
                const bool inside = x >= c.wantX && x < c.wantX + 16 && y >= c.wantY && y < c.wantY + 16;
                // The palette maps every index to 0, so only indices are compared: 0 outside the
                // square, 7 at its corner and 2 everywhere else in it.
                const int want = !inside ? 0 : (x == c.wantX && y == c.wantY) ? 7 : 2;
                wrong += fb.getIndex(x, y) != want;
            }
        EXPECT_EQ(wrong, 0) << c.x << ", " << c.y;
    }
}

TEST(DebugDrawSystem, OutlinesTriggerAndCollisionCirclesOnlyWhenEnabled) {
    qub::display::FrameBuffer fb(64, 64, qub::Palette(std::vector<std::uint32_t>(16, 0)));
    const auto engine = std::make_shared<ecs::core::Engine>();
    const auto debug = engine->addSystem(std::make_shared<ecs::systems::DebugDrawSystem>());
    auto e = std::make_shared<ecs::core::Entity>();
    e->emplace<Spatial>(32.9, 32);
    e->emplace<TriggerRadius>(10.5);
    e->emplace<CollisionCircle>(5);
    engine->add(e);
    debug->enabled = false;
    engine->render(fb);
    // While the debug system is off, nothing is drawn at the trigger outline's rightmost point.
    EXPECT_EQ(fb.getIndex(42, 32), 0);
    debug->enabled = true;
    engine->render(fb);
    // The x of 32.9 truncates to 32 and the trigger radius of 10.5 to 10, so the trigger outline
    // passes through 42 in index 3 and the collision outline through 37 in index 13.
    EXPECT_EQ(fb.getIndex(42, 32), 3);
    EXPECT_EQ(fb.getIndex(37, 32), 13);
    // The centre stays 0 because only outlines are drawn, not filled discs.
    EXPECT_EQ(fb.getIndex(32, 32), 0);
}
