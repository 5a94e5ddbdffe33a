// The one process-wide random generator, seeded from the system at start; tests may seed it.
#pragma once

#include <cstdint>

namespace qub {

// Uniform in [0, 1), strictly below 1.
[[nodiscard]] double random();

void seedRandom(std::uint64_t seed);

} // namespace qub
