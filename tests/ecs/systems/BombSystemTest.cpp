// Bombs: the trigger reach, one explosion and one overwhelming hit per meteor in reach, no kill, the skip of
// the bomb behind one that went off, the reach circle drawn, and the grid giving exactly the full scan's
// results on random populations.
#include "SystemsFixture.hpp"

#include "ecs/components/Bomb.hpp"
#include "ecs/components/Explosion.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/Hostile.hpp"
#include "ecs/components/Kill.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/systems/BombSystem.hpp"
#include "qub/Random.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <sstream>

using namespace ecs::components;
using ecs::core::Engine;
using ecs::core::EntityPtr;
using ecs::systems::BombSystem;
using systest::make;

namespace {

// Keeps the BombSystem so a test can switch `naive` and read the system's own entity list.
struct World {
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    std::shared_ptr<BombSystem> bombs;
    explicit World(bool naive = false) {
        bombs = engine->addSystem(std::make_shared<BombSystem>());
        // True selects the full scan, false the grid; the tests below run both and expect equal
        // results.
        bombs->naive = naive;
        engine->addSystem(std::make_shared<systest::Everything>());
    }
    [[nodiscard]] const std::vector<EntityPtr>& explosions() const { return engine->getByName("explosion"); }
};

EntityPtr bomb(double x, double y) {
    return systest::entity({make<Bomb>(), make<Spatial>(x, y), make<TriggerRadius>(15)}, "bomb");
}

// Reach 5, so with a bomb's 15 the summed radii are 20; health 10 unless left out.
EntityPtr meteor(double x, double y, bool health = true) {
    auto m = systest::entity({make<Hostile>(), make<TriggerRadius>(5), make<Spatial>(x, y)});
    if (health) m->emplace<Health>(10);
    return m;
}

} // namespace

TEST(BombSystem, GoesOffForEveryMeteorInReach) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> meteors;
        std::size_t explosions;
    };
    // From the bomb at (100, 100): (120, 100) is exactly 20 away and counts, so the test is
    // distance ≤ 20; (110, 100) is 10 and (100, 85) is 15, both in reach; (100, 50) is 50, out of
    // reach.
    const std::vector<Case> cases = {
        {"a meteor exactly at the summed radii", {{120, 100}}, 1},
        {"a hair beyond", {{120.000001, 100}}, 0},
        {"two meteors in reach", {{110, 100}, {100, 85}}, 2},
        {"one in reach, one not", {{110, 100}, {100, 50}}, 1},
    };
    for (const bool naive : {true, false}) {
        for (const auto& c : cases) {
            World w(naive);
            const auto b = bomb(100, 100);
            w.engine->add(b);
            std::vector<EntityPtr> ms;
            for (const auto& [x, y] : c.meteors) ms.push_back(meteor(x, y));
            w.engine->add(ms);
            w.engine->update(1.0 / 60);
            ASSERT_EQ(w.explosions().size(), c.explosions) << c.what;
            // The bomb leaves the engine only when it went off.
            EXPECT_EQ(w.engine->inEngine(*b), c.explosions == 0) << c.what;
            std::size_t hit = 0;
            for (const auto& m : ms) {
                // Each meteor in reach drops from 10 to exactly 0 health, one hit per explosion.
                hit += m->get<Health>()->current == 0;
                EXPECT_FALSE(m->has<Kill>()) << c.what << ": a mined meteor earns nothing";
            }
            EXPECT_EQ(hit, c.explosions) << c.what;
            // Every explosion sits on the bomb's centre and grows to the bomb's reach of 15.
            for (const auto& e : w.explosions()) {
                EXPECT_EQ(e->get<Spatial>()->x, 100) << c.what;
                EXPECT_EQ(e->get<Spatial>()->y, 100) << c.what;
                EXPECT_EQ(e->get<Explosion>()->maxRadius, 15) << c.what;
            }
        }
    }
}

TEST(BombSystem, AMeteorWithoutHealthStillSetsItOff) {
    World w;
    const auto b = bomb(100, 100);
    w.engine->add({b, meteor(105, 100, false)});
    w.engine->update(1.0 / 60);
    EXPECT_EQ(w.explosions().size(), 1u);
    EXPECT_FALSE(w.engine->inEngine(*b));
}

