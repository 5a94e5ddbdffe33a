// The particle system in the game's busiest frame: the trails of 90 satellites, 10 meteors and 400 fireballs,
// about 12 000 particles alive, aged, emitted and drawn once a frame; and the same at ten times the entities,
// as in the game's busiest frame at that scale (some 130 000 particles). Prints the frame's share of the
// 16.7 ms budget of one frame at 60 Hz.
#include "ecs/components/Emitter.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/DrawParticlesSystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "qub/Random.hpp"
#include "qub/display/FrameBuffer.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace ecs::components;

constexpr double FRAME = 1.0 / 60;

struct Trail {
    int count;
    Emitter emitter;
};

void BM_ParticlesBusiestFrame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const int fireballs = static_cast<int>(state.range(1));
    qub::seedRandom(1);
    auto engine = std::make_shared<ecs::core::Engine>();
    // The game registers every entity with its economics system, which needs no components.
    engine->addSystem(std::make_shared<ecs::systems::EconomicsSystem>(nullptr));
    const auto particles = engine->addSystem(std::make_shared<ecs::systems::DrawParticlesSystem>());
    const auto list = [](std::vector<int> c) { return std::make_shared<std::vector<int>>(std::move(c)); };
    const std::vector<Trail> trails = {
        {90 * scale, Emitter(0.1, 1, 0, 5.0, list({16}))},        // satellites
        {10 * scale, Emitter(0.1, 3, 3.0, 3.0, list({3, 4, 5}))}, // meteors
        {fireballs, Emitter(0.1, 4, 3, 1, list({4, 5}))},         // fireballs
    };
    for (const auto& trail : trails) {
        for (int k = 0; k < trail.count; ++k) {
            auto e = std::make_shared<ecs::core::Entity>();
            const double a = qub::random() * 6.283185307179586;
            const double h = 20 + qub::random() * 100;
            e->emplace<Spatial>(128 + std::cos(a) * h, 160 + std::sin(a) * h);
            auto emitter = std::make_shared<Emitter>(trail.emitter);
            // Entities born at different moments burst in different frames.
            emitter->time = qub::random() * emitter->interval;
            e->add(emitter);
            engine->add(e);
        }
    }
    std::vector<std::uint32_t> colors(17, 0xFF);
    qub::display::FrameBuffer fb(256, 320, qub::Palette(colors));
    // Warm up until births and deaths balance.
    for (int frame = 0; frame < 600; ++frame) engine->update(FRAME);

    std::size_t alive = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine->update(FRAME);
        engine->render(fb);
        alive += particles->particles.size();
        benchmark::DoNotOptimize(fb.indecies().data());
    }
    state.counters["particles"] = benchmark::Counter(static_cast<double>(alive), benchmark::Counter::kAvgIterations);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // The share of one frame at 60 Hz, in per cent.
    state.counters["frame_budget_%"] = elapsed.count() / static_cast<double>(state.iterations()) / FRAME * 100;
}
// The game's fire satellites keep more fireballs in the air at ten times the satellites than ten times as many.
BENCHMARK(BM_ParticlesBusiestFrame)->ArgNames({"scale", "fireballs"})->Args({1, 400})->Args({10, 4600});

} // namespace
