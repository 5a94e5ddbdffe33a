// Removes dying entities from the engine, releases what they carry and leaves an explosion where they were.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class DeathSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.DeathSystem";

    DeathSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    void updateEntity(const core::EntityPtr& entity, double dt) override;
};

} // namespace ecs::systems
