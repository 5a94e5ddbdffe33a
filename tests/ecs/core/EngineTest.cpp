// The entity engine: registration, name lists, matching on add and re-match, system order and flags, and a
// teardown that frees worlds whose components refer to each other.
#include "CoreFixture.hpp"

#include "ecs/components/Action.hpp"
#include "ecs/components/EntityContainer.hpp"

#include <gtest/gtest.h>

using namespace ecstest;
using ecs::core::classOf;
using ecs::core::Engine;
using ecs::core::Entity;
using ecs::core::EntityPtr;

TEST(Engine, RegistersMatchedEntitiesAndTracesTheOthers) {
    const auto engine = std::make_shared<Engine>();
    const auto e = named("lonely");
    testing::internal::CaptureStderr();
    engine->add(e);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("src/ecs/core/Engine.cpp"), std::string::npos) << err;
    EXPECT_NE(err.find("ecs.core.Engine.add: No matching system"), std::string::npos) << err;
    EXPECT_FALSE(engine->inEngine(*e));
    EXPECT_EQ(e->engine(), nullptr);
    EXPECT_TRUE(engine->getByName("lonely").empty());

    engine->addSystem(std::make_shared<LogSystem<'1'>>());
    engine->add(e);
    EXPECT_TRUE(engine->inEngine(*e));
    EXPECT_EQ(e->engine(), engine);
    EXPECT_EQ(engine->queryEntities({}).size(), 1u);
}

TEST(Engine, NameListsFollowRegistrationAndStay) {
    const auto engine = std::make_shared<Engine>();
    engine->addSystem(std::make_shared<LogSystem<'1'>>());
    const auto first = named("earth"), second = named("earth");
    engine->add({first, second});
    const auto& list = engine->getByName("earth");
    EXPECT_EQ(list, (std::vector<EntityPtr>{first, second}));
    engine->remove(first);
    EXPECT_EQ(list, (std::vector<EntityPtr>{second}));
    engine->remove(second);
    EXPECT_TRUE(engine->namedEntities.count("earth"));
    // The removed entity keeps its engine and its components; a component change registers it again.
    EXPECT_EQ(first->engine(), engine);
    first->emplace<A>();
    EXPECT_TRUE(engine->inEngine(*first));
    EXPECT_EQ(list, (std::vector<EntityPtr>{first}));
}

TEST(Engine, RematchFollowsComponents) {
    const auto engine = std::make_shared<Engine>();
    const auto needsA = engine->addSystem(std::make_shared<LogSystem<'1'>>(std::vector{classOf<A>()}));
    const auto needsAB = engine->addSystem(std::make_shared<LogSystem<'2'>>(std::vector{classOf<A>(), classOf<B>()}));
    const auto e = named("e");
    e->emplace<A>();
    engine->add(e);
    EXPECT_TRUE(needsA->has(e));
    EXPECT_FALSE(needsAB->has(e));
    e->emplace<B>();
    EXPECT_TRUE(needsAB->has(e));
    EXPECT_EQ(needsA->entities.size(), 1u); // not offered twice by a re-match
    e->remove(B());
    EXPECT_FALSE(needsAB->has(e));
    // Losing the last matching component takes it out of the engine and its name list.
    e->remove(A());
    EXPECT_FALSE(needsA->has(e));
    EXPECT_FALSE(engine->inEngine(*e));
    EXPECT_TRUE(engine->getByName("e").empty());
    // An entity added twice is in its systems twice.
    e->emplace<A>();
    engine->add(e);
    EXPECT_EQ(needsA->entities.size(), 2u);
    EXPECT_EQ(engine->queryEntities({classOf<A>()}).size(), 1u);
    EXPECT_TRUE(engine->queryEntities({classOf<C>()}).empty());
}

