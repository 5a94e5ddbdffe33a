/*
 * Drops bombs for entities that carry both a BombSpawn and an Orbiter. Each update measures how
 * far the orbiter has moved along its orbit since its last drop, then works out the drop point on
 * the ellipse around the orbit system's centre. Earlier bombs that are still in the engine can
 * veto the drop, and ones that have gone are pruned. A drop creates a bomb entity, registers it
 * and keeps a weak reference to it.
 */
#include "ecs/systems/BombSpawnSystem.hpp"

#include "ecs/components/Bomb.hpp"
#include "ecs/components/BombSpawn.hpp"
#include "ecs/components/Orbiter.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Sprite.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/OrbitSystem.hpp"
#include "qub/Error.hpp"
#include "qub/rom/Rom.hpp"

#include <cmath>
#include <numbers>

namespace ecs::systems {

using namespace ecs::components;

namespace {

// A ROM with no "bomb" entry, or with an empty one, is an error.
std::shared_ptr<qub::display::Sprite> bombSprite(const qub::rom::Rom& rom) {
    const auto it = rom.sprites.find("bomb");
    if (it == rom.sprites.end() || !it->second) throw qub::Error("ROM has no sprite \"bomb\"");
    return it->second;
}

} // namespace

BombSpawnSystem::BombSpawnSystem(std::shared_ptr<qub::rom::Rom> rom)
    : System({core::classOf<BombSpawn>(), core::classOf<Orbiter>()}), rom(std::move(rom)) {
    // A null ROM is refused with the same message as a missing sprite.
    if (!this->rom) throw qub::Error("ROM has no sprite \"bomb\"");
    (void)bombSprite(*this->rom);
}

void BombSpawnSystem::updateEntity(const core::EntityPtr& entity, double) {
    if (!orbitSystem) orbitSystem = engine->getSystem<OrbitSystem>().get();
    if (!orbitSystem) return;
    const auto& orbiter = *entity->ptr<Orbiter>();
    auto& spawn = *entity->ptr<BombSpawn>();
    constexpr double TURN = std::numbers::pi * 2;
    // The first attempt has no last phase, so it is not held back by distance.
    if (spawn.lastPhase) {
        // This reduces to the phase change times rX. For example, 0.5 rad on rX 100 gives 50
        // pixels; rY plays no part.
        const double travelled = std::abs(orbiter.phase - *spawn.lastPhase) / TURN * (orbiter.rX * TURN);
        // Also stops on a length that is not a number.
        if (!(travelled >= spawn.distance)) return;
    }
    const double x = std::cos(orbiter.phase) * orbiter.rX + orbitSystem->centerX;
    const double y = std::sin(orbiter.phase) * orbiter.rY + orbitSystem->centerY;

    // A bomb gone from the world is forgotten; the walk then moves on, so the entry that slides into its
    // place waits for the next drop.
    auto& spawned = spawn.spawned;
    for (std::size_t i = 0; i < spawned.size();) {
        const core::EntityPtr bomb = spawned[i++].lock();
        if (bomb && engine->inEngine(*bomb)) {
            const auto* at = bomb->ptr<Spatial>();
            const auto* reach = bomb->ptr<TriggerRadius>();
            if (!at || !reach) continue;
            const double q = (x - at->x) * (x - at->x) + (y - at->y) * (y - at->y);
            const double block = reach->radius + BOMB_RADIUS;
            // Touching exactly does not block. Returning before lastPhase is set keeps the
            // distance growing, so the drop is tried again next frame.
            if (block * block > q) return;
        } else {
            spawned.erase(spawned.begin() + static_cast<std::ptrdiff_t>(i - 1));
        }
    }
    spawn.lastPhase = orbiter.phase;

    auto bomb = std::make_shared<core::Entity>(std::string("bomb"));
    bomb->emplace<Bomb>();
    bomb->emplace<Spatial>(x, y);
    bomb->emplace<Sprite>(bombSprite(*rom), 0.5, 0.5);
    bomb->emplace<TriggerRadius>(BOMB_RADIUS);
    engine->add(bomb);
    // The reference is weak, so a removed bomb is not kept alive by this list.
    spawned.push_back(bomb);
}

} // namespace ecs::systems
