// Hit points; with die false, reaching 0 does not make the entity die.
#pragma once

#include "ecs/core/Component.hpp"

#include <optional>

namespace ecs::components {

class Health : public core::ComponentOf<Health> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Health";

    explicit Health(double max, std::optional<double> current = std::nullopt, bool die = true)
        : max(max), current(current.value_or(max)), die(die) {}

    double max;
    double current;
    bool die;

    [[nodiscard]] double fraction() const { return current / max; }
    // Never below 0; a negative damage heals, with no bound at max.
    void hit(double damage) {
        const double d = current - damage;
        current = d < 0 ? 0 : d;
    }
};

} // namespace ecs::components
