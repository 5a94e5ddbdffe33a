// Fireballs: each one burns everything with health that it overlaps, every frame of the overlap, marks what
// it finds at zero health as killed (so a meteor bursts into ore), grows over its lifetime and is drawn as a
// flickering disc. A hit does not stop or weaken it.
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class FireBallSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.FireBallSystem";

    FireBallSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    void updateEntity(const core::EntityPtr& entity, double dt) override;
    // Burning marks others killed, which can only add them to systems: no fireball leaves this list, so
    // the walk takes no share of its members.
    void update(double dt) override;
    // One random colour draw per fireball per frame, in list order.
    void render(qub::display::FrameBuffer& frameBuffer) override;

  private:
    void burn(core::Entity& entity, double dt) const;
};

} // namespace ecs::systems
