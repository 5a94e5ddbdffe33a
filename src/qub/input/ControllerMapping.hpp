// Which controller button a key drives: player number (from 1) and button.
#pragma once

#include "qub/input/ControllerButton.hpp"

namespace qub::input {

struct ControllerMapping {
    int playerNumber = 1;
    ControllerButton controllerButton = ControllerButton::UP;

    friend constexpr bool operator==(const ControllerMapping&, const ControllerMapping&) = default;
};

} // namespace qub::input
