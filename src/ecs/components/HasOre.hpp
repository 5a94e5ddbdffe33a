// What an entity drops when a weapon destroys it: pieces and the value of each.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class HasOre : public core::ComponentOf<HasOre> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.HasOre";

    explicit HasOre(int ore = 1, int valuePerPiece = 1) : ore(ore), valuePerPiece(valuePerPiece) {}

    int ore;
    int valuePerPiece;
};

} // namespace ecs::components
