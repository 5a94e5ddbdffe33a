// Explosion discs: an eased radius, drawn until the update after their time is up; those that carry a sound
// are gone before they are ever drawn.
#include "LifecycleWorld.hpp"

#include "ecs/components/Death.hpp"
#include "ecs/components/Explosion.hpp"
#include "ecs/systems/DeathSystem.hpp"
#include "ecs/systems/DrawParticlesSystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "ecs/systems/ExplosionSystem.hpp"
#include "entities/ExplosionEntity.hpp"
#include "qub/Random.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace lifetest;
using namespace ecs::components;
using namespace ecs::systems;

TEST(ExplosionSystem, TheRadiusEasesOutToTheMaximum) {
    struct Case {
        double t;
        double total;
        double maxRadius;
        int radius;
    };
    // k = 1 - (1 - t/T)^3, radius = int(k^3 * max): 0.24, 8.04 and 11.71 at a tenth, a half and 0.8.
    const std::vector<Case> cases = {{0, 1, 12, 0},  {0.1, 1, 12, 0},  {0.5, 1, 12, 8},  {0.8, 1, 12, 11},
                                     {1, 1, 12, 12}, {1.2, 1, 12, 12}, {1.5, 3, 50, 33}, {0, 0, 12, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ExplosionSystem::radiusAt(c.t, c.total, c.maxRadius), c.radius) << c.t << " of " << c.total;
}

TEST(ExplosionSystem, GrowsEveryUpdateAndGoesInTheUpdateAfterItsTimeIsUp) {
    const auto engine = engineWith({std::make_shared<EconomicsSystem>(nullptr), std::make_shared<ExplosionSystem>()});
    auto blast = std::make_shared<ecs::core::Entity>();
    blast->emplace<Spatial>(60.9, 70.9);
    blast->emplace<Explosion>(12, 0.5);
    engine->add(blast);
    // Radius after each update at 0.25 s: a half of the time gives 8, the whole 12, then the disc is gone.
    const std::vector<int> radii = {8, 12, -1};
    for (const int radius : radii) {
        engine->update(0.25);
        const auto fb = screen();
        engine->render(*fb);
        EXPECT_EQ(engine->inEngine(*blast), radius >= 0);
        if (radius < 0) {
            EXPECT_EQ(pixelsOf(*fb, 5), 0);
            continue;
        }
        EXPECT_EQ(fb->getIndex(60, 70), 5);
        EXPECT_EQ(fb->getIndex(60 + radius, 70), 5) << radius;
        EXPECT_EQ(fb->getIndex(60 + radius + 1, 70), 0) << radius;
        EXPECT_EQ(fb->getIndex(60, 70 - radius), 5) << radius;
        EXPECT_EQ(fb->getIndex(60, 70 - radius - 1), 0) << radius;
    }
}

TEST(ExplosionSystem, ExplosionsThatCarryASoundAreNeverDrawn) {
    struct Case {
        const char* what;
        // Whether the explosion is made before the particle system's turn (the death system's) or after it
        // (a mine's, made by a system late in the order).
        bool beforeParticles;
        std::size_t particles;
    };
    for (const Case c : {Case{"a meteor's death", true, 10}, Case{"a mine going off", false, 0}}) {
        std::shared_ptr<HookSystem> late = std::make_shared<HookSystem>([&](Engine& engine) {
            if (!c.beforeParticles) engine.add(std::make_shared<entities::ExplosionEntity>(90, 90, 8.0));
        });
        const auto particles = std::make_shared<DrawParticlesSystem>();
        Sounds sounds;
        const auto engine = engineWith({std::make_shared<EconomicsSystem>(nullptr), std::make_shared<DeathSystem>(),
                                        particles, std::make_shared<ExplosionSystem>(), late, sounds.system});
        if (c.beforeParticles) {
            auto meteor = std::make_shared<ecs::core::Entity>(std::string("meteor"));
            meteor->emplace<Spatial>(90, 90);
            meteor->emplace<Death>();
            engine->add(meteor);
        }
        qub::seedRandom(5);
        engine->update(1.0 / 60);
        late->hook = [](Engine&) {};
        EXPECT_EQ(countNamed(*engine, "explosion"), 0u) << c.what;
        EXPECT_EQ(sounds.played(), std::vector<std::string>{"explosion"}) << c.what;
        ASSERT_EQ(particles->particles.size(), c.particles) << c.what;
        // The death system's explosion has a random radius of 10 to 15; its particles lie within it.
        for (const auto& p : particles->particles) {
            EXPECT_LE(std::hypot(p.x - 90, p.y - 90), 15 + 1.5) << c.what;
            EXPECT_TRUE(p.idx == 4 || p.idx == 5 || p.idx == 13) << c.what;
            EXPECT_LE(p.ttl, 3.0) << c.what;
        }
        const auto fb = screen();
        engine->render(*fb);
        EXPECT_LE(pixelsOf(*fb, 5), static_cast<int>(c.particles)) << c.what << ": no disc";
    }
}
