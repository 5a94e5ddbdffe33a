// The screen shake: random offsets right and down that die away with the cube of the time left, two
// random numbers per update while it runs, and offsets of 0 at its end.
#include "ecs/systems/ShakeSystem.hpp"
#include "qub/Palette.hpp"
#include "qub/Random.hpp"
#include "qub/display/FrameBuffer.hpp"

#include <gtest/gtest.h>

#include <memory>

using ecs::systems::ShakeSystem;

namespace {

std::shared_ptr<qub::display::FrameBuffer> frameBuffer() {
    return std::make_shared<qub::display::FrameBuffer>(256, 320, qub::Palette({0, 0xFFFFFF}));
}

} // namespace

TEST(ShakeSystem, OffsetsDieAwayWithTheCubeOfTheTimeLeft) {
    // 1/64 s steps keep the time exact. Each row: the update number (from 1) and the greatest offset allowed.
    struct Row {
        int update;
        int maxOffset;
    };
    const Row rows[] = {{1, 9}, {2, 9}, {65, 1}, {96, 0}, {129, 0}};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        qub::seedRandom(seed);
        const auto fb = frameBuffer();
        ShakeSystem shake(fb);
        shake.shake(10, 2);
        int update = 0;
        for (const auto& row : rows) {
            while (update < row.update) {
                ++update;
                shake.update(1.0 / 64);
            }
            EXPECT_GE(fb->scrollX, 0);
            EXPECT_GE(fb->scrollY, 0);
            EXPECT_LE(fb->scrollX, row.maxOffset) << "update " << row.update << " seed " << seed;
            EXPECT_LE(fb->scrollY, row.maxOffset) << "update " << row.update << " seed " << seed;
        }
        // The update that found time at 2 s (number 129) set the offsets to 0 and ended the shake.
        EXPECT_FALSE(shake.shaking);
        EXPECT_EQ(fb->scrollX, 0);
        EXPECT_EQ(fb->scrollY, 0);
    }
}

TEST(ShakeSystem, DrawsTwoNumbersPerUpdateXFirst) {
    qub::seedRandom(99);
    const double r1 = qub::random();
    const double r2 = qub::random();
    const double next = qub::random();

    qub::seedRandom(99);
    const auto fb = frameBuffer();
    ShakeSystem shake(fb);
    // Idle: nothing is drawn and the offsets stay.
    fb->scrollX = 3;
    shake.update(0.1);
    EXPECT_EQ(fb->scrollX, 3);
    shake.shake(1000, 5);
    shake.update(0.1);
    EXPECT_EQ(fb->scrollX, static_cast<int>(1000 * r1));
    EXPECT_EQ(fb->scrollY, static_cast<int>(r2 * 1000));
    EXPECT_EQ(qub::random(), next);
}

TEST(ShakeSystem, ANewShakeReplacesTheRunningOne) {
    const auto fb = frameBuffer();
    ShakeSystem shake(fb);
    shake.shake(10, 2);
    for (int i = 0; i < 10; ++i) shake.update(0.1);
    shake.shake(20, 5);
    EXPECT_EQ(shake.amp, 20);
    EXPECT_EQ(shake.totalTime, 5);
    EXPECT_EQ(shake.time, 0);
    EXPECT_TRUE(shake.shaking);

    // A shake of no length ends in its first update with the offsets at 0.
    shake.shake(10, 0);
    fb->scrollX = fb->scrollY = 5;
    shake.update(0.1);
    EXPECT_FALSE(shake.shaking);
    EXPECT_EQ(fb->scrollX, 0);
    EXPECT_EQ(fb->scrollY, 0);
}
