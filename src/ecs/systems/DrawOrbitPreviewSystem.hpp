// The placement preview: each frame it turns the mouse position into the orbit a satellite being placed
// would get (snapped height, its speed, and a direction read from the way the mouse last swept around the
// centre), moves the preview to the mouse, and draws that orbit as a ring of turning dots with the
// satellite's weapon range around the mouse point.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class DrawOrbitPreviewSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.DrawOrbitPreviewSystem";

    DrawOrbitPreviewSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // The last mouse position handed over by the game scene; it outlives the previews.
    double mouseX = 0;
    double mouseY = 0;

    void setMousePos(double x, double y) {
        mouseX = x;
        mouseY = y;
    }

    void updateEntity(const core::EntityPtr& entity, double dt) override;
    void render(qub::display::FrameBuffer& frameBuffer) override;
};

} // namespace ecs::systems
