// Key state, the key-to-controller mapping, and the order in which listeners of the devices see events.
#include "qub/input/Keyboard.hpp"
#include "qub/input/Key.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qub::input::Controller;
using qub::input::ControllerButton;
using qub::input::ControllerEvent;
using qub::input::Key;
using qub::input::Keyboard;
using qub::input::KeyboardEvent;

namespace {

// This array is indexed by the button's integer value, so its order must follow ControllerButton,
// keeping the RIGTH spelling the expected lines use.
const char* buttonName(ControllerButton b) {
    static const char* names[] = {"UP", "DOWN", "LEFT", "RIGTH", "A", "B", "X", "Y", "SELECT", "START"};
    return names[static_cast<int>(b)];
}

// Four controllers and a keyboard wired as the engine wires them: the engine's listener first on every
// device, then a later listener (as the console adds) on the keyboard.
struct Devices {
    // Slots 1 to 4 are filled with one controller per player number.
    qub::input::Controllers controllers;
    // The keyboard is built over the controllers member, which is declared and so constructed
    // first.
    Keyboard keyboard{controllers};
    std::vector<std::string> log;
    // down and up set this before calling the keyboard. The controller listener then checks
    // whether that key is already recorded as down when the controller event fires.
    int lastKey = 0;

    Devices() {
        for (int p = 1; p <= 4; ++p) {
            controllers[p] = std::make_shared<Controller>(p);
            // Each line records the button state and the key state as they are at the moment the
            // controller event is sent.
            controllers[p]->listen([this](const ControllerEvent& e) {
                log.push_back("engine c" + std::to_string(e.controller->playerNum) +
                              (e.tag == ControllerEvent::Tag::BUTTON_DOWN ? " DOWN " : " UP ") + buttonName(e.button) +
                              (e.controller->isPressed(e.button) ? " pressed" : " released") +
                              (keyboard.isDown(lastKey) ? " key-down" : " key-up"));
            });
        }
        // The engine listener is registered before the console listener. Every expected log has
        // them in that order, so listeners run in registration order.
        keyboard.listen([this](const KeyboardEvent& e) { log.push_back("engine " + describe(e)); });
        keyboard.listen([this](const KeyboardEvent& e) { log.push_back("console " + describe(e)); });
    }

    static std::string describe(const KeyboardEvent& e) {
        static const char* tags[] = {"KEY_DOWN", "KEY_PRESS", "KEY_UP"};
        return std::string(tags[static_cast<int>(e.tag)]) + " " + std::to_string(e.code);
    }

    // The assignment inside the argument runs before keyDown, so lastKey already names the key
    // while its events are sent.
    void down(int key) { keyboard.keyDown(lastKey = key); }
    void up(int key) { keyboard.keyUp(lastKey = key); }
};

} // namespace

TEST(KeyboardTest, MappedKeysDeliverTheControllerEventFirst) {
    enum Op { DOWN, UP, PRESS };
    const struct {
        const char* name;
        std::vector<std::pair<Op, int>> ops;
        std::vector<std::string> expected;
    } cases[] = {
        {"enter down and up",
         {{DOWN, 13}, {UP, 13}},
         {"engine c1 DOWN START released key-down", "engine KEY_DOWN 13", "console KEY_DOWN 13",
          "engine c1 UP START pressed key-up", "engine KEY_UP 13", "console KEY_UP 13"}},
        {"held key repeats",
         {{DOWN, 90}, {DOWN, 90}, {DOWN, 90}, {UP, 90}},
         {"engine c1 DOWN A released key-down", "engine KEY_DOWN 90", "console KEY_DOWN 90", "engine KEY_DOWN 90",
          "console KEY_DOWN 90", "engine KEY_DOWN 90", "console KEY_DOWN 90", "engine c1 UP A pressed key-up",
          "engine KEY_UP 90", "console KEY_UP 90"}},
        {"up without down", {{UP, 88}}, {"engine KEY_UP 88", "console KEY_UP 88"}},
        {"unmapped key",
         {{DOWN, 70}, {UP, 70}},
         {"engine KEY_DOWN 70", "console KEY_DOWN 70", "engine KEY_UP 70", "console KEY_UP 70"}},
        {"character", {{PRESS, 96}}, {"engine KEY_PRESS 96", "console KEY_PRESS 96"}},
        {"left and right together",
         {{DOWN, 37}, {DOWN, 39}},
         {"engine c1 DOWN LEFT released key-down", "engine KEY_DOWN 37", "console KEY_DOWN 37",
          "engine c1 DOWN RIGTH released key-down", "engine KEY_DOWN 39", "console KEY_DOWN 39"}},
    };
    // Trace of "enter down and up": key 13 is player 1's START. The controller DOWN comes first
    // and already sees the key down but the button released, then both key listeners get KEY_DOWN.
    // On release, the button is still pressed while the key is already up. In "held key repeats",
    // only the first KEY_DOWN brings a controller DOWN.
    for (const auto& c : cases) {
        Devices d;
        for (const auto& [op, code] : c.ops) {
            if (op == DOWN)
                d.down(code);
            else if (op == UP)
                d.up(code);
            else
                d.keyboard.keyPress(code);
        }
        EXPECT_EQ(d.log, c.expected) << c.name;
    }
}

