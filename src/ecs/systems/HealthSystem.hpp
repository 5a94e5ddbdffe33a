// Turns an entity whose health has run out into a dying one, by swapping its Health for a Death. Dying is a
// separate step so that the ore spawner can act on a killed meteor before the death system removes it.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class HealthSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.HealthSystem";

    HealthSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // Entities whose health may not kill them (the planet) stay at 0 and are left to their owner.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
};

} // namespace ecs::systems
