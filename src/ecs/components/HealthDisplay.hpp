// A health bar over the entity, shown for a while after its health changes.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class HealthDisplay : public core::ComponentOf<HealthDisplay> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.HealthDisplay";

    explicit HealthDisplay(int offsetX = 0, int offsetY = -8, int size = 10, int height = 1)
        : offsetX(offsetX), offsetY(offsetY), size(size), height(height) {}

    int offsetX;
    int offsetY;
    int size;
    bool show = false;
    double shownHealth = 0;
    double showTimer = 0;
    double timeToShow = 1.0;
    int height;
};

} // namespace ecs::components
