// The keyboard device: records which keys are down, drives the controller buttons that keys are mapped to,
// and emits keyboard events.
#pragma once

#include "qub/events/Emitter.hpp"
#include "qub/input/Controller.hpp"
#include "qub/input/ControllerButton.hpp"
#include "qub/input/ControllerMapping.hpp"
#include "qub/input/KeyboardEvent.hpp"

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qub::input {

// The engine's controllers by player number.
using Controllers = std::map<int, std::shared_ptr<Controller>>;

class Keyboard : public events::Emitter<KeyboardEvent> {
  public:
    // Gives the controller of a player number, or null when there is none.
    using ControllerLookup = std::function<Controller*(int playerNumber)>;

    // The keyboard reaches the engine's controllers through the lookup; the default mapping is in place.
    explicit Keyboard(ControllerLookup controllers);
    // Reads this map at every mapped key; the map must outlive the keyboard (the engine owns both).
    explicit Keyboard(const Controllers& controllers);

    // Key code -> the button it drives; each key drives at most one button.
    std::unordered_map<int, ControllerMapping> controllerMappings;

    // Records the key as down, pushes its mapped button (the controller emits first), then emits KEY_DOWN.
    // A mapping to a player without a controller skips the controller step.
    void keyDown(int keyCode);
    // Records the key as up, releases its mapped button, then emits KEY_UP.
    void keyUp(int keyCode);
    // Emits KEY_PRESS and changes no state.
    void keyPress(int charCode);

    [[nodiscard]] bool isDown(int keyCode) const;

    // maps[i] is for player i + 1; a key code named again replaces its earlier mapping, nothing is removed.
    void mapControllers(const std::vector<std::map<ControllerButton, int>>& maps);
    // Player 1: arrows, Z = A, X = B, A = X, S = Y, ENTER = START, SHIFT = SELECT.
    void defaultControllerMapping();

  private:
    void driveController(int keyCode, bool down);

    std::unordered_map<int, bool> _down;
    ControllerLookup _controllers;
};

} // namespace qub::input
