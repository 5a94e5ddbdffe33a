#include "ecs/systems/DrawOrbitsSystem.hpp"

#include "ecs/components/Orbiter.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/OrbitSystem.hpp"
#include "qub/Num.hpp"
#include "qub/graphics/Painter.hpp"

#include <algorithm>

namespace ecs::systems {

using namespace ecs::components;

namespace {

constexpr int ORBIT_COLOR = 9;

} // namespace

DrawOrbitsSystem::DrawOrbitsSystem() : System({core::classOf<Orbiter>()}) {}

void DrawOrbitsSystem::add(const core::EntityPtr& entity) {
    System::add(entity);
    updateOrbits();
}

void DrawOrbitsSystem::remove(const core::EntityPtr& entity) {
    // The engine offers every removed entity to every system; one that was never a member leaves the list
    // as it is, so there is nothing to rebuild (and no walk over every satellite for each spent fireball).
    if (!has(entity)) return;
    System::remove(entity);
    updateOrbits();
}

void DrawOrbitsSystem::updateOrbits() {
    uniqueOrbits.clear();
    for (const auto& member : entities) {
        const auto* orbiter = member->ptr<Orbiter>();
        if (!orbiter) continue;
        // Exact equality: the heights are snapped, so equal orbits have equal values.
        const bool known = std::any_of(uniqueOrbits.begin(), uniqueOrbits.end(),
                                       [&](const Orbit& o) { return o.rX == orbiter->rX && o.rY == orbiter->rY; });
        if (!known) uniqueOrbits.push_back({orbiter->rX, orbiter->rY});
    }
}

void DrawOrbitsSystem::render(qub::display::FrameBuffer& frameBuffer) {
    const auto orbits = engine ? engine->getSystem<OrbitSystem>() : nullptr;
    if (!orbits) return;
    for (const auto& o : uniqueOrbits)
        qub::graphics::Painter::ellipse(frameBuffer, qub::toInt(orbits->centerX), qub::toInt(orbits->centerY),
                                        qub::toInt(o.rX), qub::toInt(o.rY), ORBIT_COLOR);
}

} // namespace ecs::systems
