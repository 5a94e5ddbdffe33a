/*
 * Checks integer conversion and remainders, UTF-8 and UTF-16 conversion with replacement of bad
 * input, and the seedable random source.
 */
#include "qub/Error.hpp"
#include "qub/Num.hpp"
#include "qub/Random.hpp"
#include "qub/Utf.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// toInt cuts toward zero and turns NaN into 0. It clamps anything beyond 32 bits, infinity and
// 2147483647.5 included, to INT32_MAX or INT32_MIN.
TEST(NumTest, ToIntTruncatesTowardZeroAndSaturates) {
    const struct {
        double in;
        int out;
    } cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {0.0, 0},
        {std::nan(""), 0},
        {1e300, INT32_MAX},
        {-1e300, INT32_MIN},
        {std::numeric_limits<double>::infinity(), INT32_MAX},
        {2147483647.5, INT32_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(qub::toInt(c.in), c.out) << c.in;
}

// imod keeps the sign of the dividend, as % does, and gives 0 for INT32_MIN mod -1. wrap lands in
// [0, n): -7 wraps to 2 in 3, and -257 wraps to 255 in 256. Both throw on a zero divisor.
TEST(NumTest, RemaindersAreCheckedAndWrapIsMathematical) {
    EXPECT_EQ(qub::imod(-7, 3), -1);
    EXPECT_EQ(qub::imod(INT32_MIN, -1), 0);
    EXPECT_EQ(qub::wrap(-7, 3), 2);
    EXPECT_EQ(qub::wrap(-257, 256), 255);
    EXPECT_EQ(qub::wrap(640, 320), 0);
    EXPECT_EQ(qubtest::errorOf([] { (void)qub::imod(1, 0); }), "Mod by 0 Error.");
    EXPECT_THROW((void)qub::wrap(1, 0), qub::Error);
}

// A code point above U+FFFF becomes a surrogate pair, hence size 2. Each bad byte, whether
// truncated or overlong, becomes its own U+FFFD, and a lone surrogate turns into U+FFFD in UTF-8.
TEST(UtfTest, ConvertsBothWaysAndReplacesBadInput) {
    EXPECT_EQ(qub::toUtf16("Ёж №1"), u"Ёж №1");
    EXPECT_EQ(qub::toUtf8(u"Привет, world"), "Привет, world");
    EXPECT_EQ(qub::toUtf16("\xF0\x9F\x98\x80"), std::u16string(u"\U0001F600"));
    EXPECT_EQ(qub::toUtf16("\xF0\x9F\x98\x80").size(), 2u);
    EXPECT_EQ(qub::toUtf16("a\xFF"
                           "b"),
              u"a\uFFFDb");
    EXPECT_EQ(qub::toUtf16("\xE2\x82"), u"\uFFFD\uFFFD");
    EXPECT_EQ(qub::toUtf16("\xC0\x80"), u"\uFFFD\uFFFD"); // overlong
    EXPECT_EQ(qub::toUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

// Seeding again with the same value repeats the sequence from its start.
TEST(RandomTest, StaysInTheHalfOpenUnitRangeAndIsSeedable) {
    qub::seedRandom(42);
    const double first = qub::random();
    for (int i = 0; i < 10000; ++i) {
        const double r = qub::random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    qub::seedRandom(42);
    EXPECT_EQ(qub::random(), first);
}
