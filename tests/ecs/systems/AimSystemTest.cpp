// Targeting: who is in reach of an aimer, in the engine's order, and the grid giving exactly the lists of a
// query and scan per aimer on random populations.
#include "SystemsFixture.hpp"

#include "ecs/components/Aim.hpp"
#include "ecs/components/Death.hpp"
#include "ecs/components/Hostile.hpp"
#include "ecs/components/Ore.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/systems/AimSystem.hpp"
#include "qub/Random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

using namespace ecs::components;
using ecs::core::classOf;
using ecs::core::Engine;
using ecs::core::EntityPtr;
using ecs::systems::AimSystem;
using systest::make;

namespace {

// Each test world adds the aim system first, so it runs before the catch-all system in every
// update; the naive flag picks the straightforward scan instead of the grid.
struct World {
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    std::shared_ptr<AimSystem> aim;
    explicit World(bool naive = false) {
        aim = engine->addSystem(std::make_shared<AimSystem>());
        aim->naive = naive;
        engine->addSystem(std::make_shared<systest::Everything>());
    }
};

// An aimer looks for entities carrying aimTo, Hostile unless told otherwise, within its trigger
// radius.
EntityPtr aimer(double x, double y, double radius, ecs::core::ComponentClass aimTo = classOf<Hostile>()) {
    return systest::entity({make<Aim>(aimTo), make<TriggerRadius>(radius), make<Spatial>(x, y)});
}

EntityPtr meteor(double x, double y, double radius = 5) {
    return systest::entity({make<Hostile>(), make<TriggerRadius>(radius), make<Spatial>(x, y)});
}

// Targets are weak references; lock() turns each into a shared pointer, null if the entity is
// gone.
std::vector<EntityPtr> targetsOf(const EntityPtr& e) {
    std::vector<EntityPtr> out;
    for (const auto& t : e->get<Aim>()->targets) out.push_back(t.lock());
    return out;
}

} // namespace

// Reach includes the summed radii exactly: aimer 40 plus meteor 5 gives 45, so a meteor 45 away is
// listed and one a millionth further is not; with 30 the limit is 35, met exactly by the offset
// (21,28), seven times a 3-4-5 triangle. A NaN coordinate fails every comparison and is never
// listed. Both modes must agree on each case.
TEST(AimSystem, TargetsWithinTheSummedRadiiInclusive) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double aimRadius, mx, my;
        bool target;
    };
    const std::vector<Case> cases = {
        {"laser at 45", 40, 145, 100, true},          {"laser a hair beyond 45", 40, 145.000001, 100, false},
        {"fire satellite at 35", 30, 100, 135, true}, {"fire satellite at 36", 30, 100, 136, false},
        {"diagonal 3-4-5 at 35", 30, 121, 128, true}, {"a position that is not a number", 40, nan, 100, false},
    };
    for (const bool naive : {true, false}) {
        for (const auto& c : cases) {
            World w(naive);
            const auto sat = aimer(100, 100, c.aimRadius);
            const auto m = meteor(c.mx, c.my);
            w.engine->add({sat, m});
            w.engine->update(1.0 / 60);
            EXPECT_EQ(targetsOf(sat).size(), c.target ? 1u : 0u) << c.what << " naive " << naive;
        }
    }
}

// a reaches m1 and m2 at distance 10 each, b reaches them at 10 and 30, all within 45, and both
// list them in the order the engine holds them; far is out of reach of both. The ore picker's
// reach is 1 plus 5, enough for the ore on its own point but not for meteors 10 away.
TEST(AimSystem, ListsAreRefilledEachFrameInTheEnginesOrder) {
    World w;
    const auto a = aimer(100, 100, 40);
    const auto b = aimer(120, 100, 40);
    // Ore is not what these aim at; a meteor with Death is still a candidate.
    const auto ore = systest::entity({make<Ore>(), make<TriggerRadius>(5), make<Spatial>(100, 100)});
    const auto m1 = meteor(110, 100);
    const auto m2 = meteor(90, 100);
    const auto far = meteor(300, 100);
    const auto orePicker = aimer(100, 100, 1, classOf<Ore>());
    w.engine->add({a, b, ore, m1, m2, far, orePicker});
    m2->emplace<Death>();
    w.engine->update(1.0 / 60);
    EXPECT_EQ(targetsOf(a), (std::vector<EntityPtr>{m1, m2}));
    EXPECT_EQ(targetsOf(b), (std::vector<EntityPtr>{m1, m2}));
    EXPECT_EQ(targetsOf(orePicker), (std::vector<EntityPtr>{ore}));

    // Moving m1 out of reach and removing m2 leaves both lists empty, so lists are rebuilt each
    // frame rather than added to.
    m1->get<Spatial>()->x = 400;
    w.engine->remove(m2);
    w.engine->update(1.0 / 60);
    EXPECT_TRUE(targetsOf(a).empty());
    EXPECT_TRUE(targetsOf(b).empty());
}

