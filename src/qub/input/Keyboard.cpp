// Key events reach a mapped controller first, then the keyboard's own listeners.
#include "qub/input/Keyboard.hpp"

#include "qub/input/Key.hpp"

namespace qub::input {

// The default mapping is installed here, so player 1's keys work as soon as the keyboard exists.
Keyboard::Keyboard(ControllerLookup controllers) : _controllers(std::move(controllers)) { defaultControllerMapping(); }

Keyboard::Keyboard(const Controllers& controllers)
    : Keyboard([map = &controllers](int playerNumber) -> Controller* {
          const auto it = map->find(playerNumber);
          return it == map->end() ? nullptr : it->second.get();
      }) {}

void Keyboard::driveController(int keyCode, bool down) {
    const auto it = controllerMappings.find(keyCode);
    // An unmapped key, or a keyboard built with an empty lookup, skips the controller and goes
    // straight to the keyboard's own event.
    if (it == controllerMappings.end() || !_controllers) return;
    // Copied: a controller listener may remap keys while we run.
    const ControllerMapping mapping = it->second;
    Controller* controller = _controllers(mapping.playerNumber);
    if (controller == nullptr) return;
    // A repeated keyDown of a held key reaches push, which emits nothing the second time, while
    // keyDown still emits KEY_DOWN.
    if (down)
        controller->push(mapping.controllerButton);
    else
        controller->release(mapping.controllerButton);
}

void Keyboard::keyDown(int keyCode) {
    // Set before any emit, so both the controller's listeners and the keyboard's own see isDown
    // already true.
    _down[keyCode] = true;
    driveController(keyCode, true);
    emit(KeyboardEvent::KEY_DOWN(keyCode));
}

void Keyboard::keyUp(int keyCode) {
    _down[keyCode] = false;
    driveController(keyCode, false);
    emit(KeyboardEvent::KEY_UP(keyCode));
}

void Keyboard::keyPress(int charCode) { emit(KeyboardEvent::KEY_PRESS(charCode)); }

bool Keyboard::isDown(int keyCode) const {
    // Uses find rather than operator[], so querying an unknown key code inserts nothing and reads
    // as up.
    const auto it = _down.find(keyCode);
    return it != _down.end() && it->second;
}

void Keyboard::mapControllers(const std::vector<std::map<ControllerButton, int>>& maps) {
    const std::size_t count = maps.size();
    for (std::size_t i = 0; i < count; ++i) {
        // std::map walks the buttons in case order, so a later button wins a shared key code.
        for (const auto& [button, keyCode] : maps[i])
            controllerMappings[keyCode] = ControllerMapping{static_cast<int>(i) + 1, button};
    }
}

void Keyboard::defaultControllerMapping() {
    // A single map, so every default key drives player 1's controller.
    mapControllers({{
        {ControllerButton::LEFT, Key::LEFT},
        {ControllerButton::RIGTH, Key::RIGHT},
        {ControllerButton::UP, Key::UP},
        {ControllerButton::DOWN, Key::DOWN},
        {ControllerButton::A, Key::Z},
        {ControllerButton::B, Key::X},
        {ControllerButton::X, Key::A},
        {ControllerButton::Y, Key::S},
        {ControllerButton::START, Key::ENTER},
        {ControllerButton::SELECT, Key::SHIFT},
    }});
}

} // namespace qub::input
