// The ten buttons of a controller, in case order; the fourth is named RIGTH.
#pragma once

#include <array>

namespace qub::input {

enum class ControllerButton { UP, DOWN, LEFT, RIGTH, A, B, X, Y, SELECT, START };

inline constexpr int CONTROLLER_BUTTON_COUNT = 10;

inline constexpr std::array<ControllerButton, CONTROLLER_BUTTON_COUNT> CONTROLLER_BUTTONS = {
    ControllerButton::UP,     ControllerButton::DOWN, ControllerButton::LEFT, ControllerButton::RIGTH,
    ControllerButton::A,      ControllerButton::B,    ControllerButton::X,    ControllerButton::Y,
    ControllerButton::SELECT, ControllerButton::START};

} // namespace qub::input
