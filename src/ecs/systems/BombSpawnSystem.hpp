// The mine layer: a satellite drops a bomb onto its own orbit each time it has travelled a set distance along
// it since the last drop, unless one of its earlier bombs still lies close to the drop point.
#pragma once

#include "ecs/core/System.hpp"

#include <memory>

namespace qub::rom {
class Rom;
}

namespace ecs::systems {

class OrbitSystem;

class BombSpawnSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.BombSpawnSystem";
    static constexpr double BOMB_RADIUS = 15.0;

    // The ROM must hold the sprite "bomb"; one that does not is refused here, before the game starts.
    explicit BombSpawnSystem(std::shared_ptr<qub::rom::Rom> rom);
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    std::shared_ptr<qub::rom::Rom> rom;
    // Looked up on first use and kept; the engine owns it and outlives this system's use of it.
    OrbitSystem* orbitSystem = nullptr;

    // The distance travelled is measured without sign, so satellites orbiting either way lay bombs
    // every distance pixels. Without an orbit system there is no orbit to drop onto, and nothing happens.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
};

} // namespace ecs::systems