TEST(Engine, SystemsByClassInOrderWithTheirFlags) {
    const auto engine = std::make_shared<Engine>();
    const auto s1 = engine->addSystem(std::make_shared<LogSystem<'1'>>());
    const auto s2 = engine->addSystem(std::make_shared<LogSystem<'2'>>());
    const auto again = std::make_shared<LogSystem<'1'>>();
    EXPECT_EQ(engine->addSystem(again), again);
    EXPECT_EQ(engine->systems.size(), 2u);
    EXPECT_EQ(engine->getSystem<LogSystem<'1'>>(), s1);
    EXPECT_EQ(again->engine, nullptr);
    EXPECT_EQ(engine->getSystem("test.S9"), nullptr);

    const auto e = named("e");
    engine->add(e);
    // A flag changed by an earlier system takes effect for a later one in the same pass.
    s1->onVisit = [&](const EntityPtr&) { s2->enabled = false; };
    engine->update(0);
    EXPECT_EQ(s1->visits.size(), 1u);
    EXPECT_TRUE(s2->visits.empty());
    s2->enabled = true;
    s2->updatable = false;
    engine->update(0);
    EXPECT_TRUE(s2->visits.empty());
}

TEST(Engine, TeardownFreesWorldsWhoseComponentsReferToEachOther) {
    std::weak_ptr<Entity> meteor, trigger, outside;
    {
        const auto engine = std::make_shared<Engine>();
        engine->addSystem(std::make_shared<LogSystem<'1'>>());
        auto m = named("meteor");
        auto t = std::make_shared<Entity>();
        // The trigger's function holds the meteor that carries the trigger: a cycle.
        t->emplace<ecs::components::Action>([m] { (void)m; });
        m->emplace<ecs::components::EntityContainer>(t);
        engine->add(m);
        // A removed entity that still refers to a registered one.
        auto r = named("removed");
        r->emplace<ecs::components::EntityContainer>(m);
        engine->add(r);
        engine->remove(r);
        meteor = m;
        trigger = t;
        outside = r;
    }
    EXPECT_TRUE(meteor.expired());
    EXPECT_TRUE(trigger.expired());
    EXPECT_TRUE(outside.expired());
}

// Entities come and go in any order, also back again and in two engines at once, and gain and lose classes:
// queries keep id order and membership answers follow, as a search of the engine's map would give them.
TEST(Engine, QueriesAndMembershipFollowEveryRegistration) {
    const auto one = std::make_shared<Engine>(), two = std::make_shared<Engine>();
    for (const auto& engine : {one, two}) engine->addSystem(std::make_shared<LogSystem<'1'>>());
    std::vector<EntityPtr> pool;
    for (int i = 0; i < 300; ++i) {
        pool.push_back(named("e"));
        if (i % 3 == 0) pool.back()->emplace<A>();
    }
    std::uint64_t state = 12345;
    const auto next = [&](std::uint64_t n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (state >> 33) % n;
    };
    for (int step = 0; step < 5000; ++step) {
        const auto& engine = next(2) ? one : two;
        const auto& e = pool[next(pool.size())];
        switch (next(6)) {
        case 0:
            engine->remove(e);
            break;
        // Classes change also while an entity is held by the engine that did not register it last.
        case 1:
            e->emplace<B>();
            break;
        case 2:
            e->remove(B());
            break;
        default:
            engine->add(e);
        }
        if (step % 97 != 0) continue;
        for (const auto& held : {one, two}) {
            std::vector<int> expected, withA, withB;
            for (const auto& [id, entity] : held->entities) {
                expected.push_back(id);
                if (entity->has<A>()) withA.push_back(id);
                if (entity->has<B>() && entity->has<A>()) withB.push_back(id);
            }
            const auto ids = [&](const std::vector<ecs::core::ComponentClass>& classes) {
                std::vector<int> found;
                for (const auto& entity : held->queryEntities(classes)) found.push_back(entity->id);
                return found;
            };
            ASSERT_EQ(ids({}), expected) << step;
            ASSERT_EQ(ids({classOf<A>()}), withA) << step;
            ASSERT_EQ(ids({classOf<B>(), classOf<A>()}), withB) << step;
            for (const auto& entity : pool) ASSERT_EQ(held->inEngine(*entity), held->entities.count(entity->id) != 0);
        }
    }
}
