#include "ecs/systems/DrawOrbitPreviewSystem.hpp"

#include "ecs/components/OrbitPreview.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/OrbitSystem.hpp"
#include "qub/Num.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/graphics/Painter.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace ecs::systems {

using namespace ecs::components;

namespace {

constexpr double PI = std::numbers::pi;
// The least sweep of the mouse around the centre that decides a new direction.
constexpr double FLIP_SWEEP = PI * 0.0625;
constexpr int DOT_COLOR = 5;
constexpr int RANGE_COLOR = 4;

} // namespace

DrawOrbitPreviewSystem::DrawOrbitPreviewSystem() : System({core::classOf<OrbitPreview>()}) {}

void DrawOrbitPreviewSystem::updateEntity(const core::EntityPtr& entity, double dt) {
    // The orbit rules and the centre belong to the orbit system; without one there is no orbit to propose.
    const auto orbits = engine ? engine->getSystem<OrbitSystem>() : nullptr;
    if (!orbits) return;
    auto& preview = *entity->ptr<OrbitPreview>();

    const auto o = orbits->posToOrbit(mouseX, mouseY);
    const double h = OrbitSystem::snapOrbit(o.height);
    preview.speed = OrbitSystem::heightToSpeed(h);
    // The dots turn with the direction decided so far; a new decision shows from the next frame.
    preview.previewPhase += preview.direction * preview.speed * dt;
    preview.rX = h;
    preview.rY = h;

    // The difference is deliberately not brought into -pi..pi: crossing the left of the centre, where the
    // angle jumps, reads as a large sweep the other way.
    double direction = preview.direction;
    const double d = o.phase - preview.lastFlipPhase;
    if (std::abs(d) >= FLIP_SWEEP) {
        preview.lastFlipPhase = o.phase;
        direction = d < 0 ? 1.0 : -1.0;
    }
    preview.phase = o.phase;
    preview.direction = direction;

    if (auto* spatial = entity->ptr<Spatial>()) spatial->set(mouseX, mouseY);
}

void DrawOrbitPreviewSystem::render(qub::display::FrameBuffer& frameBuffer) {
    const auto orbits = engine ? engine->getSystem<OrbitSystem>() : nullptr;
    if (!orbits) return;
    const double cx = orbits->centerX;
    const double cy = orbits->centerY;

    for (std::size_t i = 0; i < entities.size();) {
        const core::EntityPtr entity = entities[i++];
        const auto& preview = *entity->ptr<OrbitPreview>();
        // Five dots per ten pixels of height; sine for x and cosine for y, so a growing previewPhase turns
        // the ring anticlockwise, the way a satellite with the opposite-signed angular speed moves.
        const std::int64_t count = static_cast<std::int64_t>(qub::toInt(std::floor(preview.rX / 10))) * 5;
        for (std::int64_t j = 0; j < count; ++j) {
            const double a = static_cast<double>(j) / static_cast<double>(count) * (PI * 2) + preview.previewPhase;
            frameBuffer.setIndex(qub::toInt(std::sin(a) * preview.rX + cx), qub::toInt(std::cos(a) * preview.rY + cy),
                                 DOT_COLOR);
        }
        const auto* range = entity->ptr<TriggerRadius>();
        const auto* spatial = entity->ptr<Spatial>();
        if (range && spatial)
            qub::graphics::Painter::circle(frameBuffer, qub::toInt(spatial->x), qub::toInt(spatial->y),
                                           qub::toInt(range->radius), RANGE_COLOR);
    }
}

} // namespace ecs::systems
