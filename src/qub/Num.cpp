/*
 * Float-to-integer conversions that saturate instead of overflowing, and remainders that test the
 * divisors % cannot handle.
 */
#include "qub/Num.hpp"

#include "qub/Error.hpp"

#include <cmath>
#include <limits>

namespace qub {

int toInt(double v) noexcept {
    if (std::isnan(v)) return 0;
    // Both bounds are exact doubles, so every value outside int is clamped before the cast could
    // overflow.
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::int64_t toInt64(double v) noexcept {
    if (std::isnan(v)) return 0;
    // The bound rounds to 2^63, so every double the cast cannot represent is caught here.
    if (v >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

int imod(int a, int b) {
    if (b == 0) throw Error("Mod by 0 Error.");
    if (b == -1) return 0; // INT_MIN % -1 overflows
    return a % b;
}

int wrap(int a, int b) {
    int r = imod(a, b);
    // Lifts a negative remainder by |b|: wrap(-7, 3) gives -1 + 3 = 2, and wrap(-7, -3) does too.
    if (r < 0) r += b < 0 ? -b : b;
    return r;
}

} // namespace qub