TEST(KeyboardTest, KeyStateAndDefaultMapping) {
    Devices d;
    EXPECT_FALSE(d.keyboard.isDown(90));
    d.down(90);
    EXPECT_TRUE(d.keyboard.isDown(90));
    EXPECT_TRUE(d.controllers[1]->isPressed(ControllerButton::A));
    d.up(90);
    EXPECT_FALSE(d.keyboard.isDown(90));
    d.keyboard.keyPress(96);
    // keyPress sends only KEY_PRESS and records no key state, so 96 is never down.
    EXPECT_FALSE(d.keyboard.isDown(96));

    d.down(Key::LEFT);
    d.down(Key::RIGHT);
    EXPECT_TRUE(d.controllers[1]->isPressed(ControllerButton::LEFT));
    EXPECT_TRUE(d.controllers[1]->isPressed(ControllerButton::RIGTH));
    // LEFT and RIGTH held together cancel to x = 0.
    EXPECT_EQ(d.controllers[1]->direction().x, 0);

    const struct {
        int key;
        ControllerButton button;
    } defaults[] = {
        {37, ControllerButton::LEFT},   {39, ControllerButton::RIGTH}, {38, ControllerButton::UP},
        {40, ControllerButton::DOWN},   {90, ControllerButton::A},     {88, ControllerButton::B},
        {65, ControllerButton::X},      {83, ControllerButton::Y},     {13, ControllerButton::START},
        {16, ControllerButton::SELECT},
    };
    // There are exactly ten defaults, all on player 1: the arrows, the four face buttons, START
    // and SELECT.
    EXPECT_EQ(d.keyboard.controllerMappings.size(), std::size(defaults));
    for (const auto& m : defaults)
        EXPECT_EQ(d.keyboard.controllerMappings.at(m.key), (qub::input::ControllerMapping{1, m.button})) << m.key;
}

TEST(KeyboardTest, LaterMapsReplaceEarlierMappings) {
    Devices d;
    // The outer list is indexed from player 1 upward, so the second entry maps key 37 to player
    // 2's LEFT. This takes the key away from player 1.
    d.keyboard.mapControllers({{}, {{ControllerButton::LEFT, 37}}});
    d.down(37);
    // Key 13 was not remapped, so it still presses START on player 1.
    d.down(13);
    EXPECT_TRUE(d.controllers[2]->isPressed(ControllerButton::LEFT));
    EXPECT_FALSE(d.controllers[1]->isPressed(ControllerButton::LEFT));
    EXPECT_TRUE(d.controllers[1]->isPressed(ControllerButton::START));

    // Two buttons on one key code: the later button in case order keeps it.
    d.keyboard.mapControllers({{{ControllerButton::START, 50}, {ControllerButton::UP, 50}}});
    EXPECT_EQ(d.keyboard.controllerMappings.at(50), (qub::input::ControllerMapping{1, ControllerButton::START}));
}

TEST(KeyboardTest, MappingWithoutControllerStillEmitsTheKeyEvent) {
    Devices d;
    // A fifth map names a player the engine has no controller for.
    d.keyboard.mapControllers({{}, {}, {}, {}, {{ControllerButton::A, 75}}});
    d.down(75);
    d.up(75);
    EXPECT_EQ(d.log, (std::vector<std::string>{"engine KEY_DOWN 75", "console KEY_DOWN 75", "engine KEY_UP 75",
                                               "console KEY_UP 75"}));
    EXPECT_FALSE(d.keyboard.isDown(75));

    // A keyboard built on a lookup that finds nothing behaves the same.
    Keyboard alone([](int) -> Controller* { return nullptr; });
    int events = 0;
    alone.listen([&](const KeyboardEvent&) { ++events; });
    alone.keyDown(13);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(alone.isDown(13));
    // An empty lookup function also leaves key state working.
    Keyboard noLookup{Keyboard::ControllerLookup{}};
    noLookup.keyDown(13);
    EXPECT_TRUE(noLookup.isDown(13));
}

TEST(KeyTest, CodesFollowThePlatformNumbering) {
    const struct {
        int code, expected;
    } cases[] = {
        {Key::BACKSPACE, 8},
        {Key::ENTER, 13},
        {Key::SHIFT, 16},
        {Key::ESCAPE, 27},
        {Key::LEFT, 37},
        {Key::UP, 38},
        {Key::RIGHT, 39},
        {Key::DOWN, 40},
        {Key::A, 65},
        {Key::Z, 90},
        {Key::F1, 112},
        {Key::F24, 135},
        {Key::NUMBER_0, 48},
        {Key::NUMBER_9, 57},
        {Key::NUMPAD_0, 96},
        {Key::NUMPAD_9, 105},
        {Key::NUMPAD_ENTER, 108},
        {Key::QWERTY_TILDE, 192},
        {Key::INTL_BACKSLASH, 226},
        {Key::PAUSE_BREAK, 19},
        {Key::MOUSE_LEFT, 0},
        {Key::MOUSE_FORWARD, 4},
        {Key::NUMPAD_DIV, 111},
        {Key::SCROLL_LOCK, 145},
    };
    // Each Key constant is compared with its platform code, including the mouse codes 0 and 4.
    for (const auto& c : cases) EXPECT_EQ(c.code, c.expected);
}
