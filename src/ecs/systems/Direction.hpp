// The direction from one point to another as a vector of a given length, for aiming shots and beams and for
// turning away from an overlap. A vector too short to have a direction gives none: normalising it would
// divide by its zero length and turn positions and velocities into NaN.
#pragma once

#include "qub/geom/Vector2.hpp"

#include <cmath>
#include <optional>

namespace ecs::systems {

[[nodiscard]] inline std::optional<qub::geom::Vector2> direction(double x, double y, double length) {
    const double squared = x * x + y * y;
    if (!(squared > 0) || !std::isfinite(squared)) return std::nullopt;
    qub::geom::Vector2 v(x, y);
    v.normalize(length);
    return v;
}

} // namespace ecs::systems
