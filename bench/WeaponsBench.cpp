// The weapons and collisions of a busy playfield, per frame: satellites of the three kinds on orbits of
// height 20 to 120 both ways, meteors kept within the guns' reach, a field of mines, the fireball streams
// and some ore pieces bouncing off each other; at the game's busiest and at ten times the satellites,
// meteors and bombs. Each figure is also given as a share of the 16.7 ms frame budget, and once more with
// the straightforward pair and reach scans for comparison.
#include "ecs/components/Aim.hpp"
#include "ecs/components/Audio.hpp"
#include "ecs/components/BombSpawn.hpp"
#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/FireGun.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/Hostile.hpp"
#include "ecs/components/LaserGun.hpp"
#include "ecs/components/Orbiter.hpp"
#include "ecs/components/ResolveCollision.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/AimSystem.hpp"
#include "ecs/systems/BombSpawnSystem.hpp"
#include "ecs/systems/BombSystem.hpp"
#include "ecs/systems/CollisionResolveSystem.hpp"
#include "ecs/systems/CollisionSystem.hpp"
#include "ecs/systems/FireBallSystem.hpp"
#include "ecs/systems/FireGunSystem.hpp"
#include "ecs/systems/LaserGunSystem.hpp"
#include "ecs/systems/MoverSystem.hpp"
#include "ecs/systems/OrbitSystem.hpp"
#include "ecs/systems/TtlSystem.hpp"
#include "qub/Random.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "support/ShippedRom.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace ecs::components;
using ecs::core::classOf;
using ecs::core::Engine;
using ecs::core::EntityPtr;

// The length in seconds of one frame at 60 Hz. It is both the time step given to each update and
// the budget the share is measured against.
constexpr double FRAME_BUDGET = 1.0 / 60;
// A full circle in radians, used for random orbit phases.
constexpr double TURN = 6.283185307179586;

// What keeps the world steady in place of the game's other systems: one-shot sounds leave at once (no mixer
// here), meteors stay whole, ore stays on screen.
class Upkeep : public ecs::core::System {
  public:
    // The counters keep only the part after the last dot, so this system reports as "Upkeep_us".
    static constexpr std::string_view CLASS_NAME = "bench.Upkeep";
    Upkeep() : System({}) {}
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    // The component checks below sort out the kinds of entity this system deals with.
    void updateEntity(const EntityPtr& e, double) override {
        // The sound entity is removed and the rest of the function is skipped for it.
        if (e->has<Audio>()) return engine->remove(e);
        auto* s = e->ptr<Spatial>();
        // In this world only ore has ResolveCollision. Ore that leaves the 256 × 320 field is put
        // back at the centre (128, 160), so the pieces keep colliding. The && means s is only read
        // for such entities.
        if (e->has<ResolveCollision>() && (s->x < 0 || s->x > 256 || s->y < 0 || s->y > 320)) s->set(128, 160);
        // Meteors hang in the band of orbits, where every kind of satellite passes them, and never die.
        if (auto* health = e->ptr<Health>()) health->current = 10;
    }
};

// Owns the engine and frame buffer. The constructor builds the whole world and warms it up, so a
// benchmark only has to time frames.
struct Frame {
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    std::unique_ptr<qub::display::FrameBuffer> fb;

