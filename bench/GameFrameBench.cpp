// The whole frame of the game scene (Game::update + Game::render) at the busiest the game gets: 30 laser, 30
// fire and 30 mine-laying satellites, 10 meteors held in the band of orbits, the mine fields laid, the fireball
// streams and particle clouds steady; then at ten times the satellites and meteors; and the end of the game
// (the planet bursting with 100 satellites and 100 meteors about). Every figure is printed as a share of the
// 16.7 ms frame of 60 Hz on one core, beside the share the game must stay within, and the cost of the larger
// world over the smaller beside the limit of that ratio.
#include "Game.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/System.hpp"
#include "ecs/systems/CollisionSystem.hpp"
#include "ecs/systems/DrawOrbitPreviewSystem.hpp"
#include "ecs/systems/DrawParticlesSystem.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "support/BusiestWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using qubtest::BusiestWorld;

constexpr double FRAME_BUDGET = 1.0 / 60;

double share(double seconds) { return 100 * seconds / FRAME_BUDGET; }

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string shortName(std::string_view className) {
    std::string name(className.substr(className.rfind('.') + 1));
    if (name.size() > 6 && name.ends_with("System")) name.resize(name.size() - 6);
    return name;
}

// What the frame holds, as counters beside the times.
void countPopulation(benchmark::State& state, BusiestWorld& world) {
    const auto& engine = *world.engine;
    state.counters["fireballs"] = static_cast<double>(engine.getByName("fireBall").size());
    state.counters["bombs"] = static_cast<double>(engine.getByName("bomb").size());
    state.counters["meteors"] = static_cast<double>(engine.getByName("meteor").size());
    state.counters["ore"] = static_cast<double>(engine.getByName("ore").size());
    state.counters["particles"] =
        static_cast<double>(engine.getSystem<ecs::systems::DrawParticlesSystem>()->particles.size());
    double overlaps = 0;
    for (const auto& e : engine.getSystem<ecs::systems::CollisionSystem>()->entities)
        overlaps += static_cast<double>(e->ptr<ecs::components::CollisionResult>()->collisions.size());
    state.counters["overlaps"] = overlaps;
}

// A frame like Game::update + Game::render, but with the engine's two passes walked here so that each
// system's update and render is timed on its own. What the scene does around the passes (its timeline, the
// display drawn over the playfield) runs through the scene itself with every system switched off for it.
void frameBySystem(BusiestWorld& world, std::vector<double>& perSystem, double& scene) {
    Game& game = *world.game;
    auto& systems = game.engine->systems;
    auto& fb = world.frameBuffer();
    perSystem.resize(systems.size());
    const auto run = [&](bool update) {
        for (std::size_t i = 0; i < systems.size(); ++i) {
            auto& s = *systems[i];
            if (!s.enabled || !(update ? s.updatable : s.renderable)) continue;
            const auto start = Clock::now();
            if (update)
                s.update(BusiestWorld::FRAME);
            else
                s.render(fb);
            perSystem[i] += since(start);
        }
    };
    const auto sceneOnly = [&](auto&& call) {
        std::vector<bool> enabled;
        for (const auto& s : systems) enabled.push_back(std::exchange(s->enabled, false));
        const auto start = Clock::now();
        call();
        scene += since(start);
        for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->enabled = enabled[i];
    };
    run(true);
    sceneOnly([&] { game.update(BusiestWorld::FRAME); });
    fb.clear(game.clearColorIndex.value_or(0));
    run(false);
    sceneOnly([&] { game.render(fb); });
}

