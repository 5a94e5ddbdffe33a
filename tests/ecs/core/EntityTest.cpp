// Entities: ids from one counter, components under their exact class, re-matching on every change.
#include "CoreFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

using namespace ecstest;
using ecs::core::classOf;
using ecs::core::Engine;
using ecs::core::Entity;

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

TEST(Entity, ComponentsAreKeptUnderTheirOwnClassOnly) {
    const auto e = std::make_shared<Entity>();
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

    const auto of = Entity::of({std::make_shared<B>(), std::make_shared<A>(), second});
    EXPECT_EQ(of->get<A>(), second);
    EXPECT_TRUE(of->hasComponents({classOf<A>(), classOf<B>()}));
    EXPECT_FALSE(of->hasComponents({classOf<A>(), classOf<C>()}));
    EXPECT_EQ(of->engine(), nullptr);
    EXPECT_EQ((std::vector<std::string_view>(of->componentNames())).size(), 2u);
}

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
        EXPECT_EQ(e->engine(), engine) << c.what;
    }
}

namespace {

// Component kinds enough to take the class ids past the first 64, which an entity keeps apart.
template <int N> struct Many : ecs::core::ComponentOf<Many<N>> {
    static constexpr char NAME[] = {'t', 'e', 's', 't', '.', 'M', char('0' + N / 10), char('0' + N % 10), '\0'};
    static constexpr std::string_view CLASS_NAME = NAME;
};
constexpr int KINDS = 80;

struct Kind {
    ecs::core::ComponentClass cls;
    std::function<std::shared_ptr<ecs::core::Component>()> make;
    std::function<ecs::core::Component*(const Entity&)> ptr;
};

template <int... N> std::vector<Kind> kinds(std::integer_sequence<int, N...>) {
    return {Kind{classOf<Many<N>>(), [] { return std::make_shared<Many<N>>(); },
                 [](const Entity& e) -> ecs::core::Component* { return e.ptr<Many<N>>(); }}...};
}

} // namespace

// Whatever the classes and the order they come and go in, each lookup finds what was last stored under its
// class, and the names come in class id order, as one slot per class would give them.
TEST(Entity, ComponentsOfManyClassesAreEachFoundUnderTheirOwn) {
    const auto all = kinds(std::make_integer_sequence<int, KINDS>{});
    ASSERT_GT(all.back().cls.id, 64u);
    const auto e = std::make_shared<Entity>();
    std::vector<std::shared_ptr<ecs::core::Component>> model(KINDS);
    std::uint64_t state = 99;
    const auto next = [&](std::uint64_t n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (state >> 33) % n;
    };
    for (int step = 0; step < 3000; ++step) {
        const auto k = next(KINDS);
        if (next(3) == 0) {
            e->remove(*all[k].make());
            model[k].reset();
        } else {
            model[k] = e->add(all[k].make());
        }
        if (step % 37 != 0) continue;
        std::vector<std::pair<ecs::core::ClassId, std::string_view>> held;
        for (std::size_t i = 0; i < all.size(); ++i) {
            ASSERT_EQ(e->get(all[i].cls), model[i]) << step;
            ASSERT_EQ(all[i].ptr(*e), model[i].get()) << step;
            ASSERT_EQ(e->has(all[i].cls), model[i] != nullptr) << step;
            if (model[i]) held.emplace_back(all[i].cls.id, all[i].cls.name);
        }
        std::sort(held.begin(), held.end());
        std::vector<std::string_view> names;
        for (const auto& h : held) names.push_back(h.second);
        ASSERT_EQ(e->componentNames(), names) << step;
        ASSERT_EQ(e->componentCount(), names.size()) << step;
    }
}
