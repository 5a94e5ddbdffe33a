// Draws the picture of every positioned entity with a Sprite, anchored at a fraction of its size.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class DrawSpriteSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.DrawSpriteSystem";

    DrawSpriteSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // In membership order, so a later entity covers an earlier one.
    void render(qub::display::FrameBuffer& frameBuffer) override;
};

} // namespace ecs::systems
