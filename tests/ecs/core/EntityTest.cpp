// Entities: ids from one counter, components under their exact class, re-matching on every change.
#include "CoreFixture.hpp"

#include <gtest/gtest.h>

using namespace ecstest;
using ecs::core::classOf;
using ecs::core::Engine;
using ecs::core::Entity;

// Every entity, named or not and whether built directly or through of(), takes the current nextID
// and moves it on by one, so three entities made in a row get consecutive ids.
TEST(Entity, IdsComeFromOneCounterWhateverTheName) {
    const auto a = std::make_shared<Entity>();
    const auto b = std::make_shared<Entity>("earth");
    const auto c = Entity::of({});
    EXPECT_EQ(b->id, a->id + 1);
    EXPECT_EQ(c->id, b->id + 1);
    EXPECT_EQ(Entity::nextID, c->id + 1);
    EXPECT_FALSE(a->name.has_value());
    EXPECT_EQ(*b->name, "earth");
}

// An entity holds at most one component per class: adding a second A replaces the first, and ptr,
// get<A> and a lookup by the class's name string all return the newcomer.
TEST(Entity, ComponentsAreKeptUnderTheirOwnClassOnly) {
    const auto e = std::make_shared<Entity>();
    // An empty requirement list is met by any entity, even one with no components.
    EXPECT_TRUE(e->hasComponents({}));
    EXPECT_FALSE(e->has<A>());
    EXPECT_EQ(e->get<A>(), nullptr);

    const auto first = e->emplace<A>();
    const auto second = e->add(std::make_shared<A>());
    EXPECT_EQ(e->get<A>(), second);
    EXPECT_NE(e->get<A>(), first);
    EXPECT_EQ(e->ptr<A>(), second.get());
    EXPECT_EQ(e->get("test.A"), second);
    EXPECT_EQ(e->get("test.Nothing"), nullptr);
    EXPECT_EQ(e->componentCount(), 1u);

    // Removing by another object of the same class removes what is held.
    e->remove(*first);
    EXPECT_FALSE(e->has<A>());
    EXPECT_TRUE(e->hasComponents({}));

    // In of() the later A replaces the earlier one, so two components remain, and a built entity
    // has no engine yet.
    const auto of = Entity::of({std::make_shared<B>(), std::make_shared<A>(), second});
    EXPECT_EQ(of->get<A>(), second);
    EXPECT_TRUE(of->hasComponents({classOf<A>(), classOf<B>()}));
    EXPECT_FALSE(of->hasComponents({classOf<A>(), classOf<C>()}));
    EXPECT_EQ(of->engine(), nullptr);
    EXPECT_EQ((std::vector<std::string_view>(of->componentNames())).size(), 2u);
}

// Each change that alters what the entity holds, replacing a component with one of its own class
// included, makes the engine offer the entity to its systems again; removing a class it never had
// changes nothing and offers nothing.
TEST(Entity, EveryEffectiveChangeOfAHeldEntityRematches) {
    struct Case {
        const char* what;
        std::function<void(Entity&)> change;
        bool rematched;
    };
    const std::vector<Case> cases = {
        {"add of a new class", [](Entity& e) { e.emplace<B>(); }, true},
        {"add replacing one of the same class", [](Entity& e) { e.emplace<A>(); }, true},
        {"remove of a held class", [](Entity& e) { e.remove(A()); }, true},
        {"remove of a class not held", [](Entity& e) { e.remove(C()); }, false},
    };
    for (const auto& c : cases) {
        const auto engine = std::make_shared<Engine>();
        const auto all = engine->addSystem(std::make_shared<LogSystem<'1'>>());
        const auto e = named("e");
        e->emplace<A>();
        engine->add(e);
        // Taken out of the everything-system by hand: only a re-match brings it back.
        all->remove(e);
        c.change(*e);
        EXPECT_EQ(all->has(e), c.rematched) << c.what;
        // No change detaches the entity from its engine.
        EXPECT_EQ(e->engine(), engine) << c.what;
    }
}
