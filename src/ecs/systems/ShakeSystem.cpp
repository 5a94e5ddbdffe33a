#include "ecs/systems/ShakeSystem.hpp"

#include "qub/Num.hpp"
#include "qub/Random.hpp"
#include "qub/display/FrameBuffer.hpp"

#include <algorithm>

namespace ecs::systems {

ShakeSystem::ShakeSystem(std::shared_ptr<qub::display::FrameBuffer> frameBuffer)
    : System({}), frameBuffer(std::move(frameBuffer)) {
    keepNoMembers();
}

void ShakeSystem::shake(double amp, double time) {
    this->amp = amp;
    totalTime = time;
    this->time = 0;
    shaking = true;
}

void ShakeSystem::update(double dt) {
    if (!shaking || totalTime < time) return;
    // A shake of no length has nothing left to shake: it ends at once with the offsets at 0, rather than
    // dividing 0 by 0.
    const double left = totalTime > 0 ? 1 - time / totalTime : 0;
    const double c = left * left * left;
    const double r = qub::random();
    frameBuffer->scrollX = qub::toInt(c * amp * r);
    const double r2 = qub::random();
    frameBuffer->scrollY = qub::toInt(r2 * c * amp);
    if (time == totalTime)
        shaking = false;
    else
        time = std::min(time + dt, totalTime);
}

} // namespace ecs::systems
