// Pulls resting ore into the planet and pays it: a piece that has come to a stop flies straight at the orbit
// centre, speeding up, and is credited with a coin sound once it is inside the planet's trigger circle.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class CollectOreSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.CollectOreSystem";

    CollectOreSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // Needs the orbit system, the economics system and the planet; without any of them it does nothing.
    void update(double dt) override;
};

} // namespace ecs::systems
