// Running out of health: an entity that may die swaps its Health for a Death, and with it its systems.
#include "LifecycleWorld.hpp"

#include "ecs/components/Death.hpp"
#include "ecs/components/HasOre.hpp"
#include "ecs/components/HealthDisplay.hpp"
#include "ecs/components/Kill.hpp"
#include "ecs/systems/DrawHealthDisplaySystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "ecs/systems/HealthSystem.hpp"
#include "ecs/systems/SpawnOreSystem.hpp"

#include <gtest/gtest.h>

using namespace lifetest;
using namespace ecs::components;
using namespace ecs::systems;

// The third Health argument says whether the entity may die; Death is swapped in only for a
// current of 0 or below when that is true.
TEST(HealthSystem, SwapsHealthForDeathOnlyWhenTheEntityMayDie) {
    struct Case {
        const char* what;
        double current;
        bool die;
        bool dyingAlready;
        bool keepsHealth;
        bool hasDeath;
    };
    const std::vector<Case> cases = {
        {"out of health", 0, true, false, false, true},
        {"below 0 from the start", -3, true, false, false, true},
        {"still alive", 0.5, true, false, true, false},
        {"may not die (the planet)", 0, false, false, true, false},
        {"already dying keeps its health", 0, true, true, true, true},
    };
    for (const auto& c : cases) {
        // Three frames show the outcome holds after later updates, not just after the first.
        const auto engine = engineWith({std::make_shared<EconomicsSystem>(nullptr), std::make_shared<HealthSystem>()});
        auto e = std::make_shared<ecs::core::Entity>(std::string("meteor"));
        e->emplace<Health>(10, c.current, c.die);
        // With Death already present the Health is kept: the swap does not happen twice.
        if (c.dyingAlready) e->emplace<Death>();
        engine->add(e);
        for (int frame = 0; frame < 3; ++frame) engine->update(1.0 / 60);
        EXPECT_EQ(e->has<Health>(), c.keepsHealth) << c.what;
        EXPECT_EQ(e->has<Death>(), c.hasDeath) << c.what;
    }
}

// Membership in each system's entity list follows the components, so removing Health and adding
// Death moves the meteor between systems within the frame.
TEST(HealthSystem, TheSwapMovesAKilledMeteorFromTheHealthBarsToTheOreSpawner) {
    const auto health = std::make_shared<HealthSystem>();
    const auto bars = std::make_shared<DrawHealthDisplaySystem>();
    const auto spawner = std::make_shared<SpawnOreSystem>(nullptr);
    // The spawner runs before the health system, so it meets the meteor only in the next frame.
    const auto engine = engineWith({std::make_shared<EconomicsSystem>(nullptr), spawner, health, bars});
    auto meteor = std::make_shared<ecs::core::Entity>(std::string("meteor"));
    meteor->emplace<Spatial>(50, 50);
    // Max 10, current 0; with the default third argument the meteor is swapped, so that default
    // lets it die.
    meteor->emplace<Health>(10, 0);
    meteor->emplace<HealthDisplay>();
    meteor->emplace<HasOre>(0, 5);
    meteor->emplace<Kill>();
    engine->add(meteor);
    // Adding the entity is enough to put it in the health bars' list, before any update.
    ASSERT_TRUE(holds(*bars, meteor));

    engine->update(1.0 / 60);
    EXPECT_FALSE(holds(*health, meteor));
    EXPECT_FALSE(holds(*bars, meteor));
    EXPECT_TRUE(holds(*spawner, meteor));
}
