// A piece of ore and what it is worth; magneting once it rests and is pulled into the planet.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class Ore : public core::ComponentOf<Ore> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Ore";

    explicit Ore(int value = 1) : value(value) {}

    bool magneting = false;
    int value;
};

} // namespace ecs::components
