// A collision list as a value: copies that outlive their original, the slots of entries added by hand given
// back when the list is rebuilt, and the entries that cannot be made.
#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/systems/CollisionSystem.hpp"
#include "ecs/systems/SystemsFixture.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <type_traits>
#include <utility>

using namespace ecs::components;
using ecs::core::Engine;
using ecs::core::Entity;
using ecs::core::EntityPtr;
using ecs::systems::CollisionSystem;
using systest::make;
using Result = ecs::components::CollisionResult;
using Offset = qub::collisions::CollisionResult;

// An entry names a slot that lives on after it is made; a slot made for the statement alone would leave it
// dangling at once.
static_assert(std::is_constructible_v<EntityRef, const EntitySlot&>);
static_assert(!std::is_constructible_v<EntityRef, EntitySlot>);
static_assert(!std::is_constructible_v<EntityRef, EntitySlot&&>);
static_assert(!std::is_constructible_v<EntityRef, const EntitySlot&&>);
static_assert(std::is_copy_constructible_v<Result> && std::is_copy_assignable_v<Result>);

namespace {

struct World {
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    std::shared_ptr<CollisionSystem> detect;

    explicit World(bool naive = false) {
        detect = engine->addSystem(std::make_shared<CollisionSystem>());
        detect->naive = naive;
        engine->addSystem(std::make_shared<systest::Everything>());
    }
};

EntityPtr circle(double x, double y, double r) {
    return systest::entity({make<Spatial>(x, y), make<CollisionCircle>(r), make<Result>()});
}

// "id:x,y" for each entry, in order, with "gone" for an entity no longer held, and the classes summary.
std::string describe(const Result& list) {
    std::ostringstream out;
    for (const CollisionEntry& entry : list.collisions) {
        if (const EntityPtr other = entry.entity.lock()) {
            out << other->id;
        } else {
            out << "gone";
        }
        out << ':' << entry.result.x << ',' << entry.result.y << ' ';
    }
    out << "classes " << list.classes;
    return out.str();
}

// Counts the bytes it holds: an entity made with it gives its memory back only when the last weak reference
// to it goes, which shows whether a list still holds slots that name it.
inline std::size_t heldBytes = 0;
template <class T> struct CountingAllocator {
    using value_type = T;
    CountingAllocator() = default;
    template <class U> CountingAllocator(const CountingAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        heldBytes += n * sizeof(T);
        return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        heldBytes -= n * sizeof(T);
        std::allocator<T>{}.deallocate(p, n);
    }
    template <class U> bool operator==(const CountingAllocator<U>&) const noexcept { return true; }
};

} // namespace

TEST(CollisionResult, ACopyIsAWholeListThatOutlivesItsOriginal) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Result>(const Result&)> copy;
    };
    const std::vector<Case> cases = {
        {"copy construction", [](const Result& original) { return std::make_unique<Result>(original); }},
        {"copy assignment over a list with entries of its own",
         [](const Result& original) {
             auto copy = std::make_unique<Result>();
             copy->add(std::make_shared<Entity>(), Offset::OFFSET(9, 9));
             *copy = original;
             return copy;
         }},
        {"a copy of a copy",
         [](const Result& original) {
             const Result middle(original);
             return std::make_unique<Result>(middle);
         }},
        {"a copy assigned to itself",
         [](const Result& original) {
             auto copy = std::make_unique<Result>(original);
             const Result& same = *copy;
             *copy = same;
             return copy;
         }},
    };
    for (const Case& c : cases) {
        World w;
        const auto a = circle(0, 0, 5);
        const auto b = circle(8, 0, 5);
        const auto byHand = std::make_shared<Entity>();
        auto dropped = std::make_shared<Entity>();
        w.engine->add({a, b});
        w.engine->update(1.0 / 60);
        // A list of the pass with entries added by hand, one entity twice, moved about as plain records.
        auto original = a->get<Result>();
        original->add(byHand, Offset::OFFSET(1, 2));
        original->add(dropped, Offset::OFFSET(3, 4));
        original->add(byHand, Offset::OFFSET(5, 6));
        std::swap(original->collisions.front(), original->collisions.back());
        const std::string hand = std::to_string(byHand->id);
        const std::string listed = hand + ":5,6 " + hand + ":1,2 %:3,4 " + std::to_string(b->id) + ":2,0 classes " +
                                   std::to_string(~std::uint64_t{0});
        const auto with = [&](const std::string& third) {
            std::string s = listed;
            return s.replace(s.find('%'), 1, third);
        };
        ASSERT_EQ(describe(*original), with(std::to_string(dropped->id)));

        auto copy = c.copy(*original);
        a->remove(*original);
        const std::weak_ptr<Result> gone = original;
        original.reset();
        ASSERT_TRUE(gone.expired()) << c.what;
        // The next pass leaves the table that the copy shares as it is.
        b->get<Spatial>()->x = 20;
        w.engine->update(1.0 / 60);
        EXPECT_EQ(describe(*copy), with(std::to_string(dropped->id))) << c.what;
        // The copy still names its entities weakly.
        dropped.reset();
        EXPECT_EQ(describe(*copy), with("gone")) << c.what;
    }
}

TEST(CollisionResult, RebuildingAListGivesBackTheSlotsOfEveryEntryAddedByHand) {
    struct Case {
        const char* what;
        std::function<void(World&, Result&)> rebuild;
    };
    const std::vector<Case> cases = {
        {"the pass", [](World& w, Result&) { w.engine->update(1.0 / 60); }},
        {"the pass that scans every pair",
         [](World& w, Result&) {
             w.detect->naive = true;
             w.engine->update(1.0 / 60);
         }},
        {"clear()", [](World&, Result& list) { list.clear(); }},
    };
    for (const Case& c : cases) {
        World w;
        const auto owner = circle(0, 0, 5);
        w.engine->add({owner});
        Result& list = *owner->get<Result>();
        {
            const auto named = std::allocate_shared<Entity>(CountingAllocator<Entity>{});
            for (int i = 0; i < 20000; ++i) list.add(named, Offset::OFFSET(i, 0));
        }
        ASSERT_GT(heldBytes, 0u) << c.what << ": the slots hold the entity weakly";
        c.rebuild(w, list);
        EXPECT_TRUE(list.collisions.empty()) << c.what;
        EXPECT_EQ(heldBytes, 0u) << c.what;
    }
}

TEST(CollisionResult, RefusesAnEntryWithoutAnEntity) {
    Result list;
    list.add(std::make_shared<Entity>(), Offset::OFFSET(1, 0));
    EXPECT_EQ(qubtest::errorOf([&] { list.add(nullptr, Offset::OFFSET(1, 0)); }),
              "A collision needs the entity it was with");
    EXPECT_EQ(list.collisions.size(), 1u);
}
