// Collision detection and response: the overlap lists, the push-out and bounce, circles with one centre,
// and the grid giving exactly the straightforward scan's lists on random populations.
#include "SystemsFixture.hpp"

#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/ResolveCollision.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Velocity.hpp"
#include "ecs/systems/CollisionResolveSystem.hpp"
#include "ecs/systems/CollisionSystem.hpp"
#include "qub/Random.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

using namespace ecs::components;
using ecs::core::Engine;
using ecs::core::EntityPtr;
using ecs::systems::CollisionResolveSystem;
using ecs::systems::CollisionSystem;
using systest::make;
using Result = ecs::components::CollisionResult;

namespace {

struct World {
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    std::shared_ptr<CollisionSystem> detect;

    explicit World(bool naive) {
        detect = engine->addSystem(std::make_shared<CollisionSystem>());
        detect->naive = naive;
        engine->addSystem(std::make_shared<CollisionResolveSystem>());
        engine->addSystem(std::make_shared<systest::Everything>());
    }
};

EntityPtr circle(double x, double y, double r, bool resolve = false, double vx = 0, double vy = 0) {
    auto e = systest::entity({make<Spatial>(x, y), make<CollisionCircle>(r), make<Result>()});
    if (resolve) {
        e->emplace<ResolveCollision>();
        e->emplace<Velocity>(vx, vy);
    }
    return e;
}

// "other-id:dx,dy" for each entry, in order.
std::string listOf(const EntityPtr& e) {
    std::ostringstream out;
    for (const auto& entry : e->get<Result>()->collisions) {
        const auto other = entry.entity.lock();
        out << (other ? other->id : -1) << ':' << entry.result.x << ',' << entry.result.y << ' ';
    }
    return out.str();
}

} // namespace

TEST(CollisionSystem, ListsTheOverlapsOfEachMember) {
    struct Case {
        const char* what;
        double ax, ay, ar, bx, by, br;
        bool overlap;
        double dx, dy; // the first one's offset toward the second
    };
    const std::vector<Case> cases = {
        {"8 apart with radii 5", 0, 0, 5, 8, 0, 5, true, 2, 0},
        {"exactly the sum apart", 0, 0, 5, 10, 0, 5, false, 0, 0},
        {"a point inside a circle", 0, 0, 0, 0, 3, 4, true, 0, 1},
        {"a point on a circle's edge", 0, 0, 0, 4, 0, 4, false, 0, 0},
        {"one centre: pushed apart along x", 5, 5, 2, 5, 5, 3, true, 5, 0},
        {"one centre, two points", 5, 5, 0, 5, 5, 0, false, 0, 0},
    };
    for (const bool naive : {true, false}) {
        for (const auto& c : cases) {
            World w(naive);
            const auto a = circle(c.ax, c.ay, c.ar);
            const auto b = circle(c.bx, c.by, c.br);
            w.engine->add({a, b});
            qub::seedRandom(3);
            const double expectedDraw = qub::random();
            qub::seedRandom(3);
            w.engine->update(1.0 / 60);
            EXPECT_EQ(qub::random(), expectedDraw) << c.what << ": no random number drawn";
            const auto& la = a->get<Result>()->collisions;
            const auto& lb = b->get<Result>()->collisions;
            ASSERT_EQ(la.size(), c.overlap ? 1u : 0u) << c.what << " naive " << naive;
            ASSERT_EQ(lb.size(), la.size()) << c.what;
            if (!c.overlap) continue;
            EXPECT_EQ(la[0].entity.lock(), b) << c.what;
            EXPECT_EQ(lb[0].entity.lock(), a) << c.what;
            EXPECT_DOUBLE_EQ(la[0].result.x, c.dx) << c.what;
            EXPECT_DOUBLE_EQ(la[0].result.y, c.dy) << c.what;
            EXPECT_DOUBLE_EQ(lb[0].result.x, -c.dx) << c.what;
            EXPECT_DOUBLE_EQ(lb[0].result.y, -c.dy) << c.what;
        }
    }
}

