// The entity's position in frame-buffer pixels; nearly every system reads it.
#pragma once

#include "ecs/core/Component.hpp"

#include <memory>

namespace ecs::components {

class Spatial : public core::ComponentOf<Spatial> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Spatial";

    explicit Spatial(double x = 0, double y = 0) : x(x), y(y) {}

    double x;
    double y;

    [[nodiscard]] std::shared_ptr<Spatial> clone() const { return std::make_shared<Spatial>(x, y); }
    void set(double nx, double ny) {
        x = nx;
        y = ny;
    }
};

} // namespace ecs::components
