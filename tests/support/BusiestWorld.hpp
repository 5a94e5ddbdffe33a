// The busiest playfield a game reaches, built in a real game scene on the shipped ROM from a seeded generator:
// the planet, laser, fire and mine-laying satellites made by the shop's recipe on orbits of height 20 to 120
// turning either way, and meteors made by the game's own recipe held in the band of orbits. The script is
// switched off, so no waves arrive and nothing but the world built here happens. Shared by the frame
// benchmark and the whole-game determinism tests.
#pragma once

#include "Game.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/Orbiter.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/BombSpawnSystem.hpp"
#include "ecs/systems/BuyUISystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "ecs/systems/OrbitSystem.hpp"
#include "ecs/systems/ScriptSystem.hpp"
#include "qub/Random.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/platforms/openfl/FrameBuffer.hpp"
#include "support/ShippedRom.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qubtest {

class BusiestWorld {
  public:
    static constexpr double FRAME = 1.0 / 60;
    static constexpr double TURN = 6.283185307179586;
    // The speed the game gives its meteors, toward the planet.
    static constexpr double METEOR_SPEED = 15;
    // The band of orbits, where the meteors are held.
    static constexpr double INNER = 20;
    static constexpr double OUTER = 120;

    // Satellites of the three kinds in turn (laser, fire, mine layer), and meteors kept in the band.
    BusiestWorld(int satellites, int meteors, std::uint64_t seed) {
        game = std::static_pointer_cast<Game>(booted.qub->setScene(qub::sceneClass<Game>(), nullptr, true));
        qub::seedRandom(seed);
        engine = game->engine;
        // Nothing but this world: no speech, no waves.
        game->scriptSystem->enabled = false;
        // The whole shop open and affordable, as late in a game.
        for (int i = 0; i < 3; ++i) game->buyUISystem->unlockNext();
        game->econimicsSystem->collect(1000);
        static const char* const TYPES[] = {"laser", "fire", "bomb"};
        for (int i = 0; i < satellites; ++i) addSatellite(TYPES[i % 3]);
        kept.resize(static_cast<std::size_t>(meteors));
        keepMeteors();
    }

    // Ids run on across worlds; ones relative to this say which entity of this world an entity is.
    const int firstId = ecs::core::Entity::nextID;
    ShippedEngine booted = boot();
    std::shared_ptr<Game> game;
    std::shared_ptr<ecs::core::Engine> engine;
    // The meteors held in the band; one that leaves the world is replaced by a fresh one.
    std::vector<ecs::core::EntityPtr> kept;
    int replaced = 0;

    [[nodiscard]] qub::display::FrameBuffer& frameBuffer() const { return *booted.qub->frameBuffer; }

    // One frame of the game scene, exactly as the engine runs it.
    void frame() {
        game->update(FRAME);
        game->render(frameBuffer());
    }

    // Between frames: every meteor gets its health back, so that the guns never run out of targets, and
    // one that left the world all the same (burnt or mined to nothing within one frame) is replaced by a
    // fresh one at a random spot of the band. The meteors hang still where they were put, so their ore and
    // their strikes never come into it, and the planet stays whole.
    void keepMeteors() {
        for (auto& meteor : kept) {
            if (!meteor || !engine->inEngine(*meteor)) {
                if (meteor) ++replaced;
                meteor = game->spawnMeteor();
                place(*meteor);
                engine->add(meteor);
                continue;
            }
            auto& health = *meteor->ptr<ecs::components::Health>();
            health.current = health.max;
        }
        if (auto* health = game->earth->ptr<ecs::components::Health>()) health->current = health->max;
    }

    // The mine layers go round for the given time with nothing else running, laying their fields as they
    // would over a long game; the fields then meet the meteors in the first full frames.
    void layMines(double seconds) {
        const auto orbit = engine->getSystem<ecs::systems::OrbitSystem>();
        const auto layers = engine->getSystem<ecs::systems::BombSpawnSystem>();
        for (double t = 0; t < seconds; t += FRAME) {
            orbit->update(FRAME);
            layers->update(FRAME);
        }
    }

    [[nodiscard]] double centerX() const { return orbits().centerX; }
    [[nodiscard]] double centerY() const { return orbits().centerY; }

  private:
    // The in-memory platform with the game's own frame buffer, the one the window shows: drawing writes
    // indices only, where the in-memory one hands every pixel to a virtual call of its own.
    class GamePlatform : public SoundLogPlatform {
      public:
        std::shared_ptr<qub::display::FrameBuffer> createFrameBuffer(int width, int height,
                                                                     const qub::Palette& palette) override {
            return std::make_shared<qub::platforms::openfl::FrameBuffer>(width, height, palette);
        }
    };

    static ShippedEngine boot() {
        qub::Config config;
        config.resolution = qub::Resolution::PIXELS(256, 320);
        config.rom = shippedRom();
        config.mainScene = qub::sceneClass<PlainScene>();
        ShippedEngine booted;
        booted.platform = std::make_shared<GamePlatform>();
        booted.qub = qub::QUB::boot(booted.platform, std::move(config));
        return booted;
    }

    [[nodiscard]] const ecs::systems::OrbitSystem& orbits() const {
        return *engine->getSystem<ecs::systems::OrbitSystem>();
    }

    // The shop's recipe, on an allowed orbit with the speed the preview would give it, turning either way.
    void addSatellite(const std::string& type) {
        const auto satellite = game->buyUISystem->spawnSatellite(type);
        auto& orbiter = *satellite->ptr<ecs::components::Orbiter>();
        const double height = INNER + std::floor(qub::random() * 11) * 10;
        orbiter.phase = qub::random() * TURN;
        orbiter.rX = height;
        orbiter.rY = height;
        orbiter.angularSpeed = ecs::systems::OrbitSystem::heightToSpeed(height) * (qub::random() < 0.5 ? -1 : 1);
        engine->add(satellite);
    }

    // Somewhere in the band, heading for the planet at the game's speed.
    void place(ecs::core::Entity& meteor) const {
        const double a = qub::random() * TURN;
        const double h = INNER + 5 + qub::random() * (OUTER - INNER);
        meteor.ptr<ecs::components::Spatial>()->set(centerX() + std::cos(a) * h, centerY() + std::sin(a) * h);
        if (auto* v = meteor.ptr<ecs::components::Velocity>()) {
            v->x = 0;
            v->y = 0;
        }
    }
};

} // namespace qubtest