    Frame(int scale, bool naive) {
        // A fixed seed, so every run and both scan modes start from the same world.
        qub::seedRandom(1234);
        std::vector<std::uint32_t> colors(17, 0xFFFFFFFF);
        fb = std::make_unique<qub::display::FrameBuffer>(256, 320, qub::Palette(colors));
        // Static: the shipped ROM is loaded once and shared by every Frame in the process.
        static const auto rom = qubtest::shippedRom();
        engine->addSystem(std::make_shared<ecs::systems::TtlSystem>());
        engine->addSystem(std::make_shared<ecs::systems::OrbitSystem>(128.0, 160.0));
        engine->addSystem(std::make_shared<ecs::systems::BombSpawnSystem>(rom));
        // The naive flag on the collision, aim and bomb systems chooses the straightforward pair
        // and reach scans used for comparison.
        engine->addSystem(std::make_shared<ecs::systems::CollisionSystem>())->naive = naive;
        engine->addSystem(std::make_shared<ecs::systems::CollisionResolveSystem>());
        engine->addSystem(std::make_shared<ecs::systems::MoverSystem>());
        engine->addSystem(std::make_shared<ecs::systems::AimSystem>())->naive = naive;
        engine->addSystem(std::make_shared<ecs::systems::LaserGunSystem>());
        engine->addSystem(std::make_shared<ecs::systems::FireGunSystem>());
        engine->addSystem(std::make_shared<ecs::systems::FireBallSystem>());
        engine->addSystem(std::make_shared<ecs::systems::BombSystem>())->naive = naive;
        engine->addSystem(std::make_shared<Upkeep>());

        auto orbit = [](double& height, double& phase, double& speed) {
            // Heights come in steps of 10 from 20 to 120, since floor(random × 11) gives 0 to 10.
            // The random sign sends about half the orbits each way.
            height = 20 + std::floor(qub::random() * 11) * 10;
            phase = qub::random() * TURN;
            speed = ecs::systems::OrbitSystem::heightToSpeed(height) * (qub::random() < 0.5 ? -1 : 1);
        };
        // Thirty satellites of each of the three kinds per unit of scale: 90 at scale 1 and 900 at
        // scale 10.
        for (int i = 0; i < 30 * scale; ++i) {
            for (int kind = 0; kind < 3; ++kind) {
                double h, p, w;
                orbit(h, p, w);
                auto sat = std::make_shared<ecs::core::Entity>();
                sat->emplace<Spatial>();
                sat->emplace<Orbiter>(p, h, h, w);
                // Every satellite aims at entities of the Hostile class, which here are the
                // meteors.
                sat->emplace<Aim>(classOf<Hostile>());
                if (kind == 0) {
                    // The laser reaches 40 and the fire gun 30. The third kind has no trigger
                    // radius and only spawns bombs.
                    sat->emplace<TriggerRadius>(40.0);
                    sat->emplace<LaserGun>();
                } else if (kind == 1) {
                    sat->emplace<TriggerRadius>(30.0);
                    sat->emplace<FireGun>();
                } else {
                    sat->emplace<BombSpawn>();
                }
                engine->add(sat);
            }
        }
        for (int i = 0; i < 10 * scale; ++i) {
            double h, p, w;
            orbit(h, p, w);
            // Meteors sit 5 above a random orbit height, between 25 and 125 from the centre, at
            // the orbit's phase angle.
            h += 5;
            auto m = std::make_shared<ecs::core::Entity>();
            m->emplace<Spatial>(128 + std::cos(p) * h, 160 + std::sin(p) * h);
            m->emplace<Hostile>();
            m->emplace<TriggerRadius>(5.0);
            m->emplace<Health>(10.0);
            m->emplace<CollisionCircle>(5.0);
            m->emplace<CollisionResult>();
            engine->add(m);
        }
        // There are 100 ore pieces whatever the scale. They start in a 20 × 20 square around the
        // centre with speeds of −10 to 10 on each axis.
        for (int i = 0; i < 100; ++i) {
            auto ore = std::make_shared<ecs::core::Entity>();
            ore->emplace<Spatial>(118 + qub::random() * 20, 150 + qub::random() * 20);
            ore->emplace<Velocity>((qub::random() - 0.5) * 20, (qub::random() - 0.5) * 20);
            ore->emplace<CollisionCircle>(2.0);
            ore->emplace<CollisionResult>();
            ore->emplace<ResolveCollision>();
            engine->add(ore);
        }
        // Warm up: mine fields laid (about 300 bombs at 1x), fireball streams steady.
        for (int i = 0; i < 240; ++i) step();
    }

    void step() {
        engine->update(FRAME_BUDGET);
        engine->render(*fb);
    }
};

// Systems are timed one by one instead of as one engine update, so each system gets a figure of
// its own as well as the total.
void BM_WeaponsFrame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const bool naive = state.range(1) != 0;
    Frame frame(scale, naive);
    std::vector<double> perSystem(frame.engine->systems.size(), 0);
    double total = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < frame.engine->systems.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            // Each system is updated and then drawn straight after, so its figure includes its
            // drawing.
            frame.engine->systems[i]->update(FRAME_BUDGET);
            frame.engine->systems[i]->render(*frame.fb);
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            perSystem[i] += spent;
            total += spent;
        }
        benchmark::DoNotOptimize(frame.fb->indecies().data());
    }
    const double n = static_cast<double>(state.iterations());
    // For example, an average of 1.67 ms of system time per frame gives 10 %.
    state.counters["share_of_16.7ms_%"] = 100 * total / n / FRAME_BUDGET;
    for (std::size_t i = 0; i < perSystem.size(); ++i) {
        std::string name(frame.engine->systems[i]->className());
        // "bench.Upkeep" becomes "Upkeep". For a name with no dot, rfind gives npos and npos + 1
        // wraps to 0, so the whole name is kept.
        name = name.substr(name.rfind('.') + 1);
        state.counters[name + "_us"] = 1e6 * perSystem[i] / n;
    }
    // Fireballs and bombs are counted once, in the world as the last timed frame left it, not
    // averaged over the run.
    std::size_t balls = frame.engine->getByName("fireBall").size(), bombs = frame.engine->getByName("bomb").size();
    state.counters["fireballs"] = static_cast<double>(balls);
    double entries = 0;
    // Adds up the collision list of every entity in the collision system after the last frame.
    for (const auto& e : frame.engine->getSystem<ecs::systems::CollisionSystem>()->entities)
        entries += static_cast<double>(e->ptr<CollisionResult>()->collisions.size());
    state.counters["overlaps"] = entries;

    state.counters["bombs"] = static_cast<double>(bombs);
}
// The game's busiest playfield and ten times its satellites and meteors, each run with the fast
// scans and with the naive ones.
BENCHMARK(BM_WeaponsFrame)
    ->ArgNames({"scale", "naive"})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
