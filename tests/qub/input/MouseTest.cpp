// The mouse wraps its stored position into the frame and emits button events with the position as given.
#include "qub/input/Mouse.hpp"

#include "qub/Error.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using qub::input::Mouse;
using qub::input::MouseButton;
using qub::input::MouseEvent;

namespace {
// Only the width and height matter here; the one-colour palette fills the constructor.
std::unique_ptr<qub::display::FrameBuffer> frame(int w, int h) {
    return std::make_unique<qub::display::FrameBuffer>(w, h, qub::Palette({0x000000}));
}
} // namespace

TEST(MouseTest, MoveToWrapsIntoTheFrame) {
    const auto fb = frame(256, 320);
    const struct {
        int x, y, ex, ey;
    } cases[] = {
        {-1, 320, 255, 0}, {-256, -640, 0, 0}, {600, 700, 88, 60}, {10, 20, 10, 20}, {INT32_MIN, INT32_MAX, 0, 127},
    };
    // Worked: x wraps modulo 256 and y modulo 320 into a non-negative range. So 600 → 88, 700 → 60
    // and −1 → 255, and INT32_MAX → 127 because 320 × 6710886 = 2147483520.
    for (const auto& c : cases) {
        Mouse mouse([&] { return fb.get(); });
        mouse.moveTo(c.x, c.y);
        EXPECT_EQ(mouse.x, c.ex) << c.x;
        EXPECT_EQ(mouse.y, c.ey) << c.y;
    }
}

TEST(MouseTest, ButtonsEmitUnwrappedAndKeepThePosition) {
    const auto fb = frame(256, 320);
    Mouse mouse([&] { return fb.get(); });
    std::vector<MouseEvent> events;
    mouse.listen([&](const MouseEvent& e) { events.push_back(e); });
    mouse.moveTo(5, 6);
    // The button coordinates lie outside the frame. They reach the event unwrapped and leave the
    // stored 5, 6 in place.
    mouse.push(MouseButton::LEFT, 300, -5);
    // After this, release still emits and moveTo still stores a position, as the expectations
    // require.
    mouse.enabled = false;
    mouse.release(MouseButton::MIDDLE, 1, 2);
    mouse.moveTo(7, 8);
    EXPECT_EQ(events, (std::vector<MouseEvent>{MouseEvent::DOWN(MouseButton::LEFT, 300, -5),
                                               MouseEvent::UP(MouseButton::MIDDLE, 1, 2)}));
    EXPECT_EQ(mouse.x, 7);
    EXPECT_EQ(mouse.y, 8);
}

TEST(MouseTest, EmptyFrameFailsAndMissingFrameIsIgnored) {
    // With no frame, moveTo stores nothing and the position stays at its initial 0, 0.
    Mouse before([] { return nullptr; });
    before.moveTo(10, 10);
    EXPECT_EQ(before.x, 0);
    EXPECT_EQ(before.y, 0);

    const auto noWidth = frame(0, 320);
    Mouse a([&] { return noWidth.get(); });
    // A zero width fails before anything is stored.
    EXPECT_THROW(a.moveTo(3, 4), qub::Error);
    EXPECT_EQ(a.x, 0);

    const auto noHeight = frame(256, 0);
    Mouse b([&] { return noHeight.get(); });
    EXPECT_EQ(qubtest::errorOf([&] { b.moveTo(3, 4); }), "Mod by 0 Error.");
    EXPECT_EQ(b.x, 3); // x is stored before the height fails
    EXPECT_EQ(b.y, 0);
}
