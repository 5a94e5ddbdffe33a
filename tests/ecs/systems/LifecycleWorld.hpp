// A small world for the tests of damage, death, ore and particles: an engine holding some of the game's
// systems in the game's order, the planet as those systems read it, and the sound system.
#pragma once

#include "ecs/components/Health.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/core/System.hpp"
#include "ecs/systems/AudioSystem.hpp"
#include "qub/Palette.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "support/ShippedRom.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lifetest {

using ecs::core::Engine;
using ecs::core::EntityPtr;
using ecs::core::SystemPtr;

// The orbit centre and the planet's reach in the game.
constexpr double CX = 128;
constexpr double CY = 160;
constexpr double EARTH_RADIUS = 12;

// The game's sound system, on an engine booted with the shipped ROM that logs what it starts.
struct Sounds {
    qubtest::ShippedEngine booted = qubtest::bootShipped();
    std::shared_ptr<ecs::systems::AudioSystem> system =
        std::make_shared<ecs::systems::AudioSystem>(booted.qub->platform->createAudioMixer(), booted.qub->rom);

    [[nodiscard]] std::vector<std::string> played() const { return booted.sounds(); }
};

inline std::shared_ptr<Engine> engineWith(const std::vector<SystemPtr>& systems) {
    auto engine = std::make_shared<Engine>();
    engine->addSystems(systems);
    return engine;
}

// The planet: at the orbit centre, its trigger circle, health that does not let it die.
inline EntityPtr planet(double health = 30) {
    auto earth = std::make_shared<ecs::core::Entity>(std::string("earth"));
    earth->emplace<ecs::components::Spatial>(CX, CY);
    earth->emplace<ecs::components::TriggerRadius>(EARTH_RADIUS);
    earth->emplace<ecs::components::Health>(health, std::nullopt, false);
    return earth;
}

// Runs a hook on every update, wherever it stands in the order; for changes made at a given point of a frame.
class HookSystem : public ecs::core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "test.HookSystem";
    explicit HookSystem(std::function<void(Engine&)> hook) : System({}), hook(std::move(hook)) {}
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    std::function<void(Engine&)> hook;
    void update(double) override { hook(*engine); }
};

// A 256 x 320 screen, cleared to index 0.
inline std::unique_ptr<qub::display::FrameBuffer> screen() {
    std::vector<std::uint32_t> colors(17);
    for (std::uint32_t i = 0; i < colors.size(); ++i) colors[i] = i * 0x0F0F0F00u | 0xFF;
    return std::make_unique<qub::display::FrameBuffer>(256, 320, qub::Palette(colors));
}

// How many pixels of the screen hold the index.
inline int pixelsOf(const qub::display::FrameBuffer& fb, int index) {
    int n = 0;
    for (const auto px : fb.indecies()) n += px == index;
    return n;
}

inline std::size_t countNamed(const Engine& engine, const std::string& name) { return engine.getByName(name).size(); }

inline bool holds(const ecs::core::System& system, const EntityPtr& e) {
    return std::find(system.entities.begin(), system.entities.end(), e) != system.entities.end();
}

} // namespace lifetest
