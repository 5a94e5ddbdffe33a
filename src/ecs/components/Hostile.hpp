// Marker of meteors: what satellites aim at and what mines react to.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class Hostile : public core::ComponentOf<Hostile> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Hostile";

    Hostile() = default;
};

} // namespace ecs::components
