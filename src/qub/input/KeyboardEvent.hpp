// What the keyboard emits: a key going down or up with its key code, or a produced character.
#pragma once

namespace qub::input {

struct KeyboardEvent {
    enum class Tag { KEY_DOWN, KEY_PRESS, KEY_UP };

    Tag tag = Tag::KEY_DOWN;
    // The key code (KEY_DOWN, KEY_UP) or the character code (KEY_PRESS).
    int code = 0;

    [[nodiscard]] static constexpr KeyboardEvent KEY_DOWN(int keyCode) { return {Tag::KEY_DOWN, keyCode}; }
    [[nodiscard]] static constexpr KeyboardEvent KEY_PRESS(int charCode) { return {Tag::KEY_PRESS, charCode}; }
    [[nodiscard]] static constexpr KeyboardEvent KEY_UP(int keyCode) { return {Tag::KEY_UP, keyCode}; }

    friend constexpr bool operator==(const KeyboardEvent&, const KeyboardEvent&) = default;
};

} // namespace qub::input
