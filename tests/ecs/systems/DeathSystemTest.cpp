// Dying: the entity leaves the world, releases its payload and leaves an explosion where it stood.
#include "LifecycleWorld.hpp"

#include "ecs/components/Action.hpp"
#include "ecs/components/Death.hpp"
#include "ecs/components/Emitter.hpp"
#include "ecs/components/EntityContainer.hpp"
#include "ecs/components/Explosion.hpp"
#include "ecs/systems/DeathSystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "qub/Random.hpp"

#include <gtest/gtest.h>

using namespace lifetest;
using namespace ecs::components;
using namespace ecs::systems;

namespace {

// Builds an entity that dies on the next pass. With positioned it stands at (40.5, 70.25), where
// the explosion is expected. With carrying it holds a payload entity with one do-nothing Action,
// which should join the engine on death.
EntityPtr dying(const std::string& name, bool positioned, bool carrying) {
    auto e = std::make_shared<ecs::core::Entity>(name);
    if (positioned) e->emplace<Spatial>(40.5, 70.25);
    if (carrying) e->emplace<EntityContainer>(ecs::core::Entity::of({std::make_shared<Action>([] {})}));
    e->emplace<Death>();
    return e;
}

} // namespace

TEST(DeathSystem, RemovesReleasesAndExplodes) {
    struct Case {
        bool positioned;
        bool carrying;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        const auto engine = engineWith({std::make_shared<EconomicsSystem>(nullptr), std::make_shared<DeathSystem>()});
        const auto e = dying("meteor", c.positioned, c.carrying);
        engine->add(e);
        // The seed makes the explosion's random size reproducible, so it can be redrawn at the end
        // of the case and compared.
        qub::seedRandom(7);
        engine->update(1.0 / 60);
        EXPECT_FALSE(engine->inEngine(*e));
        if (c.carrying) {
            // The payload joins the engine once its carrier dies.
            EXPECT_TRUE(engine->inEngine(*e->get<EntityContainer>()->entity));
        }
        const auto& explosions = engine->getByName("explosion");
        // Without a Spatial there is no place to put an explosion, so none is made.
        ASSERT_EQ(explosions.size(), c.positioned ? 1u : 0u);
        if (!c.positioned) continue;
        const auto& at = *explosions[0]->get<Spatial>();
        EXPECT_EQ(at.x, 40.5);
        EXPECT_EQ(at.y, 70.25);
        // The explosion takes its own random size, and its particle cloud the same radius.
        qub::seedRandom(7);
        // The first draw after seed 7, scaled by 5 and shifted by 10, must be the one the
        // explosion used.
        const double radius = qub::random() * 5 + 10;
        EXPECT_EQ(explosions[0]->get<Explosion>()->maxRadius, radius);
        EXPECT_EQ(explosions[0]->get<Emitter>()->radius, radius);
    }
}

TEST(DeathSystem, TheOneBehindARemovedEntityWaitsForTheNextPass) {
    const auto engine = engineWith({std::make_shared<EconomicsSystem>(nullptr), std::make_shared<DeathSystem>()});
    const auto a = dying("a", false, false), b = dying("b", false, false), c = dying("c", false, false);
    // In the first pass a and c are removed, but b moves into a's place and is skipped. Only the
    // second pass removes it.
    engine->add({a, b, c});
    engine->update(1.0 / 60);
    EXPECT_FALSE(engine->inEngine(*a));
    EXPECT_TRUE(engine->inEngine(*b));
    EXPECT_FALSE(engine->inEngine(*c));
    engine->update(1.0 / 60);
    EXPECT_FALSE(engine->inEngine(*b));
}
