// Reach for targeting, mines, impacts and ore collection.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class TriggerRadius : public core::ComponentOf<TriggerRadius> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.TriggerRadius";

    explicit TriggerRadius(double radius) : radius(radius) {}

    double radius;
};

} // namespace ecs::components
