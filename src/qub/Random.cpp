/*
 * Keeps one process-wide 64-bit Mersenne Twister, built on first use and seeded from
 * random_device.
 */
#include "qub/Random.hpp"

#include <random>

namespace qub {

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}
} // namespace

// Keeps the top 53 bits and scales them by 2^-53, so the largest result is (2^53 - 1) / 2^53.
double random() { return static_cast<double>(generator()() >> 11) * 0x1.0p-53; }

void seedRandom(std::uint64_t seed) { generator().seed(seed); }

} // namespace qub
