// Flashes the scene's background: a bright index for the first half of each flash, index 1 for the second.
// Driven by calls (impacts on the planet, the end of the game), not by entities.
#pragma once

#include "ecs/core/System.hpp"

namespace qub {
class Scene;
}

namespace ecs::systems {

class FlashSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.FlashSystem";

    // The scene owns the engine that owns this system, so it outlives it.
    explicit FlashSystem(qub::Scene& scene);
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    qub::Scene* scene;
    int flashes = 0;
    double time = 0;
    double flashTime = 0;
    int flashColor = 0;

    // Leaves time where it is: a flash asked for during another continues from the running one's time.
    void flash(int flashes, double flashTime, int flashColor = 13);
    void update(double dt) override;
};

} // namespace ecs::systems
