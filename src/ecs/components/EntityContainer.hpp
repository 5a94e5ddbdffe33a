// An entity carried along: released into the engine when the carrier dies, or the satellite behind a
// placement preview.
#pragma once

#include "ecs/core/Component.hpp"

#include "ecs/core/fwd.hpp"

namespace ecs::components {

class EntityContainer : public core::ComponentOf<EntityContainer> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.EntityContainer";

    explicit EntityContainer(core::EntityPtr entity) : entity(std::move(entity)) {}

    core::EntityPtr entity;
};

} // namespace ecs::components
