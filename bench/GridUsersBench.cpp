// The passes that look for what lies near each member (collision detection, aiming, the mines) alone on the
// steady busiest world at the game's scale and at ten times the satellites and meteors. Each pass runs once
// more on each frame's world, after the frame itself, timed on the thread's own processor clock so that
// other work on a busy machine does not count; the mean and the best of the frames are given, each as a
// share of the 16.7 ms frame of 60 Hz.
#include "ecs/core/Engine.hpp"
#include "ecs/systems/AimSystem.hpp"
#include "ecs/systems/BombSystem.hpp"
#include "ecs/systems/CollisionSystem.hpp"
#include "support/BusiestWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

namespace {

using qubtest::BusiestWorld;

constexpr double FRAME_BUDGET = 1.0 / 60;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_GridUsers(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    BusiestWorld world(90 * scale, 10 * scale, 20240601);
    world.layMines(120);
    for (int i = 0; i < 300; ++i) {
        world.frame();
        world.keepMeteors();
    }
    ecs::core::System* const passes[] = {world.engine->getSystem<ecs::systems::CollisionSystem>().get(),
                                         world.engine->getSystem<ecs::systems::AimSystem>().get(),
                                         world.engine->getSystem<ecs::systems::BombSystem>().get()};
    const char* const names[] = {"Collision", "Aim", "Bomb"};
    double spent[3] = {0, 0, 0}, best[3] = {1, 1, 1};
    for (auto _ : state) {
        world.frame();
        world.keepMeteors();
        double all = 0;
        for (int p = 0; p < 3; ++p) {
            const double start = threadSeconds();
            passes[p]->update(BusiestWorld::FRAME);
            const double seconds = threadSeconds() - start;
            spent[p] += seconds;
            best[p] = std::min(best[p], seconds);
            all += seconds;
        }
        world.keepMeteors();
        state.SetIterationTime(all);
    }
    const double n = static_cast<double>(state.iterations());
    for (int p = 0; p < 3; ++p) {
        state.counters[std::string(names[p]) + "_%"] = 100 * spent[p] / n / FRAME_BUDGET;
        state.counters[std::string(names[p]) + "_best_%"] = 100 * best[p] / FRAME_BUDGET;
    }
    state.counters["members"] = static_cast<double>(passes[0]->entities.size());
}
BENCHMARK(BM_GridUsers)->ArgName("scale")->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