TEST(CollisionSystem, AloneOrWithoutAResultNothingIsListed) {
    World w(false);
    const auto alone = circle(0, 0, 5);
    // A circle without a result is neither tested nor tested against.
    const auto bare = systest::entity({make<Spatial>(1, 0), make<CollisionCircle>(5)});
    w.engine->add({alone, bare});
    alone->get<Result>()->add(bare, qub::collisions::CollisionResult::OFFSET(1, 1));
    w.engine->update(0.1);
    EXPECT_EQ(listOf(alone), "");
}

TEST(CollisionResolveSystem, PushesOutAndTurnsAwayAtTheSameSpeed) {
    struct Case {
        const char* what;
        double ax, ay, vx, vy, bx, by;
        bool bothResolve;
        double x, y, rvx, rvy; // the first one afterwards
        double bxAfter;
    };
    const std::vector<Case> cases = {
        {"left one moving right", 0, 0, 10, 0, 8, 0, false, -2, 0, -10, 0, 8},
        {"moving away already keeps going away", 0, 0, -3, 4, 8, 0, false, -2, 0, -5, 0, 8},
        {"both resolve: each backs off the whole overlap", 0, 0, 10, 0, 8, 0, true, -2, 0, -10, 0, 10},
        {"one centre: the lower id backs off to the left", 4, 4, 0, 6, 4, 4, true, -6, 4, -6, 0, 14},
    };
    for (const auto& c : cases) {
        World w(false);
        const auto a = circle(c.ax, c.ay, 5, true, c.vx, c.vy);
        const auto b = circle(c.bx, c.by, 5, c.bothResolve, -c.vx, -c.vy);
        w.engine->add({a, b});
        w.engine->update(1.0 / 60);
        const auto& s = *a->get<Spatial>();
        const auto& v = *a->get<Velocity>();
        EXPECT_DOUBLE_EQ(s.x, c.x) << c.what;
        EXPECT_DOUBLE_EQ(s.y, c.y) << c.what;
        EXPECT_NEAR(v.x, c.rvx, 1e-12) << c.what;
        EXPECT_NEAR(v.y, c.rvy, 1e-12) << c.what;
        EXPECT_DOUBLE_EQ(b->get<Spatial>()->x, c.bxAfter) << c.what;
        if (c.bothResolve) {
            EXPECT_FALSE(std::isnan(b->get<Velocity>()->x)) << c.what;
        }
    }
}

TEST(CollisionSystem, EntriesDoNotKeepRemovedEntitiesAlive) {
    World w(false);
    const auto a = circle(0, 0, 5);
    auto b = circle(1, 0, 5);
    w.engine->add({a, b});
    w.engine->update(0.1);
    const std::weak_ptr<ecs::core::Entity> gone = b;
    w.engine->remove(b);
    b.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(a->get<Result>()->collisions.size(), 1u);
}

// Crowded near a few spots, as fireballs and ore are around meteors: n circles over a playfield of the given
// size, some of them resolving.
std::vector<EntityPtr> crowd(int n, double width, double height) {
    std::vector<EntityPtr> all;
    for (int i = 0; i < n; ++i) {
        const double cx = width * (0.15 + 0.7 * std::floor(qub::random() * 4) / 3);
        const double cy = height * (0.15 + 0.7 * std::floor(qub::random() * 5) / 4);
        const double x = cx + (qub::random() - 0.5) * width / 3;
        const double y = cy + (qub::random() - 0.5) * height / 4;
        const double r = qub::random() * 6;
        const bool resolve = qub::random() < 0.4;
        all.push_back(circle(x, y, r, resolve, (qub::random() - 0.5) * 60, (qub::random() - 0.5) * 60));
    }
    return all;
}

