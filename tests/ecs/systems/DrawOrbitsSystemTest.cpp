// The orbit list: one record per distinct pair of semi-axes among the members, in order of first
// occurrence, rebuilt when a member joins or leaves; each record drawn as an ellipse around the centre.
#include "ecs/systems/DrawOrbitsSystem.hpp"
#include "ecs/components/Orbiter.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/OrbitSystem.hpp"
#include "qub/Palette.hpp"
#include "qub/display/FrameBuffer.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace ecs::components;
using ecs::core::Engine;
using ecs::core::Entity;
using ecs::core::EntityPtr;
using ecs::systems::DrawOrbitsSystem;
using ecs::systems::OrbitSystem;

namespace {

using Axes = std::vector<std::pair<double, double>>;

struct Orbits {
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    std::shared_ptr<DrawOrbitsSystem> system;

    Orbits() {
        engine->addSystem(std::make_shared<OrbitSystem>(128.0, 160.0));
        system = engine->addSystem(std::make_shared<DrawOrbitsSystem>());
    }
    EntityPtr satellite(double rX, double rY) {
        const auto e = std::make_shared<Entity>("satellite");
        e->emplace<Spatial>();
        e->emplace<Orbiter>(0, rX, rY, 0.1);
        engine->add(e);
        return e;
    }
    [[nodiscard]] Axes list() const {
        Axes out;
        for (const auto& o : system->uniqueOrbits) out.emplace_back(o.rX, o.rY);
        return out;
    }
};

} // namespace

TEST(DrawOrbitsSystem, KeepsOneRecordPerDistinctOrbitInOrderOfFirstOccurrence) {
    Orbits o;
    const auto a = o.satellite(50, 50);
    const auto b = o.satellite(30, 30);
    const auto c = o.satellite(50, 50);
    const auto d = o.satellite(30, 40);
    o.satellite(40, 30);
    EXPECT_EQ(o.list(), (Axes{{50, 50}, {30, 30}, {30, 40}, {40, 30}}));

    // Removing one of two on a height keeps the record; removing both drops it. The order follows the
    // members that are left.
    o.engine->remove(a);
    EXPECT_EQ(o.list(), (Axes{{30, 30}, {50, 50}, {30, 40}, {40, 30}}));
    o.engine->remove(c);
    EXPECT_EQ(o.list(), (Axes{{30, 30}, {30, 40}, {40, 30}}));

    // A member's later change of semi-axes is seen only at the next change of membership, also while the
    // system is switched off.
    o.system->enabled = false;
    b->get<Orbiter>()->rX = 70;
    o.engine->update(0.1);
    EXPECT_EQ(o.list(), (Axes{{30, 30}, {30, 40}, {40, 30}}));
    o.engine->remove(d);
    EXPECT_EQ(o.list(), (Axes{{70, 30}, {40, 30}}));

    // An entity that never was a member leaves the list alone.
    const auto stranger = std::make_shared<Entity>();
    stranger->emplace<Spatial>();
    o.engine->add(stranger);
    o.engine->remove(stranger);
    EXPECT_EQ(o.list(), (Axes{{70, 30}, {40, 30}}));
}

TEST(DrawOrbitsSystem, DrawsEachOrbitOnceAsAnEllipseAroundTheCentre) {
    Orbits o;
    o.satellite(50.9, 20.5);
    o.satellite(50.9, 20.5);
    qub::display::FrameBuffer fb(256, 320, qub::Palette(std::vector<std::uint32_t>(16, 0xFFFFFF)));
    o.engine->render(fb);
    // Semi-axes truncated to 50 and 20.
    EXPECT_EQ(fb.getIndex(178, 160), 9);
    EXPECT_EQ(fb.getIndex(78, 160), 9);
    EXPECT_EQ(fb.getIndex(128, 140), 9);
    EXPECT_EQ(fb.getIndex(128, 180), 9);
    EXPECT_EQ(fb.getIndex(128, 160), 0);
    EXPECT_EQ(fb.getIndex(179, 160), 0);
}
