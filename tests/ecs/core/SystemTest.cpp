// Systems walk their live member list by position: what joins during a pass is reached in it, and the member
// behind one that leaves waits for the next pass.
#include "CoreFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace ecstest;
using ecs::core::classOf;
using ecs::core::Engine;
using ecs::core::EntityPtr;

TEST(System, PassesFollowTheLiveList) {
    struct Case {
        const char* what;
        // What the visit of "a" does to the world.
        std::function<void(Engine&, const EntityPtr& a, const EntityPtr& b)> onA;
        std::vector<std::string> firstPass;
        std::vector<std::string> secondPass;
    };
    const std::vector<Case> cases = {
        {"a removes itself: b waits, c is reached",
         [](Engine& en, const EntityPtr& a, const EntityPtr&) { en.remove(a); },
         {"a", "c"},
         {"b", "c"}},
        {"a adds d: d is reached in the same pass",
         [](Engine& en, const EntityPtr&, const EntityPtr&) {
             auto d = named("d");
             d->emplace<A>();
             en.add(d);
         },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"a removes b before its visit: b is not visited",
         [](Engine& en, const EntityPtr&, const EntityPtr& b) { en.remove(b); },
         {"a", "c"},
         {"a", "c"}},
        {"a loses its component: it leaves, b waits",
         [](Engine&, const EntityPtr& a, const EntityPtr&) { a->remove(A()); },
         {"a", "c"},
         {"b", "c"}},
    };
    for (const auto& c : cases) {
        const auto engine = std::make_shared<Engine>();
        const auto system = engine->addSystem(std::make_shared<LogSystem<'1'>>(std::vector{classOf<A>()}));
        // A system that holds everything keeps removed-component entities registered.
        engine->addSystem(std::make_shared<LogSystem<'2'>>());
        const auto a = named("a"), b = named("b"), cc = named("c");
        for (const auto& e : {a, b, cc}) e->emplace<A>();
        engine->add({a, b, cc});
        bool once = false;
        system->onVisit = [&](const EntityPtr& e) {
            if (e == a && !once) {
                once = true;
                c.onA(*engine, a, b);
            }
        };
        engine->update(0.1);
        EXPECT_EQ(system->visits, c.firstPass) << c.what;
        system->visits.clear();
        engine->update(0.1);
        EXPECT_EQ(system->visits, c.secondPass) << c.what;
    }
}

TEST(System, MembershipAllowsDuplicatesAndTheListGivenIsCopied) {
    std::vector required{classOf<A>()};
    LogSystem<'1'> system(required);
    required.push_back(classOf<B>());
    EXPECT_EQ(system.components.size(), 1u);

    const auto e = named("e");
    system.add(e);
    system.add(e);
    system.update(0);
    EXPECT_EQ(system.visits, (std::vector<std::string>{"e", "e"}));
    system.remove(e);
    EXPECT_TRUE(system.has(e));
    EXPECT_EQ(system.entities.size(), 1u);
    system.remove(e);
    EXPECT_FALSE(system.has(e));
    system.remove(e); // not held: nothing changes
    EXPECT_TRUE(system.entities.empty());
}

namespace {

struct Lookup : ecs::core::System {
    static constexpr std::string_view CLASS_NAME = "test.Lookup";
    Lookup() : System({}) { keepNoMembers(); }
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
};

} // namespace

TEST(System, ASystemThatKeepsNoMembersStillMatchesEverything) {
    const auto engine = std::make_shared<Engine>();
    const auto lookup = engine->addSystem(std::make_shared<Lookup>());
    const auto e = named("e");
    testing::internal::CaptureStderr();
    engine->add(e);
    e->emplace<A>();
    e->remove(A());
    // Matched, so registered and never traced, while its list stays empty.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(engine->inEngine(*e));
    EXPECT_TRUE(lookup->entities.empty());
    engine->remove(e);
    EXPECT_FALSE(engine->inEngine(*e));
}

// Members come and go in any order, several times over and in two systems at once, mostly the oldest first
// as the game's fireballs do: each removal takes out the first occurrence, as a search from the front would,
// and has() follows; a system that is gone leaves no membership behind.
TEST(System, RemovalTakesTheFirstOccurrenceWhereverItIs) {
    std::vector<EntityPtr> pool;
    for (int i = 0; i < 40; ++i) pool.push_back(named(std::to_string(i)));
    std::uint64_t state = 777;
    const auto next = [&](std::uint64_t n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (state >> 33) % n;
    };
    auto one = std::make_unique<LogSystem<'1'>>(), two = std::make_unique<LogSystem<'1'>>();
    std::vector<EntityPtr> modelOne, modelTwo;
    for (int step = 0; step < 20000; ++step) {
        const bool first = next(2) != 0;
        auto& system = first ? *one : *two;
        auto& model = first ? modelOne : modelTwo;
        const auto op = next(8);
        if (op < 3) {
            const auto& e = pool[next(pool.size())];
            system.add(e);
            model.push_back(e);
        } else {
            // The oldest, one near the front, or any entity of the pool, held or not.
            const EntityPtr e = model.empty() || op == 7 ? pool[next(pool.size())]
                                : op < 6                 ? model[std::min<std::size_t>(next(3), model.size() - 1)]
                                                         : model[next(model.size())];
            system.remove(e);
            if (const auto it = std::find(model.begin(), model.end(), e); it != model.end()) model.erase(it);
        }
        ASSERT_TRUE(std::equal(system.entities.begin(), system.entities.end(), model.begin(), model.end())) << step;
        if (step % 53 != 0) continue;
        for (const auto& e : pool) {
            ASSERT_EQ(one->has(e), std::count(modelOne.begin(), modelOne.end(), e) != 0) << step;
            ASSERT_EQ(two->has(e), std::count(modelTwo.begin(), modelTwo.end(), e) != 0) << step;
        }
    }
    // A system made after one is gone, maybe in its very place, holds none of the old one's members.
    one.reset();
    one = std::make_unique<LogSystem<'1'>>();
    for (const auto& e : pool) EXPECT_FALSE(one->has(e));
    for (const auto& e : pool) EXPECT_EQ(two->has(e), std::count(modelTwo.begin(), modelTwo.end(), e) != 0);
}