// The steady busiest frame at a scale of the satellites and meteors (the mine fields follow). Odd frames
// are timed whole through the scene; even ones system by system.
void BM_GameBusiestFrame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const int warmup = static_cast<int>(state.range(1));
    BusiestWorld world(90 * scale, 10 * scale, 20240601);
    world.layMines(state.range(2));
    for (int i = 0; i < warmup; ++i) {
        world.frame();
        world.keepMeteors();
    }
    const auto& systems = world.engine->systems;
    std::vector<double> perSystem(systems.size(), 0);
    double scene = 0, whole = 0, worst = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        world.frame();
        const double spent = since(start);
        state.SetIterationTime(spent);
        whole += spent;
        worst = std::max(worst, spent);
        world.keepMeteors();
        frameBySystem(world, perSystem, scene);
        world.keepMeteors();
    }
    const double n = static_cast<double>(state.iterations());
    const double target = scale == 1 ? 2 : 50;
    state.counters["frame_%"] = share(whole / n);
    state.counters["target_%"] = target;
    state.counters["worst_%"] = share(worst);
    std::vector<std::pair<double, std::string>> ranked;
    double sum = scene;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        ranked.emplace_back(perSystem[i], shortName(systems[i]->className()));
        sum += perSystem[i];
    }
    std::sort(ranked.rbegin(), ranked.rend());
    // The systems that cost anything worth naming, and the scene's own share (timeline, display).
    for (const auto& [seconds, name] : ranked)
        if (share(seconds / n) >= 0.01) state.counters[name + "_%"] = share(seconds / n);
    state.counters["scene_%"] = share(scene / n);
    state.counters["sum_%"] = share(sum / n);
    countPopulation(state, world);
    state.counters["meteors_replaced"] = world.replaced;
    if (share(whole / n) > target) state.SetLabel("OVER TARGET");
}
BENCHMARK(BM_GameBusiestFrame)
    ->ArgNames({"scale", "warmup", "mines"})
    ->Args({1, 300, 120})
    ->Args({10, 300, 120})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The cost of the world at ten times the satellites and meteors over its cost at the busiest the game gets,
// both steady and timed frame for frame in the same run, so that the ratio holds whatever the machine and its
// load. It may be at most 12: the world itself grows a little more than tenfold.
void BM_GameBusiestScaling(benchmark::State& state) {
    constexpr double LIMIT = 12;
    BusiestWorld small(90, 10, 20240601), large(900, 100, 20240601);
    for (BusiestWorld* world : {&small, &large}) {
        world->layMines(120);
        for (int i = 0; i < 300; ++i) {
            world->frame();
            world->keepMeteors();
        }
    }
    double spentSmall = 0, spentLarge = 0;
    const auto timed = [](BusiestWorld& world) {
        const auto start = Clock::now();
        world.frame();
        const double spent = since(start);
        world.keepMeteors();
        return spent;
    };
    for (auto _ : state) {
        // Ten small frames for each large one, so that both are timed over a like stretch of the run.
        double one = 0;
        for (int i = 0; i < 10; ++i) one += timed(small);
        const double ten = timed(large);
        spentSmall += one / 10;
        spentLarge += ten;
        state.SetIterationTime(one + ten);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame1x_%"] = share(spentSmall / n);
    state.counters["frame10x_%"] = share(spentLarge / n);
    state.counters["ratio"] = spentLarge / spentSmall;
    state.counters["ratio_limit"] = LIMIT;
    if (spentLarge / spentSmall > LIMIT) state.SetLabel("OVER LIMIT");
}
BENCHMARK(BM_GameBusiestScaling)->UseManualTime()->Unit(benchmark::kMillisecond);

// The end of the game: the planet's health runs out with 100 satellites and 100 meteors about, so the frame
// that bursts it, the frame in which everything dies and the frames of the explosions that follow are timed.
// Each iteration builds and warms a fresh world (not timed) and times the first frames of the end.
void BM_GameEndFrames(benchmark::State& state) {
    constexpr int FRAMES = 60;
    std::vector<double> perFrame(FRAMES, 0);
    double whole = 0, worst = 0;
    std::uint64_t seed = 7;
    for (auto _ : state) {
        BusiestWorld world(100, 100, seed++);
        for (int i = 0; i < 120; ++i) {
            world.frame();
            world.keepMeteors();
        }
        world.game->earth->ptr<ecs::components::Health>()->current = 0;
        double spent = 0;
        for (int f = 0; f < FRAMES; ++f) {
            const auto start = Clock::now();
            world.frame();
            const double one = since(start);
            perFrame[static_cast<std::size_t>(f)] += one;
            worst = std::max(worst, one);
            spent += one;
        }
        if (!world.game->gameIsOver) state.SkipWithError("the planet did not burst");
        state.SetIterationTime(spent);
        whole += spent;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = FRAMES;
    state.counters["mean_frame_%"] = share(whole / n / FRAMES);
    state.counters["worst_frame_%"] = share(worst);
    for (int f = 0; f < 3; ++f) state.counters["frame" + std::to_string(f + 1) + "_%"] = share(perFrame[f] / n);
}
BENCHMARK(BM_GameEndFrames)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
