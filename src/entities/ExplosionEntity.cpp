#include "entities/ExplosionEntity.hpp"

#include "ecs/components/Audio.hpp"
#include "ecs/components/Emitter.hpp"
#include "ecs/components/Explosion.hpp"
#include "ecs/components/Spatial.hpp"

namespace entities {

using namespace ecs::components;

ExplosionEntity::ExplosionEntity(double x, double y, std::optional<double> maxRadius)
    : ecs::core::Entity(std::string("explosion")) {
    // Components are added before the entity belongs to an engine, so nothing is matched yet.
    emplace<Spatial>(x, y);
    const auto explosion = emplace<Explosion>(maxRadius);
    emplace<Emitter>(0.1, 10, explosion->maxRadius, 3.0,
                     std::make_shared<std::vector<int>>(std::vector<int>{4, 5, 13}));
    emplace<Audio>("explosion");
}

} // namespace entities
