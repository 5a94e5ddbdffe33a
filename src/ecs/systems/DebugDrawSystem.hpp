// Outlines the trigger and collision circles of every positioned entity; the game keeps it switched off.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class DebugDrawSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.DebugDrawSystem";

    DebugDrawSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    void render(qub::display::FrameBuffer& frameBuffer) override;
};

} // namespace ecs::systems
