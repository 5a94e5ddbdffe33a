// Buttons change state only on a real change, and always after the event has been delivered.
#include "qub/input/Controller.hpp"

namespace qub::input {

void Controller::push(ControllerButton button) {
    const auto i = static_cast<std::size_t>(button);
    // A value outside the ten buttons returns here without emitting, as does a push of a button
    // already down.
    if (i >= _pressed.size() || _pressed[i]) return;
    // The flag is set only after the emit, so listeners still see the button as up through
    // isPressed.
    emit(ControllerEvent::BUTTON_DOWN(*this, button));
    _pressed[i] = true;
}

void Controller::release(ControllerButton button) {
    const auto i = static_cast<std::size_t>(button);
    if (i >= _pressed.size() || !_pressed[i]) return;
    emit(ControllerEvent::BUTTON_UP(*this, button));
    _pressed[i] = false;
}

void Controller::buttonState(ControllerButton button, bool state) {
    // An out-of-range button reads as not pressed, and push then rejects it, so nothing happens.
    const bool pressed = isPressed(button);
    if (pressed && !state)
        release(button);
    else if (!pressed && state)
        push(button);
}

void Controller::connect() { emit(ControllerEvent::CONNECTED(*this)); }

void Controller::disconnect() { emit(ControllerEvent::DISCONNECTED(*this)); }

Controller::Direction Controller::direction() const noexcept {
    Direction d;
    // With both LEFT and RIGTH pressed the terms cancel: 1 - 1 = 0.
    d.x = (isPressed(ControllerButton::RIGTH) ? 1 : 0) - (isPressed(ControllerButton::LEFT) ? 1 : 0);
    d.y = (isPressed(ControllerButton::DOWN) ? 1 : 0) - (isPressed(ControllerButton::UP) ? 1 : 0);
    return d;
}

} // namespace qub::input
