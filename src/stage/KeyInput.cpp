// The scancode table follows the Windows virtual-key numbering of a US keyboard, which is what the engine's key
// constants use; the numeric keypad's Enter is 108.
#include "stage/KeyInput.hpp"

#include "qub/Utf.hpp"
#include "stage/Event.hpp"

namespace stage {

// Letters, digits 1 to 9, F-keys and keypad digits each form one run of SDL scancodes, so they map
// by offset: C is two past A and gives 65 + 2 = 67, F3 gives 112 + 2 = 114. The digit 0 and keypad
// 0 lie outside the runs tested here and get their own cases.
int KeyInput::keyCode(SDL_Scancode sc) noexcept {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 65 + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 49 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
    // F13 starts at 124, which is where F1 to F12 leave off (112 + 12).
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return 124 + (sc - SDL_SCANCODE_F13);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_0:
        return 48;
    case SDL_SCANCODE_RETURN:
        return 13;
    case SDL_SCANCODE_ESCAPE:
        return 27;
    case SDL_SCANCODE_BACKSPACE:
        return 8;
    case SDL_SCANCODE_TAB:
        return 9;
    case SDL_SCANCODE_SPACE:
        return 32;
    case SDL_SCANCODE_MINUS:
        return 189;
    case SDL_SCANCODE_EQUALS:
        return 187;
    case SDL_SCANCODE_LEFTBRACKET:
        return 219;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 221;
    case SDL_SCANCODE_BACKSLASH:
        return 220;
    // The non-US hash key shares the backslash's code 220, so the engine cannot tell the two
    // physical keys apart.
    case SDL_SCANCODE_NONUSHASH:
        return 220;
    case SDL_SCANCODE_SEMICOLON:
        return 186;
    case SDL_SCANCODE_APOSTROPHE:
        return 222;
    case SDL_SCANCODE_GRAVE:
        return 192;
    case SDL_SCANCODE_COMMA:
        return 188;
    case SDL_SCANCODE_PERIOD:
        return 190;
    case SDL_SCANCODE_SLASH:
        return 191;
    case SDL_SCANCODE_NONUSBACKSLASH:
        return 226;
    case SDL_SCANCODE_CAPSLOCK:
        return 20;
    case SDL_SCANCODE_PRINTSCREEN:
        return 44;
    case SDL_SCANCODE_SCROLLLOCK:
        return 145;
    case SDL_SCANCODE_PAUSE:
        return 19;
    case SDL_SCANCODE_INSERT:
        return 45;
    case SDL_SCANCODE_HOME:
        return 36;
    case SDL_SCANCODE_PAGEUP:
        return 33;
    case SDL_SCANCODE_DELETE:
        return 46;
    case SDL_SCANCODE_END:
        return 35;
    case SDL_SCANCODE_PAGEDOWN:
        return 34;
    case SDL_SCANCODE_RIGHT:
        return 39;
    case SDL_SCANCODE_LEFT:
        return 37;
    case SDL_SCANCODE_DOWN:
        return 40;
    case SDL_SCANCODE_UP:
        return 38;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return 144;
    case SDL_SCANCODE_KP_DIVIDE:
        return 111;
    case SDL_SCANCODE_KP_MULTIPLY:
        return 106;
    case SDL_SCANCODE_KP_MINUS:
        return 109;
    case SDL_SCANCODE_KP_PLUS:
        return 107;
    case SDL_SCANCODE_KP_ENTER:
        return 108;
    case SDL_SCANCODE_KP_0:
        return 96;
    case SDL_SCANCODE_KP_PERIOD:
        return 110;
    case SDL_SCANCODE_APPLICATION:
        return 93;
    // Left and right Ctrl, Shift and Alt share one code each, while the two GUI keys keep 91 and
    // 92 apart.
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return 17;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return 16;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return 18;
    case SDL_SCANCODE_LGUI:
        return 91;
    case SDL_SCANCODE_RGUI:
        return 92;
    // Every other scancode gives 0, which handle takes as a key to drop on both press and release.
    default:
        return 0;
    }
}

