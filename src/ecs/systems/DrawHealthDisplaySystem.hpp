// Health bars: a small bar near an entity, shown for a while after its health changes and hidden again.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class DrawHealthDisplaySystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.DrawHealthDisplaySystem";

    DrawHealthDisplaySystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // A change seen while the bar is up neither extends it nor is remembered, so the bar comes back for
    // another spell as soon as it has hidden.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
    // Timing the bars changes no membership: the walk takes no share of its members.
    void update(double dt) override;
    // The filled part runs up to and including column int(fraction * size): even an empty bar shows its
    // first pixel filled.
    void render(qub::display::FrameBuffer& frameBuffer) override;

  private:
    static void time(core::Entity& entity, double dt);
};

} // namespace ecs::systems
