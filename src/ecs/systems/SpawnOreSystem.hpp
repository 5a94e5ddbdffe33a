// Bursts a meteor that a weapon killed into pieces of ore that fly out from its rim, slow down and stop;
// the collector then pulls them into the planet.
#pragma once

#include "ecs/core/System.hpp"

#include <functional>
#include <memory>

namespace qub::display {
class Sprite;
}

namespace ecs::systems {

class SpawnOreSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.SpawnOreSystem";

    using SpriteSource = std::function<std::shared_ptr<qub::display::Sprite>()>;

    // The picture of each piece is asked for anew, piece by piece.
    explicit SpawnOreSystem(SpriteSource getOreSprite);
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    SpriteSource getOreSprite;

    // Every killed carrier is burst in the pass that finds it. Each one leaves the list as it is handled, so
    // a walk that stepped on past it would leave the next carrier for the next frame; by then the death
    // system, whose list need not be in step with this one, may have removed that carrier unpaid.
    void update(double dt) override;
    // Takes away the carrier's HasOre, so its ore comes out once, then makes the pieces.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
};

} // namespace ecs::systems