// The grid must give exactly the pairs, in exactly the order, of the scan of every pair: run the same seeded
// world both ways, with the response and a plain integration moving things between frames, and compare every
// list and position bit for bit. The worlds include the cases the grid cannot place and the edges of its
// box and cells.
TEST(CollisionSystem, GridGivesTheStraightforwardScansResults) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<std::uint64_t> seeds;
        int frames;
        // Builds the world from the seeded generator; the second list is added to the members once more.
        std::function<std::vector<EntityPtr>()> build;
        std::vector<std::size_t> twice;
        // At least this share of the lines must list an overlap, so that the world tests something.
        double crowded;
    };
    const auto withOddOnes = [=](std::vector<EntityPtr> all) {
        all.push_back(circle(all[3]->get<Spatial>()->x, all[3]->get<Spatial>()->y, 2, true, 1, 0));
        all.push_back(circle(nan, 5, 3));
        all.push_back(circle(inf, 5, 3));
        all.push_back(circle(5, -inf, 3));
        all.push_back(circle(50, 50, nan));
        all.push_back(circle(50, 50, -2));
        all.push_back(circle(50, 50, 300));
        all.push_back(circle(60, 40, inf));
        all.push_back(circle(1e12, 1e12, 5));
        all.push_back(circle(1e12 + 3, 1e12, 5));
        return all;
    };
    const std::vector<Case> cases = {
        {"the busiest playfield's crowd", {1, 2, 3}, 20, [&] { return withOddOnes(crowd(500, 256, 320)); }, {10}, 0.25},
        {"ten times that crowd", {4}, 2, [&] { return withOddOnes(crowd(4700, 256, 320)); }, {10, 4000}, 0.25},
        {"no members", {5}, 3, [] { return std::vector<EntityPtr>{}; }, {}, 0},
        {"one member", {6}, 3, [] { return std::vector<EntityPtr>{circle(3, 4, 5, true, 1, 1)}; }, {}, 0},
        {"one member twice", {7}, 3, [] { return std::vector<EntityPtr>{circle(3, 4, 5, true, 1, 1)}; }, {0}, 0},
        {"all on one point",
         {8},
         3,
         [] {
             std::vector<EntityPtr> all;
             for (int i = 0; i < 40; ++i) all.push_back(circle(7, 9, std::floor(qub::random() * 3)));
             return all;
         },
         {5},
         0.9},
        // The placed circles far apart, so that cells of the first size would be far too many.
        {"spread over a huge box",
         {9, 10},
         3,
         [&] {
             auto all = crowd(300, 256, 320);
             for (int i = 0; i < 40; ++i) {
                 const double x = (qub::random() - 0.5) * 1.9e9, y = (qub::random() - 0.5) * 1.9e9;
                 all.push_back(circle(x, y, 4));
                 all.push_back(circle(x + 5, y, 4));
             }
             return withOddOnes(all);
         },
         {},
         0.25},
        // Radii at and around the largest the grid files, and circles just past its box.
        {"large and edge radii",
         {11, 12},
         3,
         [&] {
             auto all = crowd(300, 256, 320);
             for (const double r : {15.0, 16.0, 16.5, 0.0, 1e-170, 40.0})
                 for (int i = 0; i < 5; ++i) all.push_back(circle(qub::random() * 256, qub::random() * 320, r));
             all.push_back(circle(-20, 100, 5));
             all.push_back(circle(-15.5, 100, 0.6));
             all.push_back(circle(276, 100, 16));
             return all;
         },
         {0, 301},
         0.25},
    };
    for (const auto& c : cases) {
        for (const std::uint64_t seed : c.seeds) {
            std::vector<std::vector<std::string>> runs;
            for (const bool naive : {true, false}) {
                qub::seedRandom(seed);
                World w(naive);
                const std::vector<EntityPtr> all = c.build();
                w.engine->add(all);
                // Twice a member: it is listed twice, as a scan of the membership would.
                for (const std::size_t k : c.twice) w.detect->add(all[k]);

                std::map<int, std::size_t> index;
                for (std::size_t k = 0; k < all.size(); ++k) index[all[k]->id] = k;
                std::vector<std::string> lines;
                for (int frame = 0; frame < c.frames; ++frame) {
                    w.engine->update(1.0 / 60);
                    for (const auto& e : all) {
                        if (auto* v = e->ptr<Velocity>()) {
                            auto& s = *e->ptr<Spatial>();
                            s.x += v->x / 60;
                            s.y += v->y / 60;
                        }
                    }
                    // Entities by their place in the world, since the two worlds' ids differ.
                    for (const auto& e : all) {
                        const auto& s = *e->ptr<Spatial>();
                        std::ostringstream out;
                        out << frame << ' ' << index[e->id] << '@' << systest::exact(s.x) << ',' << systest::exact(s.y)
                            << " [";
                        for (const auto& entry : e->ptr<Result>()->collisions)
                            out << index[entry.entity.lock()->id] << ':' << systest::exact(entry.result.x) << ','
                                << systest::exact(entry.result.y) << ' ';
                        out << ']';
                        lines.push_back(out.str());
                    }
                }
                runs.push_back(lines);
            }
            EXPECT_EQ(systest::difference(runs[0], runs[1]), "") << c.what << ", seed " << seed;
            std::size_t overlaps = 0;
            for (const auto& line : runs[0]) overlaps += line.find(" []") == std::string::npos;
            EXPECT_GE(static_cast<double>(overlaps), c.crowded * static_cast<double>(runs[0].size()))
                << c.what << ", seed " << seed;
        }
    }
}

