// A position in a list of n drawn from a uniform number in [0, 1): floor(r * n), kept below n.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ecs::systems {

[[nodiscard]] inline std::size_t pickIndex(double r, std::size_t n) {
    const double scaled = std::floor(r * static_cast<double>(n));
    if (!(scaled > 0)) return 0;
    return std::min(static_cast<std::size_t>(scaled), n - 1);
}

} // namespace ecs::systems
