// Eases the speed from one value to another over a time, whatever the direction.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class VelocityChange : public core::ComponentOf<VelocityChange> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.VelocityChange";

    // The time comes last here but is declared first.
    VelocityChange(double fromVelocity, double toVelocity, double time)
        : time(time), fromVelocity(fromVelocity), toVelocity(toVelocity) {}

    double time;
    double fromVelocity;
    double toVelocity;
    double timePassed = 0;
};

} // namespace ecs::components
