// Clamping, sign and the two wrap helpers, including their behaviour for a zero range.
#include "qub/tools/MathTools.hpp"

#include "qub/Error.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using qub::tools::MathTools;

// In the last two clamp rows min is above max; their results are fixed here as they stand for both
// the int and the float version.
TEST(MathToolsTest, ClampMinMaxAndSign) {
    const struct {
        int value, min, max, expected;
    } clamps[] = {
        {5, 0, 3, 3}, {-1, 0, 3, 0}, {2, 0, 3, 2}, {0, 0, 3, 0}, {3, 0, 3, 3}, {5, 3, 0, 0}, {1, 3, 0, 3},
    };
    for (const auto& c : clamps) {
        EXPECT_EQ(MathTools::clampi(c.value, c.min, c.max), c.expected) << c.value << " " << c.min << " " << c.max;
        EXPECT_EQ(MathTools::clampf(c.value, c.min, c.max), c.expected) << c.value << " " << c.min << " " << c.max;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN passes through clampf unchanged.
    EXPECT_TRUE(std::isnan(MathTools::clampf(nan, 0, 1)));
    EXPECT_EQ(MathTools::clampf(0.5, 0, 1), 0.5);
    EXPECT_EQ(MathTools::maxi(-2, 3), 3);
    EXPECT_EQ(MathTools::mini(-2, 3), -2);
    // Both zeros give 0, while NaN gives 1.
    EXPECT_EQ(MathTools::sign(-0.0), 0);
    EXPECT_EQ(MathTools::sign(0.0), 0);
    EXPECT_EQ(MathTools::sign(2.5), 1);
    EXPECT_EQ(MathTools::sign(-1e-300), -1);
    EXPECT_EQ(MathTools::sign(nan), 1);
}

// wrapi returns a value in 0 to max - 1, including for negative inputs. The rows at the int limits
// check that the arithmetic lands in range without overflowing.
TEST(MathToolsTest, WrapLandsInRange) {
    const struct {
        int value, max, expected;
    } ints[] = {
        {-1, 256, 255},
        {256, 256, 0},
        {-256, 256, 0},
        {-257, 256, 255},
        {600, 256, 88},
        {0, 1, 0},
        {INT32_MIN, 7, 5},
        {INT32_MAX, 7, 1},
        {INT32_MIN, INT32_MAX, INT32_MAX - 1},
        {INT32_MAX, INT32_MAX, 0},
    };
    for (const auto& c : ints) EXPECT_EQ(MathTools::wrapi(c.value, c.max), c.expected) << c.value << " " << c.max;
    // Negative ranges must not overflow.
    (void)MathTools::wrapi(INT32_MIN + 1, INT32_MIN);
    (void)MathTools::wrapi(5, -1);

    for (int v : {0, 5, -5}) {
        // A zero range raises Mod by 0 Error. for any value, zero included.
        EXPECT_EQ(qubtest::errorOf([&] { (void)MathTools::wrapi(v, 0); }), "Mod by 0 Error.") << v;
    }

    const struct {
        double value, max, expected;
    } floats[] = {
        {-0.5, 8.0, 7.5}, {8.0, 8.0, 0.0}, {17.25, 8.0, 1.25}, {-8.0, 8.0, 0.0}, {3.0, 8.0, 3.0}, {-1e-20, 8.0, 0.0},
    };
    // The -1e-20 row gives 0.0 rather than 8.0, so the result stays below max.
    for (const auto& c : floats) EXPECT_EQ(MathTools::wrapf(c.value, c.max), c.expected) << c.value;
    // Unlike wrapi, a zero range here gives NaN instead of an error.
    EXPECT_TRUE(std::isnan(MathTools::wrapf(3.0, 0.0)));
    EXPECT_TRUE(std::isnan(MathTools::wrapf(-3.0, 0.0)));
}
