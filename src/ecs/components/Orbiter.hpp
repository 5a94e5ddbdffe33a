// A position on an ellipse around the orbit centre: angle, semi-axes and signed angular speed.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class Orbiter : public core::ComponentOf<Orbiter> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Orbiter";

    explicit Orbiter(double phase, double rX = 0, double rY = 0, double angularSpeed = 0)
        : phase(phase), rX(rX), rY(rY), angularSpeed(angularSpeed) {}

    double phase;
    double rX;
    double rY;
    double angularSpeed;
};

} // namespace ecs::components
