// The shop's and the placement preview's work per frame on the shipped ROM: the buttons drawn while idle,
// and the preview updated and drawn while placing, in a world of 0 or 5000 other entities (every entity is
// a member of the shop). Each figure is also printed as a share of the 16.7 ms frame budget.
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/BuyUISystem.hpp"
#include "ecs/systems/DrawOrbitPreviewSystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "ecs/systems/OrbitSystem.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "support/ShippedRom.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace ecs::systems;

constexpr double FRAME_BUDGET = 1.0 / 60;

void BM_ShopFrame(benchmark::State& state) {
    const auto booted = qubtest::bootShipped();
    const auto engine = std::make_shared<ecs::core::Engine>();
    engine->addSystem(std::make_shared<EconomicsSystem>(nullptr))->set_ore(150);
    engine->addSystem(std::make_shared<OrbitSystem>(128.0, 160.0));
    const auto preview = engine->addSystem(std::make_shared<DrawOrbitPreviewSystem>());
    const auto shop = engine->addSystem(std::make_shared<BuyUISystem>(*booted.qub));
    for (int i = 0; i < 3; ++i) shop->unlockNext();
    for (int i = 0; i < state.range(1); ++i) {
        const auto e = std::make_shared<ecs::core::Entity>();
        e->emplace<ecs::components::Spatial>(i % 256, i % 320);
        engine->add(e);
    }
    const bool placing = state.range(0) != 0;
    if (placing) shop->mouseEvent(qub::input::MouseEvent::DOWN(qub::input::MouseButton::LEFT, 102, 300));
    auto& fb = *booted.qub->frameBuffer;
    int frame = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        preview->setMousePos(128 + frame % 100, 40);
        engine->update(FRAME_BUDGET);
        engine->render(fb);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frame;
    }
    benchmark::DoNotOptimize(fb.getIndex(0, 0));
    state.counters["budget_%"] = 100 * seconds / static_cast<double>(state.iterations()) / FRAME_BUDGET;
}
BENCHMARK(BM_ShopFrame)->ArgNames({"placing", "others"})->Args({0, 0})->Args({1, 0})->Args({0, 5000})->Args({1, 5000});

} // namespace
