// Lifetimes: an entity leaves in the first pass that begins with its time used up, quietly.
#include "LifecycleWorld.hpp"

#include "ecs/components/Death.hpp"
#include "ecs/components/Ttl.hpp"
#include "ecs/systems/DeathSystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "ecs/systems/TtlSystem.hpp"

#include <gtest/gtest.h>

using namespace lifetest;
using namespace ecs::components;
using namespace ecs::systems;

TEST(TtlSystem, RemovesInThePassThatBeginsWithNoTimeLeft) {
    struct Case {
        double ttl;
        double dt;
        int removedInUpdate;
        double totalTtl;
    };
    // 1 s in quarters reaches exactly 0 after four passes; the fifth removes. Steps of 0.4 s overshoot to
    // -0.2 in the third; the fourth removes. A lifetime of 0 or less goes in the first pass.
    const std::vector<Case> cases = {{1.0, 0.25, 5, 1.0}, {1.0, 0.4, 4, 1.0}, {0, 0.1, 1, 0}, {-1, 0.1, 1, -1}};
    for (const auto& c : cases) {
        const auto engine = engineWith({std::make_shared<TtlSystem>(), std::make_shared<EconomicsSystem>(nullptr),
                                        std::make_shared<DeathSystem>()});
        auto fireball = std::make_shared<ecs::core::Entity>(std::string("fireball"));
        fireball->emplace<Spatial>(10, 10);
        const auto ttl = fireball->emplace<Ttl>(c.ttl);
        engine->add(fireball);
        int removedIn = 0;
        for (int frame = 1; frame <= 10 && removedIn == 0; ++frame) {
            engine->update(c.dt);
            if (!engine->inEngine(*fireball)) removedIn = frame;
        }
        EXPECT_EQ(removedIn, c.removedInUpdate) << c.ttl << " by " << c.dt;
        EXPECT_EQ(ttl->totalTtl, c.totalTtl);
        EXPECT_EQ(countNamed(*engine, "explosion"), 0u) << "no explosion";
        EXPECT_FALSE(fireball->has<ecs::components::Death>());
    }
}

// The walk follows the live list: the member behind one that leaves moves into its place and waits for the
// next pass, unchanged, while the rest count down.
TEST(TtlSystem, TheMemberBehindOneThatLeavesWaits) {
    const auto engine = engineWith({std::make_shared<TtlSystem>(), std::make_shared<EconomicsSystem>(nullptr)});
    std::vector<std::shared_ptr<Ttl>> ttls;
    std::vector<ecs::core::EntityPtr> balls;
    for (const double t : {0.0, 1.0, 0.0, 1.0, 1.0}) {
        balls.push_back(std::make_shared<ecs::core::Entity>(std::string("fireball")));
        ttls.push_back(balls.back()->emplace<Ttl>(t));
        engine->add(balls.back());
    }
    engine->update(0.25);
    std::vector<double> left;
    for (const auto& t : ttls) left.push_back(t->ttl);
    EXPECT_EQ(left, (std::vector<double>{0.0, 1.0, 0.0, 1.0, 0.75}));
    std::vector<bool> held;
    for (const auto& b : balls) held.push_back(engine->inEngine(*b));
    EXPECT_EQ(held, (std::vector<bool>{false, true, false, true, true}));
}
