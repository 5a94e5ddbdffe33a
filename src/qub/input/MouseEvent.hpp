// What the mouse emits: a button going down or up at a position in frame-buffer pixels (not wrapped).
#pragma once

#include "qub/input/MouseButton.hpp"

namespace qub::input {

struct MouseEvent {
    enum class Tag { DOWN, UP };

    Tag tag = Tag::DOWN;
    MouseButton button = MouseButton::LEFT;
    int x = 0;
    int y = 0;

    [[nodiscard]] static constexpr MouseEvent DOWN(MouseButton button, int x, int y) {
        return {Tag::DOWN, button, x, y};
    }
    [[nodiscard]] static constexpr MouseEvent UP(MouseButton button, int x, int y) { return {Tag::UP, button, x, y}; }

    friend constexpr bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

} // namespace qub::input
