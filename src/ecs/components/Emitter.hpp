// A particle source: bursts of particles at an interval, and an optional life of its own.
#pragma once

#include "ecs/core/Component.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace ecs::components {

class Emitter : public core::ComponentOf<Emitter> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Emitter";

    // The colour list given is kept itself, not copied.
    explicit Emitter(double interval = 0.1, int perEmit = 1, double radius = 10, double maxTtl = 1,
                     std::shared_ptr<std::vector<int>> colors = nullptr)
        : interval(interval), perEmit(perEmit), radius(radius), maxTtl(maxTtl),
          colors(colors ? std::move(colors) : std::make_shared<std::vector<int>>()) {}

    double interval;
    int perEmit;
    double radius;
    double maxTtl;
    double time = 0;
    std::shared_ptr<std::vector<int>> colors;
    std::optional<double> ttl;
};

} // namespace ecs::components