// A result of 0 means the key-down goes out at once with character 0; std::nullopt means the
// key-down waits for the text event.
std::optional<int> KeyInput::charCode(const SDL_Keysym& key) noexcept {
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    // Tested before anything else, so Ctrl+A gives 0 although its symbol is a letter.
    if ((key.mod & (KMOD_CTRL | KMOD_ALT)) != 0) return 0;
    switch (key.scancode) {
    // Delete is answered here because its symbol lies outside 32 to 126 and would otherwise fall
    // to std::nullopt and leave the key-down waiting for text.
    case SDL_SCANCODE_DELETE:
        return 0;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return 13;
    case SDL_SCANCODE_BACKSPACE:
        return 8;
    case SDL_SCANCODE_TAB:
        return 9;
    case SDL_SCANCODE_ESCAPE:
        return 27;
    case SDL_SCANCODE_GRAVE:
        // With Shift it falls through; as a non-letter with Shift it then gets std::nullopt, and
        // the text event supplies the character.
        if (!shift) return 96;
        break;
    default:
        break;
    }
    // The keypad types only with Num Lock on, and then its text event tells the character.
    if (key.scancode >= SDL_SCANCODE_KP_DIVIDE && key.scancode <= SDL_SCANCODE_KP_PERIOD) return std::nullopt;
    // sym is what the layout puts on the key; scancode is the physical key.
    const SDL_Keycode sym = key.sym;
    // Symbols with the scancode bit set name keys that type nothing (arrows, F-keys, modifiers).
    if ((sym & SDLK_SCANCODE_MASK) != 0 || sym == SDLK_UNKNOWN) return 0;
    if (sym >= 'a' && sym <= 'z') {
        // Uppercase when exactly one of Shift and Caps Lock is on: 'q' with Shift alone gives 'q'
        // - 'a' + 'A' = 'Q', and with both on it stays 'q'.
        const bool upper = shift != ((key.mod & KMOD_CAPS) != 0);
        return upper ? sym - 'a' + 'A' : sym;
    }
    // Shifted non-letters such as '1' depend on the layout, and symbols above 126 are not ASCII,
    // so both defer to the text event.
    if (sym >= 32 && sym <= 126 && !shift) return sym;
    return std::nullopt;
}

bool KeyInput::handle(const SDL_Event& event, EventDispatcher& target) {
    if (event.type == SDL_TEXTINPUT) {
        if (_pending) {
            // Only the first UTF-16 unit becomes the character; empty text gives 0.
            const std::u16string text = qub::toUtf16(event.text.text);
            const int code = *_pending;
            // Cleared before dispatching, so a listener that feeds events back in does not see the
            // same key-down still waiting.
            _pending.reset();
            target.dispatchEvent(Event::key(Event::KEY_DOWN, code, text.empty() ? 0 : int(text[0])));
        }
        // Else the text belongs to a key-down already delivered with its character, or to no key at all.
        _expectText = false;
        return true;
    }
    // Any non-text event first releases a waiting key-down with character 0, so a key-down never
    // waits past the event after it, and key events keep their order.
    flush(target);
    _expectText = false;
    if (event.type == SDL_KEYDOWN) {
        const int code = keyCode(event.key.keysym.scancode);
        // Unnumbered keys are consumed without any event, and their release is consumed the same
        // way.
        if (code == 0) return true;
        const std::optional<int> ch = charCode(event.key.keysym);
        if (ch) {
            target.dispatchEvent(Event::key(Event::KEY_DOWN, code, *ch));
            _expectText = *ch >= 32;
        } else {
            // The flush above has just emptied _pending, so at most one key-down waits at a time.
            _pending = code;
        }
        return true;
    }
    if (event.type == SDL_KEYUP) {
        const int code = keyCode(event.key.keysym.scancode);
        if (code != 0) target.dispatchEvent(Event::key(Event::KEY_UP, code, 0));
        return true;
    }
    // Quit, window and mouse events go back to the caller's own switch.
    return false;
}

// pumpEvents calls this once the queue is drained, so a key-down whose text never came still goes
// out in the same pump.
void KeyInput::flush(EventDispatcher& target) {
    if (!_pending) return;
    const int code = *_pending;
    _pending.reset();
    target.dispatchEvent(Event::key(Event::KEY_DOWN, code, 0));
}

} // namespace stage
