// The players' own generator, apart from qub::random(), so that the game's draws stay the game's whatever the
// player does.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>

namespace soak {

class Dice {
  public:
    explicit Dice(std::uint64_t seed) : _rng(seed) {}

    bool chance(double p) { return uniform(0, 1) < p; }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(_rng); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    int pick(std::initializer_list<int> values) {
        return *(values.begin() + between(0, static_cast<int>(values.size()) - 1));
    }

  private:
    std::mt19937_64 _rng;
};

} // namespace soak
