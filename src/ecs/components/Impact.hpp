// Damage dealt to the planet on contact.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class Impact : public core::ComponentOf<Impact> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Impact";

    explicit Impact(double hitPower = 10) : hitPower(hitPower) {}

    double hitPower;
};

} // namespace ecs::components
