// A script step run once by the script system, which then takes the component away.
#pragma once

#include "ecs/core/Component.hpp"

#include <functional>

namespace ecs::components {

class Action : public core::ComponentOf<Action> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Action";

    explicit Action(std::function<void()> action) : action(std::move(action)) {}

    std::function<void()> action;
};

} // namespace ecs::components
