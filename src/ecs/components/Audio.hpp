// A ROM sound to play once; the sound system plays it and removes the entity that carries it.
#pragma once

#include "ecs/core/Component.hpp"

#include <string>

namespace ecs::components {

class Audio : public core::ComponentOf<Audio> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Audio";

    explicit Audio(std::string id) : id(std::move(id)) {}

    std::string id;
};

} // namespace ecs::components
