// Clamping, minimum and maximum, sign, and wrapping of numbers into a range.
#pragma once

namespace qub::tools {

class MathTools {
  public:
    MathTools() = delete;

    // min is tested first, so with min above max the result is min for values up to min, else max.
    [[nodiscard]] static constexpr int clampi(int value, int min, int max) noexcept {
        return value <= min ? min : value > max ? max : value;
    }
    // A value that is not a number comes back unchanged.
    [[nodiscard]] static constexpr double clampf(double value, double min, double max) noexcept {
        return value <= min ? min : value > max ? max : value;
    }
    [[nodiscard]] static constexpr int maxi(int a, int b) noexcept { return a > b ? a : b; }
    [[nodiscard]] static constexpr int mini(int a, int b) noexcept { return a < b ? a : b; }

    // Into 0 <= result < max for max > 0; a max of 0 gives a value that is not a number.
    [[nodiscard]] static double wrapf(double value, double max) noexcept;
    // Into 0 <= result < max for max > 0; throws "Mod by 0 Error." for a max of 0.
    [[nodiscard]] static int wrapi(int value, int max);

    // -1 below 0, 0 for either zero, 1 otherwise (a value that is not a number included).
    [[nodiscard]] static constexpr int sign(double value) noexcept { return value < 0 ? -1 : value == 0 ? 0 : 1; }
};

} // namespace qub::tools
