// The mine layer: arc length between mines, orbit phase at the last mine, the mines laid.
#pragma once

#include "ecs/core/Component.hpp"

#include "ecs/core/fwd.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace ecs::components {

class BombSpawn : public core::ComponentOf<BombSpawn> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.BombSpawn";

    BombSpawn() = default;

    double distance = 40.0;
    std::optional<double> lastPhase;
    // Held weakly: a mine that went off is freed though its layer remembers it.
    std::vector<std::weak_ptr<core::Entity>> spawned;
};

} // namespace ecs::components
