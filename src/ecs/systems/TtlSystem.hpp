// Ends entities whose lifetime has run out (fireballs): they leave the engine quietly, with no death and no
// explosion.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class TtlSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.TtlSystem";

    TtlSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // Tests before it counts down, so an entity goes in the first pass that begins with its time used up.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
    // The walk of System::update, taking a share only of the members that leave.
    void update(double dt) override;
};

} // namespace ecs::systems
