// SDL key and text events become one key-down with its character per press, whatever the layout.
#include "stage/KeyInput.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace stage {
namespace {

// The event is zeroed, so fields not set here are 0. scancode is the physical key; sym is what the
// layout makes of it.
SDL_Event keyEvent(Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}
SDL_Event down(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    return keyEvent(SDL_KEYDOWN, sc, sym, mod, repeat);
}
SDL_Event up(SDL_Scancode sc, SDL_Keycode sym) { return keyEvent(SDL_KEYUP, sc, sym); }
SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // At most size-1 bytes are copied, so the zeroed last byte always ends the string.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}
// A non-key event. The cases use it to show that a key-down still waiting for its text is decided
// before anything else is handled.
SDL_Event motion() {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    return e;
}

// Logs each key event as "down|up keyCode charCode" in arrival order. Any other event type is not
// recorded.
struct Recorder : EventDispatcher {
    Recorder() {
        for (const char* t : {Event::KEY_DOWN, Event::KEY_UP}) {
            addEventListener(t, [this](const Event& e) {
                log.push_back(std::string(e.type == Event::KEY_DOWN ? "down " : "up ") + std::to_string(e.keyCode) +
                              " " + std::to_string(e.charCode));
            });
        }
    }
    std::vector<std::string> log;
};

TEST(KeyInputTest, CharactersFromKeysAndTheirText) {
    // Unicode code points used as layout keycodes: 0x430 is 1072, which is the charCode expected
    // for the Cyrillic case.
    const SDL_Keycode ru_a = 0x430, ru_yo = 0x451;
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    } cases[] = {
        {"letter, its text swallowed",
         {down(SDL_SCANCODE_A, 'a'), text("a"), up(SDL_SCANCODE_A, 'a')},
         {"down 65 97", "up 65 0"}},
        {"shift letter", {down(SDL_SCANCODE_A, 'a', KMOD_LSHIFT), text("A")}, {"down 65 65"}},
        {"caps lock letter", {down(SDL_SCANCODE_A, 'a', KMOD_CAPS)}, {"down 65 65"}},
        {"caps lock and shift", {down(SDL_SCANCODE_A, 'a', KMOD_CAPS | KMOD_RSHIFT)}, {"down 65 97"}},
        {"backquote on any layout", {down(SDL_SCANCODE_GRAVE, ru_yo), text("ё")}, {"down 192 96"}},
        {"shifted digit takes its text", {down(SDL_SCANCODE_1, '1', KMOD_LSHIFT), text("!")}, {"down 49 33"}},
        {"shifted backquote", {down(SDL_SCANCODE_GRAVE, '`', KMOD_LSHIFT), text("~")}, {"down 192 126"}},
        {"cyrillic letter", {down(SDL_SCANCODE_F, ru_a), text("а")}, {"down 70 1072"}},
        {"text without key-down is dropped", {text("x"), motion()}, {}},
        {"shifted key without text", {down(SDL_SCANCODE_1, '1', KMOD_LSHIFT), motion()}, {"down 49 0"}},
        {"delete", {down(SDL_SCANCODE_DELETE, SDLK_DELETE)}, {"down 46 0"}},
        {"ctrl and alt",
         {down(SDL_SCANCODE_C, 'c', KMOD_LCTRL), down(SDL_SCANCODE_X, 'x', KMOD_RALT)},
         {"down 67 0", "down 88 0"}},
        {"enter and keypad enter",
         {down(SDL_SCANCODE_RETURN, SDLK_RETURN), down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)},
         {"down 13 13", "down 108 13"}},
        {"function and arrow keys",
         {down(SDL_SCANCODE_F1, SDLK_F1), down(SDL_SCANCODE_LEFT, SDLK_LEFT)},
         {"down 112 0", "down 37 0"}},
        {"keypad with num lock", {down(SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM), text("5")}, {"down 101 53"}},
        {"keypad without num lock",
         {down(SDL_SCANCODE_KP_5, SDLK_KP_5), up(SDL_SCANCODE_KP_5, SDLK_KP_5)},
         {"down 101 0", "up 101 0"}},
        {"auto-repeat",
         {down(SDL_SCANCODE_Z, 'z'), text("z"), down(SDL_SCANCODE_Z, 'z', 0, 1), text("z")},
         {"down 90 122", "down 90 122"}},
        {"repeated shifted key",
         {down(SDL_SCANCODE_2, '2', KMOD_LSHIFT), text("@"), down(SDL_SCANCODE_2, '2', KMOD_LSHIFT, 1), text("@")},
         {"down 50 64", "down 50 64"}},
        {"space", {down(SDL_SCANCODE_SPACE, ' '), text(" ")}, {"down 32 32"}},
        {"unnumbered key",
         {down(SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY), up(SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY)},
         {}},
    };
    // A fresh KeyInput and Recorder per case keeps a pending key from one case out of the next.
    // flush emits whatever key-down is still waiting for text.
    for (const auto& c : cases) {
        KeyInput keys;
        Recorder r;
        for (const SDL_Event& e : c.events) keys.handle(e, r);
        keys.flush(r);
        EXPECT_EQ(r.log, c.expected) << c.name;
    }
}

TEST(KeyInputTest, PendingKeyWaitsForTheEndOfTheQueue) {
    KeyInput keys;
    Recorder r;
    // A shifted digit's character is only known from a text event that may follow, so handle holds
    // the key-down back instead of dispatching it.
    keys.handle(down(SDL_SCANCODE_1, '1', KMOD_LSHIFT), r);
    EXPECT_TRUE(r.log.empty());
    keys.flush(r);
    keys.flush(r);
    // The first flush emits the held key with charCode 0; the second has nothing left to emit.
    EXPECT_EQ(r.log, (std::vector<std::string>{"down 49 0"}));
    EXPECT_FALSE(keys.handle(motion(), r));
}

TEST(KeyInputTest, KeyCodesOfThePhysicalKeys) {
    // keyCode depends only on the physical key and follows contiguous runs: A..Z gives 65..90,
    // F12..F24 gives 123..135, keypad 0..9 gives 96..105. An unknown scancode gives 0.
    const std::pair<SDL_Scancode, int> table[] = {
        {SDL_SCANCODE_A, 65},           {SDL_SCANCODE_Z, 90},
        {SDL_SCANCODE_0, 48},           {SDL_SCANCODE_9, 57},
        {SDL_SCANCODE_F12, 123},        {SDL_SCANCODE_F24, 135},
        {SDL_SCANCODE_KP_0, 96},        {SDL_SCANCODE_KP_9, 105},
        {SDL_SCANCODE_GRAVE, 192},      {SDL_SCANCODE_MINUS, 189},
        {SDL_SCANCODE_EQUALS, 187},     {SDL_SCANCODE_SEMICOLON, 186},
        {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_NONUSBACKSLASH, 226},
        {SDL_SCANCODE_RSHIFT, 16},      {SDL_SCANCODE_RCTRL, 17},
        {SDL_SCANCODE_LALT, 18},        {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_KP_PERIOD, 110},  {SDL_SCANCODE_KP_DIVIDE, 111},
        {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& [sc, code] : table) EXPECT_EQ(KeyInput::keyCode(sc), code) << SDL_GetScancodeName(sc);
}

} // namespace
} // namespace stage
