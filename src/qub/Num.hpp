// Numeric helpers that keep float-to-int conversion and integer remainders free of undefined behaviour.
#pragma once

#include <cstdint>

namespace qub {

// Truncates toward zero; NaN gives 0 and values outside int saturate.
[[nodiscard]] int toInt(double v) noexcept;

// The same into 64 bits.
[[nodiscard]] std::int64_t toInt64(double v) noexcept;

// Remainder truncated toward zero, as C++'s %; throws "Mod by 0 Error." on a zero divisor.
[[nodiscard]] int imod(int a, int b);

// Mathematical modulo: the result lies in 0 .. |b| - 1; throws "Mod by 0 Error." on a zero divisor.
[[nodiscard]] int wrap(int a, int b);

// Clamps a 64-bit value into int.
[[nodiscard]] constexpr int clampToInt(std::int64_t v) noexcept {
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int>(v);
}

} // namespace qub
