// A growing disc: time so far, duration and final radius; both sizes random when not given.
#pragma once

#include "ecs/core/Component.hpp"

#include "qub/Random.hpp"

#include <optional>

namespace ecs::components {

class Explosion : public core::ComponentOf<Explosion> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Explosion";

    // The radius is drawn before the duration, so the order of random numbers is fixed.
    explicit Explosion(std::optional<double> maxRadius = std::nullopt, std::optional<double> totalTime = std::nullopt)
        : maxRadius(maxRadius ? *maxRadius : qub::random() * 5 + 10) {
        this->totalTime = totalTime ? *totalTime : qub::random() * 0.3 + 0.2;
    }

    double time = 0;
    double totalTime = 0;
    double maxRadius;
};

} // namespace ecs::components
