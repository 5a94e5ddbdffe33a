// Meteors striking the planet: the planet loses health, the meteor is marked to die, and the screen shakes
// and flashes.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class ImpactSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.ImpactSystem";

    ImpactSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // Does nothing while the engine holds no planet (after the game is lost). A striker is not removed
    // here: the death system removes it early next frame, before this runs again, so it strikes once.
    void update(double dt) override;
};

} // namespace ecs::systems
