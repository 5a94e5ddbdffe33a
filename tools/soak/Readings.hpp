// What the soak reads of the process and the world once a game minute: resident memory, its peak, and the
// sizes of the game's lists that a long game makes grow.
#pragma once

#include "Game.hpp"
#include "ecs/components/BombSpawn.hpp"
#include "ecs/components/FireGun.hpp"
#include "ecs/components/LaserGun.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/DrawParticlesSystem.hpp"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace soak {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool SANITIZED = true;
#else
inline constexpr bool SANITIZED = false;
#endif
#else
inline constexpr bool SANITIZED = false;
#endif

inline constexpr int FPS = 60;

inline double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096 / (1024 * 1024);
}

inline double peakMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

// The world of a game in counts; all zero outside a game.
struct World {
    std::size_t entities = 0;
    std::size_t satellites = 0;
    std::size_t lasers = 0;
    std::size_t fireGuns = 0;
    std::size_t mineLayers = 0;
    std::size_t particles = 0;
    std::size_t meteors = 0;
    std::size_t fireBalls = 0;
    std::size_t bombs = 0;
};

inline World worldOf(const std::shared_ptr<Game>& game) {
    World w;
    if (!game || !game->engine) return w;
    const auto& engine = *game->engine;
    w.entities = engine.entities.size();
    const auto& satellites = engine.getByName("satellite");
    w.satellites = satellites.size();
    for (const auto& s : satellites) {
        w.lasers += s->has<ecs::components::LaserGun>();
        w.fireGuns += s->has<ecs::components::FireGun>();
        w.mineLayers += s->has<ecs::components::BombSpawn>();
    }
    w.meteors = engine.getByName("meteor").size();
    w.fireBalls = engine.getByName("fireBall").size();
    w.bombs = engine.getByName("bomb").size();
    if (const auto p = engine.getSystem<ecs::systems::DrawParticlesSystem>()) w.particles = p->particles.size();
    return w;
}

} // namespace soak