// The pass's circle test against the general one it stands in for, bit for bit, on random circles and on
// the edges: one centre, zero and negative radii, numbers that are not finite, distances that underflow.
TEST(CollisionSystem, CircleTestGivesTheGeneralTestsBits) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Pair {
        double ax, ay, ar, bx, by, br;
    };
    std::vector<Pair> pairs = {
        {0, 0, 5, 8, 0, 5},
        {0, 0, 5, 10, 0, 5},
        {5, 5, 2, 5, 5, 3},
        {5, 5, 0, 5, 5, 0},
        {5, 5, -1, 5, 5, 0.5},
        {5, 5, nan, 5, 5, 1},
        {0, 0, 0, 0, 3, 4},
        {0, 0, 0, 4, 0, 4},
        {nan, 0, 1, 0, 0, 1},
        {inf, 0, 1, 0, 0, 1},
        {inf, 0, 1, inf, 0, 1},
        {0, 0, inf, 1, 1, 1},
        {0, 0, inf, 0, 0, 1},
        {0, 0, 1, 1e-170, 0, 1},
        {0, 0, 1, 1e-160, 0, 1},
        {0, 0, 1e-300, 1e-300, 0, 1e-300},
        {1e12, 1e12, 5, 1e12 + 3, 1e12, 5},
        {-3, 4, -2, -3.5, 4.25, 1},
    };
    qub::seedRandom(5);
    for (int i = 0; i < 20000; ++i) {
        const double ax = (qub::random() - 0.5) * 40, ay = (qub::random() - 0.5) * 40;
        const double spread = qub::random() < 0.5 ? 12 : 1e-6;
        pairs.push_back({ax, ay, qub::random() * 6, ax + (qub::random() - 0.5) * spread,
                         ay + (qub::random() - 0.5) * spread, qub::random() * 6});
    }
    for (const auto& p : pairs) {
        const auto a = circle(p.ax, p.ay, p.ar);
        const auto b = circle(p.bx, p.by, p.br);
        for (const auto& [e, o] : {std::pair{a, b}, std::pair{b, a}}) {
            const auto& s = *e->get<Spatial>();
            const auto& t = *o->get<Spatial>();
            const auto want = CollisionSystem::overlap(*e, *o);
            const auto got = CollisionSystem::circles(s.x, s.y, e->get<CollisionCircle>()->radius, e->id, t.x, t.y,
                                                      o->get<CollisionCircle>()->radius, o->id);
            const std::string where = systest::exact(s.x) + "," + systest::exact(s.y) + " to " + systest::exact(t.x) +
                                      "," + systest::exact(t.y);
            ASSERT_EQ(got.type, want.type) << where;
            ASSERT_EQ(systest::exact(got.x), systest::exact(want.x)) << where;
            ASSERT_EQ(systest::exact(got.y), systest::exact(want.y)) << where;
        }
    }
}
