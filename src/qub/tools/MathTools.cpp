// The wrapping helpers; both add the size to a negative remainder, then reduce what reaches the size.
#include "qub/tools/MathTools.hpp"

#include "qub/Num.hpp"

#include <cmath>
#include <cstdint>

namespace qub::tools {

double MathTools::wrapf(double value, double max) noexcept {
    if (value < 0) value = std::fmod(value, max) + max;
    if (value >= max) value = std::fmod(value, max);
    return value;
}

int MathTools::wrapi(int value, int max) {
    const int rem = imod(value, max); // throws on a max of 0, whatever the value
    // 64 bits: with a negative max, max plus the remainder can leave the int range.
    std::int64_t v = value;
    if (v < 0) v = static_cast<std::int64_t>(max) + rem;
    if (v >= max) v %= max;
    return clampToInt(v);
}

} // namespace qub::tools
