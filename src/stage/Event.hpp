// One event record for everything the stage dispatches: frame ticks, keys, the pointer, resizes, sound completion.
#pragma once

#include <cstdint>
#include <string>

namespace stage {

struct Event {
    // Event types the layer dispatches.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* FULL_SCREEN = "fullScreen";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    std::string type;
    bool bubbles = false;
    bool cancelable = false;
    // Keyboard events: the key code in the engine's numbering and the character produced (0 when none).
    std::int32_t keyCode = 0;
    std::int32_t charCode = 0;
    // Pointer events: window coordinates in drawable pixels.
    double stageX = 0.0;
    double stageY = 0.0;

    [[nodiscard]] static Event key(const char* type, std::int32_t keyCode, std::int32_t charCode) {
        Event e{type};
        e.keyCode = keyCode;
        e.charCode = charCode;
        return e;
    }
    [[nodiscard]] static Event mouse(const char* type, double x, double y) {
        Event e{type};
        e.stageX = x;
        e.stageY = y;
        return e;
    }
};

} // namespace stage
