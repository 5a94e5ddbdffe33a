// Vector2: construction defaults, in-place chaining, normalisation (also of the zero vector), angles.
#include "qub/geom/Vector2.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using qub::geom::Vector2;

// A single argument fills both coordinates, and set with one value also fills both, returning the
// vector itself so that calls chain.
TEST(Vector2, ConstructionDefaults) {
    EXPECT_EQ(Vector2(), Vector2(0, 0));
    EXPECT_EQ(Vector2(3), Vector2(3, 3));
    EXPECT_EQ(Vector2::xy(), Vector2(0, 0));
    EXPECT_EQ(Vector2::xy(3), Vector2(3, 3));
    EXPECT_EQ(Vector2::xy(3, 4), Vector2(3, 4));
    Vector2 v(7, 9);
    EXPECT_EQ(&v.set(2), &v);
    EXPECT_EQ(v, Vector2(2, 2));
}

TEST(Vector2, ArithmeticIsInPlaceAndChains) {
    Vector2 a(1, 2);
    const Vector2 b(10, 20);
    // Each step changes a in place: (1,2)+(10,20)=(11,22), +(1,1)=(12,23), times (2,3)=(24,69),
    // times (1,0.5)=(24,34.5), times 2=(48,69); b is only read.
    Vector2& r = a.add(b).addxy(1, 1).mult(Vector2(2, 3)).multxy(1, 0.5).mults(2);
    EXPECT_EQ(&r, &a);
    EXPECT_EQ(a, Vector2(48, 69));
    EXPECT_EQ(b, Vector2(10, 20));
    // The clone is independent: adding to c leaves a unchanged.
    Vector2 c = a.clone();
    c.add(b);
    EXPECT_EQ(a, Vector2(48, 69));
}

TEST(Vector2, LengthAndNormalize) {
    struct Case {
        double len;
        double ex, ey;
    };
    // normalize scales (3,4), length 5, to the requested length; a negative length turns it round
    // to (-3,-4), and 0 gives the zero vector.
    for (const Case& c : {Case{1, 0.6, 0.8}, Case{10, 6, 8}, Case{-5, -3, -4}, Case{0, 0, 0}}) {
        Vector2 v(3, 4);
        EXPECT_DOUBLE_EQ(v.length(), 5);
        EXPECT_DOUBLE_EQ(v.length2(), 25);
        v.normalize(c.len);
        EXPECT_NEAR(v.x, c.ex, 1e-12) << c.len;
        EXPECT_NEAR(v.y, c.ey, 1e-12) << c.len;
    }
    // The zero vector has no direction, so normalizing it leaves NaN in both coordinates.
    Vector2 zero;
    zero.normalize();
    EXPECT_TRUE(std::isnan(zero.x));
    EXPECT_TRUE(std::isnan(zero.y));
}

TEST(Vector2, AnglesTruncationAndText) {
    EXPECT_DOUBLE_EQ(Vector2(0, -1).toRad(), -std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(Vector2(-1, 0).toRad(), std::numbers::pi);
    EXPECT_DOUBLE_EQ(Vector2(0, 1).toRad(), std::numbers::pi / 2);
    const Vector2 v(-2.7, 2.7);
    // The integer getters cut toward zero (-2.7 gives -2); NaN gives 0 and 1e300 saturates at
    // 2147483647.
    EXPECT_EQ(v.get_xi(), -2);
    EXPECT_EQ(v.get_yi(), 2);
    EXPECT_EQ(Vector2(NAN, 1e300).get_xi(), 0);
    EXPECT_EQ(Vector2(NAN, 1e300).get_yi(), 2147483647);
    EXPECT_EQ(Vector2(3, -4.5).toString(), "(3, -4.5)");
}
