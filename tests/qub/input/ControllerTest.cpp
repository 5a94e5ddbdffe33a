// Controller buttons emit only on a change of state, and before the state changes.
#include "qub/input/Controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qub::input::Controller;
using qub::input::ControllerButton;
using qub::input::ControllerEvent;

namespace {
// Logs each event with the button's state as the listener sees it.
struct Logged {
    // Player number 2 puts "p2" on every logged line, which shows the event carries the controller
    // that sent it.
    Controller controller{2};
    std::vector<std::string> log;
    Logged() {
        controller.listen([this](const ControllerEvent& e) {
            // This array is indexed by the tag's integer value, so its order must match the
            // declaration order of ControllerEvent::Tag, or the log shows the wrong names.
            static const char* tags[] = {"DOWN", "UP", "CONNECTED", "DISCONNECTED"};
            std::string line =
                std::string(tags[static_cast<int>(e.tag)]) + " p" + std::to_string(e.controller->playerNum);
            if (e.tag == ControllerEvent::Tag::BUTTON_DOWN || e.tag == ControllerEvent::Tag::BUTTON_UP)
                line += " b" + std::to_string(static_cast<int>(e.button)) +
                        (e.controller->isPressed(e.button) ? " pressed" : " released");
            log.push_back(line);
        });
    }
};
} // namespace

TEST(ControllerTest, EmitsOnlyOnChangeAndBeforeRecording) {
    using B = ControllerButton;
    // Both push/release and buttonState(…, true/false) are run through the same cases. This shows
    // that each path skips a repeat and emits before it records.
    enum Op { PUSH, RELEASE, STATE_ON, STATE_OFF, CONNECT, DISCONNECT };
    const struct {
        const char* name;
        std::vector<std::pair<Op, B>> ops;
        std::vector<std::string> expected;
        // This is checked after all ops, so a case that skipped repeats must still leave A in the
        // right final state. For example, "push twice, release twice" ends with A released.
        bool aPressedAfter;
    } cases[] = {
        {"push twice, release twice",
         {{PUSH, B::A}, {PUSH, B::A}, {RELEASE, B::A}, {RELEASE, B::A}},
         {"DOWN p2 b4 released", "UP p2 b4 pressed"},
         false},
        {"release never pressed", {{RELEASE, B::B}}, {}, false},
        {"push stays", {{PUSH, B::A}}, {"DOWN p2 b4 released"}, true},
        {"buttonState",
         {{STATE_ON, B::B}, {STATE_ON, B::B}, {STATE_OFF, B::B}, {STATE_OFF, B::B}},
         {"DOWN p2 b5 released", "UP p2 b5 pressed"},
         false},
        {"connection events change nothing",
         {{PUSH, B::A}, {CONNECT, B::A}, {DISCONNECT, B::A}},
         {"DOWN p2 b4 released", "CONNECTED p2", "DISCONNECTED p2"},
         true},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh controller and log, so no pressed button or earlier event carries
        // over into the next case.
        Logged l;
        for (const auto& [op, button] : c.ops) {
            switch (op) {
            case PUSH:
                l.controller.push(button);
                break;
            case RELEASE:
                l.controller.release(button);
                break;
            case STATE_ON:
                l.controller.buttonState(button, true);
                break;
            case STATE_OFF:
                l.controller.buttonState(button, false);
                break;
            case CONNECT:
                l.controller.connect();
                break;
            case DISCONNECT:
                l.controller.disconnect();
                break;
            }
        }
        EXPECT_EQ(l.log, c.expected) << c.name;
        EXPECT_EQ(l.controller.isPressed(B::A), c.aPressedAfter) << c.name;
    }
}

TEST(ControllerTest, DirectionFromTheFourArrows) {
    using B = ControllerButton;
    const struct {
        std::vector<B> pressed;
        int x, y;
    } cases[] = {
        {{}, 0, 0},         {{B::LEFT, B::RIGTH}, 0, 0},        {{B::UP}, 0, -1},         {{B::RIGTH, B::DOWN}, 1, 1},
        {{B::LEFT}, -1, 0}, {{B::UP, B::DOWN, B::LEFT}, -1, 0}, {{B::A, B::START}, 0, 0},
    };
    // Each row presses its buttons on a new controller. x is RIGTH minus LEFT and y is DOWN minus
    // UP. So UP alone gives (0, −1), UP with DOWN cancels to 0, and A and START leave (0, 0).
    for (const auto& c : cases) {
        Controller controller(1);
        for (B b : c.pressed) controller.push(b);
        EXPECT_EQ(controller.direction(), (Controller::Direction{c.x, c.y})) << c.pressed.size();
        // get_direction must give the same result as direction in every row.
        EXPECT_EQ(controller.get_direction(), controller.direction());
    }
}

TEST(ControllerTest, ButtonsOutsideTheTenAreIgnored) {
    Controller controller(1);
    int events = 0;
    controller.listen([&](const ControllerEvent&) { ++events; });
    // The value 10 lies outside the ten buttons. The test expects push and buttonState to neither
    // record nor emit for it.
    const auto bogus = static_cast<ControllerButton>(10);
    controller.push(bogus);
    controller.buttonState(bogus, true);
    EXPECT_FALSE(controller.isPressed(bogus));
    EXPECT_EQ(events, 0);
    // This also checks that the ignored value did not set any real button.
    for (ControllerButton b : qub::input::CONTROLLER_BUTTONS) EXPECT_FALSE(controller.isPressed(b));
}
