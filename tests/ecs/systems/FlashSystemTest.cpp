// The background flash: the bright index for the first half of each flash, index 1 for the second, one
// extra update per flash at the clamp, and index 1 left behind.
#include "ecs/systems/FlashSystem.hpp"
#include "support/PlainScene.hpp"
#include "support/ShippedRom.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using ecs::systems::FlashSystem;

namespace {

// The clear colour of each update until the system is idle: one letter per update, 'B' for the bright
// index asked for, '1' for index 1, '?' for anything else.
std::string run(FlashSystem& flash, int brightColor, double dt) {
    std::string shown;
    for (int guard = 0; flash.flashes >= 1 && guard < 10000; ++guard) {
        flash.update(dt);
        const int c = flash.scene->clearColorIndex.value_or(-1);
        shown += c == brightColor ? 'B' : c == 1 ? '1' : '?';
    }
    return shown;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

} // namespace

TEST(FlashSystem, FlashesBrightThenDarkAndCountsEachOffAtTheClamp) {
    const auto booted = qubtest::bootShipped();
    // 1/64 s steps and flash times in 64ths keep every sum exact.
    const double dt = 1.0 / 64;
    // One flash of 1/8 s halves: 9 updates up to and including time 1/8, 7 more up to 1/4, one at the clamp.
    const std::string oneEighth = std::string(9, 'B') + std::string(8, '1');
    struct Case {
        const char* what;
        std::function<void(FlashSystem&)> start;
        int bright;
        std::string shown;
    };
    const Case cases[] = {
        {"one flash", [](FlashSystem& f) { f.flash(1, 0.125, 14); }, 14, oneEighth},
        {"ten flashes in the default colour", [](FlashSystem& f) { f.flash(10, 0.125); }, 13, repeat(oneEighth, 10)},
        {"flashes of no length show only index 1, one update each", [](FlashSystem& f) { f.flash(3, 0); }, 13, "111"},
        {"a flash asked for during another continues from its time",
         [dt](FlashSystem& f) {
             f.flash(1, 0.125, 14);
             for (int i = 0; i < 12; ++i) f.update(dt);
             // time is now 12/64, beyond the new flash's length of 1/8: clamped, then counted off.
             f.flash(1, 0.0625, 14);
         },
         14, "11"},
    };
    for (const auto& c : cases) {
        qubtest::PlainScene scene(*booted.qub);
        FlashSystem flash(scene);
        c.start(flash);
        EXPECT_EQ(run(flash, c.bright, dt), c.shown) << c.what;
        EXPECT_EQ(flash.time, 0) << c.what;
        // Idle: index 1 stays, and further updates touch nothing.
        EXPECT_EQ(scene.clearColorIndex, 1) << c.what;
        scene.clearColorIndex = 7;
        flash.update(dt);
        EXPECT_EQ(scene.clearColorIndex, 7) << c.what;
    }
}

TEST(FlashSystem, ImpactFlashAtSixtyFramesASecond) {
    const auto booted = qubtest::bootShipped();
    qubtest::PlainScene scene(*booted.qub);
    FlashSystem flash(scene);
    flash.flash(1, 0.05, 14);
    const std::string shown = run(flash, 14, 1.0 / 60);
    // Bright while time <= 0.05: three or four updates, depending on how 3/60 rounds; then index 1.
    const auto bright = shown.find_first_not_of('B');
    ASSERT_NE(bright, std::string::npos);
    EXPECT_TRUE(bright == 3 || bright == 4) << shown;
    EXPECT_EQ(shown.find_first_not_of('1', bright), std::string::npos) << shown;
    EXPECT_GE(shown.size(), 7u) << shown;
    EXPECT_LE(shown.size(), 8u) << shown;
}
