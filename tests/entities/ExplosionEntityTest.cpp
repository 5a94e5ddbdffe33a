// The explosion recipe: its name, its components in order, and a particle cloud as wide as the disc.
#include "entities/ExplosionEntity.hpp"

#include "ecs/components/Audio.hpp"
#include "ecs/components/Emitter.hpp"
#include "ecs/components/Explosion.hpp"
#include "ecs/components/Spatial.hpp"

#include <gtest/gtest.h>

using namespace ecs::components;

// Two entities made one after another get consecutive ids, so nothing else may create an entity
// between these two lines.
TEST(ExplosionEntity, CarriesDiscParticlesAndSound) {
    const auto drawn = std::make_shared<entities::ExplosionEntity>(3, 4);
    const auto given = std::make_shared<entities::ExplosionEntity>(5, 6, 15);
    EXPECT_EQ(given->id, drawn->id + 1);
    EXPECT_EQ(*drawn->name, "explosion");
    EXPECT_EQ(drawn->get<Spatial>()->x, 3);
    EXPECT_EQ(drawn->get<Spatial>()->y, 4);
    // With no third argument the radius is drawn at random, and the test only pins it to at least
    // 10 and below 15. The emitter must carry exactly the same drawn value.
    const double r = drawn->get<Explosion>()->maxRadius;
    EXPECT_GE(r, 10);
    EXPECT_LT(r, 15);
    EXPECT_EQ(drawn->get<Emitter>()->radius, r);
    EXPECT_EQ(given->get<Explosion>()->maxRadius, 15);
    EXPECT_EQ(given->get<Emitter>()->radius, 15);
    const auto& e = *drawn->get<Emitter>();
    EXPECT_EQ(e.interval, 0.1);
    EXPECT_EQ(e.perEmit, 10);
    EXPECT_EQ(e.maxTtl, 3.0);
    EXPECT_EQ(*e.colors, (std::vector<int>{4, 5, 13}));
    // Each explosion gets its own colour list object, so a change to one cloud's colours leaves
    // every other cloud as it was.
    EXPECT_NE(e.colors, given->get<Emitter>()->colors);
    EXPECT_EQ(drawn->get<Audio>()->id, "explosion");
    // A newly built entity has no engine until it is added to one.
    EXPECT_EQ(drawn->engine(), nullptr);
}
