// Meteors striking the planet: damage, the striker marked to die, the shake and the flash.
#include "LifecycleWorld.hpp"

#include "ecs/components/Death.hpp"
#include "ecs/components/Impact.hpp"
#include "ecs/systems/DeathSystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "ecs/systems/FlashSystem.hpp"
#include "ecs/systems/ImpactSystem.hpp"
#include "ecs/systems/ShakeSystem.hpp"
#include "support/ShippedRom.hpp"

#include <gtest/gtest.h>

using namespace lifetest;
using namespace ecs::components;
using namespace ecs::systems;

namespace {

// Members start in declaration order, so booted exists before the scene and shake read it, and the
// scene before the flash.
struct ImpactWorld {
    qubtest::ShippedEngine booted = qubtest::bootShipped();
    qubtest::PlainScene scene{*booted.qub};
    std::shared_ptr<FlashSystem> flash = std::make_shared<FlashSystem>(scene);
    std::shared_ptr<ShakeSystem> shake = std::make_shared<ShakeSystem>(booted.qub->frameBuffer);
    std::shared_ptr<Engine> engine;

    // The game's order: economics, flash, shake, death, then impacts.
    explicit ImpactWorld(bool withDeath = true) {
        // Economics, flash and shake come first, so impacts start effects that run in the next
        // frame.
        std::vector<SystemPtr> systems{std::make_shared<EconomicsSystem>(nullptr), flash, shake};
        if (withDeath) systems.push_back(std::make_shared<DeathSystem>());
        systems.push_back(std::make_shared<ImpactSystem>());
        engine = engineWith(systems);
    }

    // Each meteor adds itself to the engine; hitPower is the health it takes from the planet on a
    // strike.
    EntityPtr meteor(double x, double y, double hitPower = 10) {
        auto m = std::make_shared<ecs::core::Entity>(std::string("meteor"));
        m->emplace<Spatial>(x, y);
        m->emplace<TriggerRadius>(5);
        m->emplace<Impact>(hitPower);
        engine->add(m);
        return m;
    }
};

} // namespace

// The planet's trigger radius of 12 plus the meteor's 5 gives the reach; a strike takes the planet
// from 30 to 20.
TEST(ImpactSystem, StrikesWithinTheSumOfTheRadiiInclusive) {
    struct Case {
        double x;
        double y;
        bool strikes;
    };
    // Reach is 5 + 12 = 17 from the planet's centre.
    const std::vector<Case> cases = {{CX + 17, CY, true},      {CX, CY - 17, true},       {CX + 17.001, CY, false},
                                     {CX + 12, CY + 12, true}, {CX + 13, CY + 12, false}, {CX, CY, true}};
    for (const auto& c : cases) {
        // No death system, so a single update shows one strike and nothing else.
        ImpactWorld world(false);
        const auto earth = planet();
        world.engine->add(earth);
        const auto m = world.meteor(c.x, c.y);
        world.engine->update(1.0 / 60);
        EXPECT_EQ(m->has<Death>(), c.strikes) << c.x << ", " << c.y;
        EXPECT_EQ(earth->get<Health>()->current, c.strikes ? 20 : 30) << c.x << ", " << c.y;
        EXPECT_EQ(world.shake->shaking, c.strikes);
        EXPECT_EQ(world.flash->flashes, c.strikes ? 1 : 0);
    }
}

TEST(ImpactSystem, EachMeteorStrikesOnceAndThePlanetStopsAtZero) {
    ImpactWorld world;
    const auto earth = planet(30);
    world.engine->add(earth);
    // Three strikes of 10 take 30 to 0; the fourth leaves 0 rather than going negative, and the
    // planet stays since its Health may not die.
    const std::vector<double> expected = {20, 10, 0, 0};
    for (double left : expected) {
        const auto m = world.meteor(CX, CY + 10);
        world.engine->update(1.0 / 60);
        EXPECT_TRUE(m->has<Death>());
        EXPECT_EQ(earth->get<Health>()->current, left);
        // The death system takes the striker away early in the next frame, before it could strike again.
        world.engine->update(1.0 / 60);
        EXPECT_FALSE(world.engine->inEngine(*m));
        EXPECT_EQ(earth->get<Health>()->current, left);
    }
    EXPECT_TRUE(world.engine->inEngine(*earth));
}

TEST(ImpactSystem, TwoStrikesInOneFrameHitTwiceAndStartTheEffectsAgain) {
    ImpactWorld world;
    const auto earth = planet(30);
    world.engine->add(earth);
    const auto a = world.meteor(CX - 10, CY);
    const auto b = world.meteor(CX + 10, CY, 4);
    world.engine->update(1.0 / 60);
    EXPECT_TRUE(a->has<Death>());
    EXPECT_TRUE(b->has<Death>());
    // Hits of 10 and 4: 30 - 14 = 16.
    EXPECT_EQ(earth->get<Health>()->current, 16);
    EXPECT_TRUE(world.shake->shaking);
    // Amplitude, duration and the count of flashes equal one strike's values: a second strike in
    // the same frame restarts the effects rather than adding to them.
    EXPECT_EQ(world.shake->amp, 10);
    EXPECT_EQ(world.shake->totalTime, 2);
    EXPECT_EQ(world.shake->time, 0);
    EXPECT_EQ(world.flash->flashes, 1);
    EXPECT_EQ(world.flash->flashTime, 0.05);
    EXPECT_EQ(world.flash->flashColor, 14);
}

TEST(ImpactSystem, ADyingStrikerStillInTheWorldStrikesAgain) {
    // Without the death system nothing removes the striker, and the test for a strike ignores Death.
    ImpactWorld world(false);
    const auto earth = planet(30);
    world.engine->add(earth);
    world.meteor(CX, CY);
    for (int frame = 0; frame < 2; ++frame) world.engine->update(1.0 / 60);
    // Two frames, two strikes of 10 by the same meteor: 30 to 10.
    EXPECT_EQ(earth->get<Health>()->current, 10);
}

TEST(ImpactSystem, WithoutAPlanetNothingHappens) {
    ImpactWorld world;
    const auto earth = planet(30);
    world.engine->add(earth);
    // The earth object keeps its health after removal, so 30 below shows nothing struck it.
    world.engine->remove(earth);
    const auto m = world.meteor(CX, CY);
    world.engine->update(1.0 / 60);
    EXPECT_FALSE(m->has<Death>());
    EXPECT_EQ(earth->get<Health>()->current, 30);
    EXPECT_FALSE(world.shake->shaking);
    EXPECT_EQ(world.flash->flashes, 0);
}
