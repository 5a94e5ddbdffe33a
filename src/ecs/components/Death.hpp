// The entity is to die now, in the way its type says.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

enum class DeathType { EXPLOSION };

} // namespace ecs::components

namespace ecs::components {

class Death : public core::ComponentOf<Death> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Death";

    explicit Death(DeathType type = DeathType::EXPLOSION) : type(type) {}

    DeathType type;
};

} // namespace ecs::components
