// Marker of a mine.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class Bomb : public core::ComponentOf<Bomb> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Bomb";

    Bomb() = default;
};

} // namespace ecs::components
