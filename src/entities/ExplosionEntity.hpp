// A ready-made explosion at a point: a growing disc, a burst of particles and the sound "explosion". Not added
// to any engine; the caller adds it.
#pragma once

#include "ecs/core/Entity.hpp"

#include <optional>

namespace entities {

class ExplosionEntity : public ecs::core::Entity {
  public:
    static constexpr std::string_view CLASS_NAME = "entities.ExplosionEntity";

    // Without a radius the disc's final radius is drawn at random, and the particle cloud takes the same.
    ExplosionEntity(double x, double y, std::optional<double> maxRadius = std::nullopt);

    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
};

} // namespace entities
