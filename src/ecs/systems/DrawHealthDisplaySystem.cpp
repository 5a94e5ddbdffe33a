/*
 * Times and draws health bars. While hidden, a bar waits for health to differ from the value it
 * last showed, then stays shown until its timer, set to timeToShow and reduced by dt each step,
 * runs out. Rendering paints height rows of size pixels: filled columns in colour 13, the rest in
 * colour 9.
 */
#include "ecs/systems/DrawHealthDisplaySystem.hpp"

#include "ecs/components/Health.hpp"
#include "ecs/components/HealthDisplay.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Entity.hpp"
#include "qub/Num.hpp"
#include "qub/display/FrameBuffer.hpp"

#include <cstdint>

namespace ecs::systems {

using namespace ecs::components;

DrawHealthDisplaySystem::DrawHealthDisplaySystem()
    : System({core::classOf<Health>(), core::classOf<HealthDisplay>(), core::classOf<Spatial>()}) {}

// Both update paths go through time, so the per-entity step and the whole pass time bars alike.
void DrawHealthDisplaySystem::updateEntity(const core::EntityPtr& entity, double dt) { time(*entity, dt); }

void DrawHealthDisplaySystem::update(double dt) {
    forEachMember([&](core::Entity& entity) { time(entity, dt); });
}

void DrawHealthDisplaySystem::time(core::Entity& entity, double dt) {
    auto& display = *entity.ptr<HealthDisplay>();
    const auto& health = *entity.ptr<Health>();
    // The change is recorded and the timer set, and this same call already starts counting down.
    if (!display.show) {
        if (display.shownHealth == health.current) return;
        display.show = true;
        display.shownHealth = health.current;
        display.showTimer = display.timeToShow;
    }
    // Hiding comes one call after the timer reaches zero: timeToShow 2 with dt 0.5 gives 1.5, 1.0,
    // 0.5 and 0 over four calls, and the fifth hides it.
    if (display.showTimer <= 0) {
        display.showTimer = 0;
        display.show = false;
    } else {
        display.showTimer -= dt;
    }
}

void DrawHealthDisplaySystem::render(qub::display::FrameBuffer& frameBuffer) {
    forEachMember([&](const core::Entity& entity) {
        const auto& display = *entity.ptr<HealthDisplay>();
        if (!display.show) return;
        const auto& health = *entity.ptr<Health>();
        const auto& spatial = *entity.ptr<Spatial>();
        // filled is the last filled column: fraction 0.5 with size 10 gives 5, so columns 0
        // through 5 are filled.
        const int filled = qub::toInt(health.fraction() * display.size);
        const int x0 = qub::toInt(display.offsetX + spatial.x - display.size * 0.5);
        const int top = qub::toInt(display.offsetY + spatial.y);
        // 64 bits: an entity far off the screen must not overflow the pixel coordinates.
        for (int r = 0; r < display.height; ++r)
            for (int i = 0; i < display.size; ++i)
                frameBuffer.setIndex(qub::clampToInt(std::int64_t{x0} + i), qub::clampToInt(std::int64_t{top} + r),
                                     i <= filled ? 13 : 9);
    });
}

} // namespace ecs::systems
