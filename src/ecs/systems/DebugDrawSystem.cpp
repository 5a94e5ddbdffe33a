/*
 * Draws outline circles at each positioned member: its trigger radius in colour 3 and its
 * collision radius in colour 13.
 */
#include "ecs/systems/DebugDrawSystem.hpp"

#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/core/Entity.hpp"
#include "qub/Num.hpp"
#include "qub/graphics/Painter.hpp"

namespace ecs::systems {

using namespace ecs::components;
using qub::toInt;

// With updatable cleared, the system has no per-frame work and only renders.
DebugDrawSystem::DebugDrawSystem() : System({core::classOf<Spatial>()}) { updatable = false; }

void DebugDrawSystem::render(qub::display::FrameBuffer& frameBuffer) {
    for (std::size_t i = 0; i < entities.size();) {
        const core::EntityPtr entity = entities[i++];
        const auto& at = *entity->ptr<Spatial>();
        // A member may have either circle, both or neither; each one is drawn only if present.
        if (const auto* trigger = entity->ptr<TriggerRadius>())
            qub::graphics::Painter::circle(frameBuffer, toInt(at.x), toInt(at.y), toInt(trigger->radius), 3);
        if (const auto* circle = entity->ptr<CollisionCircle>())
            qub::graphics::Painter::circle(frameBuffer, toInt(at.x), toInt(at.y), toInt(circle->radius), 13);
    }
}

} // namespace ecs::systems
