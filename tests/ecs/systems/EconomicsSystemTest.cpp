// Ore money: every change stores the new amount, then tells the listener, whatever the amount.
#include "ecs/systems/EconomicsSystem.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

using ecs::systems::EconomicsSystem;

// Each case runs on a fresh system whose listener records every amount it is told, so both the
// stored amount and the sequence of calls are checked.
TEST(EconomicsSystem, TellsTheListenerAfterEveryChange) {
    struct Case {
        const char* what;
        std::function<void(EconomicsSystem&)> run;
        int ore;
        std::vector<int> told;
    };
    const Case cases[] = {
        {"a new system holds 0 and tells nothing", [](EconomicsSystem&) {}, 0, {}},
        {"collect then spend",
         [](EconomicsSystem& e) {
             e.collect(200);
             e.spend(50);
         },
         150,
         {200, 150}},
        {"spending more than is held goes negative",
         [](EconomicsSystem& e) {
             e.collect(10);
             e.spend(30);
         },
         -20,
         {10, -20}},
        {"collecting nothing still tells",
         [](EconomicsSystem& e) {
             e.collect(5);
             e.collect(0);
             e.spend(0);
         },
         5,
         {5, 5, 5}},
        {"set_ore replaces and returns the amount", [](EconomicsSystem& e) { EXPECT_EQ(e.set_ore(42), 42); }, 42, {42}},
        {"amounts at the int limits wrap rather than overflow",
         [](EconomicsSystem& e) {
             // INT_MAX plus 1 is told as INT_MIN, and spending INT_MIN from INT_MIN leaves 0; the
             // expected list holds these wrapped values.
             e.set_ore(INT_MAX);
             e.collect(1);
             e.spend(INT_MIN);
         },
         0,
         {INT_MAX, INT_MIN, 0}},
    };
    for (const auto& c : cases) {
        std::vector<int> told;
        // The listener captures told by reference; both live only for this pass of the loop.
        EconomicsSystem economics([&](int ore) { told.push_back(ore); });
        c.run(economics);
        EXPECT_EQ(economics.ore(), c.ore) << c.what;
        EXPECT_EQ(told, c.told) << c.what;
    }
}

TEST(EconomicsSystem, IsFoundThroughTheEngineAndTakesEveryEntity) {
    const auto engine = std::make_shared<ecs::core::Engine>();
    std::vector<int> told;
    engine->addSystem(std::make_shared<EconomicsSystem>([&](int ore) { told.push_back(ore); }));
    const auto entity = std::make_shared<ecs::core::Entity>();
    engine->add(entity);
    EXPECT_TRUE(engine->inEngine(*entity));
    // The change made through the instance found by getSystem reaches the listener given when the
    // system was added to the engine.
    engine->getSystem<EconomicsSystem>()->collect(7);
    engine->update(1);
    // The update adds nothing to told, so the only entry is the collected 7.
    EXPECT_EQ(told, std::vector<int>{7});

    // A system made without a listener does not fail on a change.
    EconomicsSystem silent(nullptr);
    // With a null listener, collect still stores the amount.
    silent.collect(3);
    EXPECT_EQ(silent.ore(), 3);
}
