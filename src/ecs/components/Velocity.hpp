// Velocity in pixels per second, and its length as a speed that can be read and written.
#pragma once

#include "ecs/core/Component.hpp"

#include <cmath>

namespace ecs::components {

class Velocity : public core::ComponentOf<Velocity> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Velocity";

    Velocity(double x, double y) : x(x), y(y) {}

    double x;
    double y;

    [[nodiscard]] double speed() const { return std::sqrt(x * x + y * y); }
    // Keeps the direction and sets the length (a negative one reverses it); 0 stops. A zero velocity has no
    // direction to keep and stays zero, rather than turning into NaN.
    double setSpeed(double s) {
        if (s != 0 || std::isnan(s)) {
            const double len = speed();
            if (len == 0) return s;
            y = y / len * s;
            x = x / len * s;
        } else {
            x = 0;
            y = 0;
        }
        return s;
    }
};

} // namespace ecs::components
