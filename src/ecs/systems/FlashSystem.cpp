#include "ecs/systems/FlashSystem.hpp"

#include "qub/Scene.hpp"

#include <algorithm>

namespace ecs::systems {

FlashSystem::FlashSystem(qub::Scene& scene) : System({}), scene(&scene) { keepNoMembers(); }

void FlashSystem::flash(int flashes, double flashTime, int flashColor) {
    this->flashes = flashes;
    this->flashTime = flashTime;
    this->flashColor = flashColor;
}

void FlashSystem::update(double dt) {
    if (flashes < 1) return;
    const double p = 2 * flashTime;
    // With a zero flash time 0 / 0 is NaN, which is not <= 0.5: such flashes show only index 1.
    scene->clearColorIndex = time / p <= 0.5 ? flashColor : 1;
    // The update that finds the flash complete still shows its second half, then counts it off.
    if (time == p) {
        flashes -= 1;
        time = 0;
    } else {
        time = std::min(time + dt, p);
    }
}

} // namespace ecs::systems
