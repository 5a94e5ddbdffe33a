// Change of speed per second along the current direction; negative slows down.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class Acceleration : public core::ComponentOf<Acceleration> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Acceleration";

    explicit Acceleration(double value) : value(value) {}

    double value;
};

} // namespace ecs::components
