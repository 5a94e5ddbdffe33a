// Marker: destroyed by a weapon, so the entity drops its ore.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class Kill : public core::ComponentOf<Kill> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Kill";

    Kill() = default;
};

} // namespace ecs::components
