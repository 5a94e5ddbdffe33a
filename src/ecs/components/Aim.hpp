// The class that marks targets, and the targets in reach found each frame.
#pragma once

#include "ecs/core/Component.hpp"

#include "ecs/core/fwd.hpp"

#include <memory>
#include <vector>

namespace ecs::components {

class Aim : public core::ComponentOf<Aim> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Aim";

    explicit Aim(core::ComponentClass aimTo) : aimTo(aimTo) {}

    core::ComponentClass aimTo;
    // Held weakly: a target removed from the world is freed even while an aimer still lists it.
    std::vector<std::weak_ptr<core::Entity>> targets;
};

} // namespace ecs::components
