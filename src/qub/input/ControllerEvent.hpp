// What a controller emits: a button going down or up, or a connection change.
#pragma once

#include "qub/input/ControllerButton.hpp"

namespace qub::input {

class Controller;

// The controller is the emitting one itself (never null in an emitted event); listeners tell players apart
// by its playerNum. The button means nothing for CONNECTED and DISCONNECTED.
struct ControllerEvent {
    enum class Tag { BUTTON_DOWN, BUTTON_UP, CONNECTED, DISCONNECTED };

    Tag tag = Tag::CONNECTED;
    Controller* controller = nullptr;
    ControllerButton button = ControllerButton::UP;

    [[nodiscard]] static constexpr ControllerEvent BUTTON_DOWN(Controller& controller, ControllerButton button) {
        return {Tag::BUTTON_DOWN, &controller, button};
    }
    [[nodiscard]] static constexpr ControllerEvent BUTTON_UP(Controller& controller, ControllerButton button) {
        return {Tag::BUTTON_UP, &controller, button};
    }
    [[nodiscard]] static constexpr ControllerEvent CONNECTED(Controller& controller) {
        return {Tag::CONNECTED, &controller, ControllerButton::UP};
    }
    [[nodiscard]] static constexpr ControllerEvent DISCONNECTED(Controller& controller) {
        return {Tag::DISCONNECTED, &controller, ControllerButton::UP};
    }

    friend constexpr bool operator==(const ControllerEvent&, const ControllerEvent&) = default;
};

} // namespace qub::input
