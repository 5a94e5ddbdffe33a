// One player's controller of ten buttons; keys pressed through the keyboard's mapping drive it.
#pragma once

#include "qub/events/Emitter.hpp"
#include "qub/input/ControllerButton.hpp"
#include "qub/input/ControllerEvent.hpp"

#include <array>

namespace qub::input {

class Controller : public events::Emitter<ControllerEvent> {
  public:
    // x: 1 right, -1 left; y: 1 down, -1 up; 0 when neither or both of a pair are pressed.
    struct Direction {
        int x = 0;
        int y = 0;
        friend constexpr bool operator==(const Direction&, const Direction&) = default;
    };

    explicit Controller(int playerNum) : playerNum(playerNum) {}

    // Listeners hold this controller's address in their events.
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    const int playerNum;

    // Emits BUTTON_DOWN only when the button was up, and marks it pressed after the listeners ran.
    void push(ControllerButton button);
    // Emits BUTTON_UP only when the button was pressed, and marks it released after the listeners ran.
    void release(ControllerButton button);
    // Pushes or releases the button so that it ends in the given state.
    void buttonState(ControllerButton button, bool state);
    // Each emits one event and changes no state; nothing in the engine calls them.
    void connect();
    void disconnect();

    // False for a value outside the ten buttons.
    [[nodiscard]] bool isPressed(ControllerButton button) const noexcept {
        const auto i = static_cast<std::size_t>(button);
        return i < _pressed.size() && _pressed[i];
    }

    // A new record on every call, from the four direction buttons.
    [[nodiscard]] Direction direction() const noexcept;
    [[nodiscard]] Direction get_direction() const noexcept { return direction(); }

  private:
    std::array<bool, CONTROLLER_BUTTON_COUNT> _pressed{};
};

} // namespace qub::input
