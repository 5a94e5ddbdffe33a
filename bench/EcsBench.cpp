// The entity engine at the game's scale: one update and render pass of the game scene's systems over 1 000
// entities spread over their component sets, and the re-match that every component change costs.
#include "Game.hpp"
#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/HealthDisplay.hpp"
#include "ecs/components/Kill.hpp"
#include "ecs/components/Orbiter.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Sprite.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/core/System.hpp"
#include "qub/Random.hpp"
#include "qub/rom/Rom.hpp"
#include "support/ShippedRom.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace ecs::components;
constexpr double FRAME_BUDGET_NS = 1e9 / 60;

// A game scene whose script is stopped, with `count` entities of the kinds the systems act on that neither
// die nor leave, so that every pass sees the same world.
struct World {
    qubtest::ShippedEngine booted = qubtest::bootShipped();
    std::shared_ptr<Game> game;

    explicit World(int count) {
        qub::seedRandom(1);
        game = std::static_pointer_cast<Game>(booted.qub->setScene(qub::sceneClass<Game>(), nullptr, true));
        game->engine->getSystem("ecs.systems.ScriptSystem")->enabled = false;
        const auto sprite = booted.qub->rom->sprites.at("ore");
        for (int i = 0; i < count; ++i) {
            auto e = std::make_shared<ecs::core::Entity>();
            e->emplace<Spatial>(qub::random() * 256, qub::random() * 320);
            switch (i % 5) {
            case 0:
                e->emplace<Velocity>(qub::random() - 0.5, qub::random() - 0.5);
                break;
            case 1:
                e->emplace<Orbiter>(qub::random() * 6, 50, 50, 0.1);
                break;
            case 2:
                e->emplace<Sprite>(sprite, 0.5, 0.5);
                break;
            case 3:
                e->emplace<Health>(10, std::nullopt, false);
                e->emplace<HealthDisplay>();
                break;
            default:
                e->emplace<CollisionCircle>(2);
                e->emplace<CollisionResult>();
                e->emplace<TriggerRadius>(3);
            }
            game->engine->add(e);
        }
    }
};

void BM_EnginePass1000(benchmark::State& state) {
    World world(1000);
    auto& fb = *world.booted.qub->frameBuffer;
    std::chrono::nanoseconds spent{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.game->engine->update(1.0 / 60);
        world.game->engine->render(fb);
        spent += std::chrono::steady_clock::now() - start;
    }
    state.counters["systems"] = static_cast<double>(world.game->engine->systems.size());
    // Wall time per pass as a percentage of the 16.7 ms frame budget.
    state.counters["pct_of_frame"] =
        static_cast<double>(spent.count()) / static_cast<double>(state.iterations()) / FRAME_BUDGET_NS * 100;
}
BENCHMARK(BM_EnginePass1000)->Unit(benchmark::kMicrosecond);

// A component added and removed again on one of 1 000 entities: two re-matches against every system.
void BM_Rematch1000(benchmark::State& state) {
    World world(1000);
    const auto e = world.game->engine->entities.rbegin()->second;
    const Kill kill;
    for (auto _ : state) {
        e->emplace<Kill>();
        e->remove(kill);
    }
    state.counters["s_per_rematch"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Rematch1000);

} // namespace
