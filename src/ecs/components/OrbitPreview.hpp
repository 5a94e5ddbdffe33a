// The orbit the placement preview proposes while the player chooses where a satellite goes.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class OrbitPreview : public core::ComponentOf<OrbitPreview> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.OrbitPreview";

    OrbitPreview(double rX, double rY) : rX(rX), rY(rY) {}

    double rX;
    double rY;
    double phase = 0;
    double direction = 1.0;
    double previewPhase = 0;
    double speed = 0;
    double lastFlipPhase = 0;
};

} // namespace ecs::components