// All three bombs are within 20 of the meteor (10, 6 and 2 away); the first is removed during the
// walk, the second moves into its index and is skipped, the third is still visited.
TEST(BombSystem, TheBombBehindOneThatWentOffWaitsAFrame) {
    for (const bool naive : {true, false}) {
        World w(naive);
        const auto first = bomb(100, 100);
        const auto second = bomb(104, 100);
        const auto third = bomb(108, 100);
        w.engine->add({first, second, third, meteor(110, 100)});
        w.engine->update(1.0 / 60);
        EXPECT_FALSE(w.engine->inEngine(*first));
        EXPECT_TRUE(w.engine->inEngine(*second)) << "slid into the first's place after its visit";
        EXPECT_FALSE(w.engine->inEngine(*third));
        w.engine->update(1.0 / 60);
        EXPECT_FALSE(w.engine->inEngine(*second));
        // Two explosions from the first frame plus the second bomb's one.
        EXPECT_EQ(w.explosions().size(), 3u);
    }
}

TEST(BombSystem, DrawsItsReach) {
    World w;
    // The fractional centre draws as (100, 100): points 15 to either side lie on the ring in
    // colour 2, the centre stays background.
    w.engine->add(bomb(100.7, 100.2));
    const auto fb = systest::frameBuffer();
    fb->clear(0);
    w.engine->render(*fb);
    EXPECT_EQ(fb->getIndex(115, 100), 2);
    EXPECT_EQ(fb->getIndex(85, 100), 2);
    EXPECT_EQ(fb->getIndex(100, 100), 0) << "not filled";
}

// Mines sown over the playfield, meteors drifting through, some meteors that are mines themselves: both ways
// must set off the same bombs in the same order, frame after frame, and draw the same random numbers.
TEST(BombSystem, GridGivesTheStraightforwardScansResults) {
    for (const std::uint64_t seed : {21u, 22u}) {
        std::vector<std::vector<std::string>> runs;
        for (const bool naive : {true, false}) {
            // Reseeded before each run so both ways build the same population and drift; one extra
            // random draw by either way would shift everything after it.
            qub::seedRandom(seed);
            World w(naive);
            std::vector<EntityPtr> all;
            // Mines that are meteors too come first, so that bombs visited later find some already gone.
            for (int i = 0; i < 60; ++i) {
                // 60 meteors with health four times in five, and about three in ten of them also
                // carry a Bomb.
                auto m = meteor(qub::random() * 256, qub::random() * 320, qub::random() < 0.8);
                if (qub::random() < 0.3) m->emplace<Bomb>();
                all.push_back(m);
            }
            for (int i = 0; i < 400; ++i) all.push_back(bomb(qub::random() * 256, qub::random() * 320));
            // A meteor at a NaN x, which both ways must treat alike.
            all.push_back(meteor(std::numeric_limits<double>::quiet_NaN(), 0));
            // Meteors on one point, and a mine and a meteor so far off that the grid's cells must grow.
            for (int i = 0; i < 5; ++i) all.push_back(meteor(100, 120));
            // The bomb is 12 from this meteor, inside the summed 20, so it can go off at these
            // huge coordinates.
            all.push_back(meteor(9e8, -9e8));
            all.push_back(bomb(9e8 + 12, -9e8));
            w.engine->add(all);
            // Entities are named by their place in `all`, so the lines of both runs compare
            // without relying on ids.
            std::map<int, std::size_t> index;
            for (std::size_t k = 0; k < all.size(); ++k) index[all[k]->id] = k;
            std::vector<std::string> lines;
            for (int frame = 0; frame < 30; ++frame) {
                w.engine->update(1.0 / 60);
                std::ostringstream out;
                out << frame << " bombs";
                // The order of the bombs left matters too, not only which ones.
                for (const auto& b : w.bombs->entities) out << ' ' << index[b->id];
                out << " health";
                for (const auto& e : all)
                    if (auto* h = e->ptr<Health>()) out << ' ' << h->current;
                out << " explosions";
                for (const auto& e : w.explosions())
                    out << ' ' << e->get<Spatial>()->x << ',' << e->get<Spatial>()->y << ','
                        << systest::exact(e->get<Explosion>()->totalTime);
                lines.push_back(out.str());
                // Only hostile entities drift, up to 3 pixels each way per axis per frame,
                // including meteors that are also bombs.
                for (const auto& e : all) {
                    if (!e->has<Hostile>()) continue;
                    auto& s = *e->ptr<Spatial>();
                    s.x += (qub::random() - 0.5) * 6;
                    s.y += (qub::random() - 0.5) * 6;
                }
            }
            // The next random number shows both ways drew the same number of values overall.
            lines.push_back("next draw " + systest::exact(qub::random()));
            EXPECT_GT(w.explosions().size(), 100u) << "crowded enough that many bombs went off";
            EXPECT_GT(w.bombs->entities.size(), 50u) << "and many did not";
            runs.push_back(lines);
        }
        // An empty difference means both runs produced identical lines.
        EXPECT_EQ(systest::difference(runs[0], runs[1]), "") << "seed " << seed;
    }
}