TEST(AimSystem, TargetsDoNotKeepRemovedEntitiesAlive) {
    World w;
    const auto sat = aimer(100, 100, 40);
    auto m = meteor(110, 100);
    w.engine->add({sat, m});
    w.engine->update(1.0 / 60);
    const std::weak_ptr<ecs::core::Entity> gone = m;
    w.engine->remove(m);
    m.reset();
    EXPECT_TRUE(gone.expired());
    // The stale entry stays until the next update refills the list.
    EXPECT_EQ(sat->get<Aim>()->targets.size(), 1u);
}

// Satellites on orbits, meteors crossing them, two target classes and entities the grid cannot place: both
// ways must list the same targets in the same order, frame after frame.
TEST(AimSystem, GridGivesTheStraightforwardScansResults) {
    const double inf = std::numeric_limits<double>::infinity();
    // For each seed the naive scan and the grid run on worlds built from the same random sequence,
    // so their populations and movements match draw for draw.
    for (const std::uint64_t seed : {11u, 12u}) {
        std::vector<std::vector<std::string>> runs;
        for (const bool naive : {true, false}) {
            qub::seedRandom(seed);
            World w(naive);
            std::vector<EntityPtr> all;
            for (int i = 0; i < 300; ++i) {
                const double angle = qub::random() * 6.283185307179586;
                const double height = 20 + qub::random() * 100;
                // Half the aimers reach 30 and half 40, and about one in ten aims at Ore instead
                // of Hostile.
                const double radius = qub::random() < 0.5 ? 40 : 30;
                all.push_back(aimer(128 + std::cos(angle) * height, 160 + std::sin(angle) * height, radius,
                                    qub::random() < 0.1 ? classOf<Ore>() : classOf<Hostile>()));
            }
            for (int i = 0; i < 120; ++i) {
                auto m = meteor(qub::random() * 256, qub::random() * 320, qub::random() * 6);
                // Some meteors carry Ore as well, so one entity can be a target of both kinds of
                // aimer.
                if (qub::random() < 0.2) m->emplace<Ore>();
                all.push_back(m);
            }
            // Cases the grid must still handle: an infinite coordinate, a negative radius, a
            // radius covering the whole field, and an aimer far outside it.
            all.push_back(meteor(inf, 3));
            all.push_back(meteor(40, 40, -60));
            all.push_back(meteor(40, 40, 5000));
            all.push_back(aimer(40, 40, -20));
            all.push_back(aimer(1e15, 40, 20));
            // Meteors on one point, and one so far off that the grid's cells must grow.
            for (int i = 0; i < 5; ++i) all.push_back(meteor(100, 120, 4));
            all.push_back(meteor(9e8, -9e8, 4));
            all.push_back(aimer(9e8, -9e8 + 30, 40));
            w.engine->add(all);
            std::map<int, std::size_t> index;
            // Entity ids differ between the two runs because the counter keeps rising, so targets
            // are written as positions in all instead.
            for (std::size_t k = 0; k < all.size(); ++k) index[all[k]->id] = k;
            std::vector<std::string> lines;
            for (int frame = 0; frame < 10; ++frame) {
                w.engine->update(1.0 / 60);
                for (const auto& e : all) {
                    // Non-aimers are jittered by up to 2 in each direction after the update, so
                    // the next frame sees new positions; aimers stay put.
                    if (!e->has<Aim>()) {
                        auto& s = *e->ptr<Spatial>();
                        s.x += (qub::random() - 0.5) * 4;
                        s.y += (qub::random() - 0.5) * 4;
                        continue;
                    }
                    std::ostringstream out;
                    out << frame << ' ' << index[e->id] << ':';
                    for (const auto& t : e->ptr<Aim>()->targets) out << ' ' << index[t.lock()->id];
                    lines.push_back(out.str());
                }
            }
            runs.push_back(lines);
        }
        EXPECT_EQ(systest::difference(runs[0], runs[1]), "") << "seed " << seed;
        std::size_t several = 0;
        // A line has one space after the frame and one before each target, so more than three
        // spaces means at least three targets.
        for (const auto& line : runs[0]) several += std::count(line.begin(), line.end(), ' ') > 3;
        // Crowded enough that many aimers see several meteors besides the huge one.
        EXPECT_GT(several, runs[0].size() / 4) << "seed " << seed;
    }
}
