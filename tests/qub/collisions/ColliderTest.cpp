// Collider: each pairing's offsets, the strict and inclusive bounds, the tie rule and the symmetry.
#include "qub/collisions/Collider.hpp"

#include <gtest/gtest.h>

#include <cmath>

using qub::collisions::Collider;
using qub::collisions::CollisionResult;
using qub::types::Shape;

namespace {

// Whether a hit is expected, and the offset seen from a; for a miss the offset is not checked.
struct Case {
    const char* name;
    Shape a;
    Shape b;
    bool hit;
    double ox, oy;
};

} // namespace

TEST(Collider, Table) {
    const double corner = 3 - 2 * std::sqrt(2.0); // circle at (7, 7) r 3 against corner (5, 5)
    // The push runs along the 45-degree line from corner to centre, so each axis gets the overlap
    // over root two.
    const double diag = corner / std::sqrt(2.0);
    // An offset points from a toward b by the overlap. Circles 8 apart with radii 5 give 2, and at
    // (3, 4) the distance is 5, so an overlap of 5 splits as 3 and 4. Rects take the smaller axis
    // overlap, 2 against 7 in the x-axis case, and equal overlaps go to y. Touching circles miss,
    // while touching rects and points on a border or corner hit with a zero offset. NaN
    // coordinates miss.
    const Case cases[] = {
        {"circles overlap", Shape::CIRCLE(0, 0, 5), Shape::CIRCLE(8, 0, 5), true, 2, 0},
        {"circles touch", Shape::CIRCLE(0, 0, 5), Shape::CIRCLE(10, 0, 5), false, 0, 0},
        {"circles diagonal", Shape::CIRCLE(0, 0, 5), Shape::CIRCLE(3, 4, 5), true, 3, 4},
        {"circle then rect", Shape::CIRCLE(0, 0, 5), Shape::RECT(6, 0, 4, 4), true, 1, 0},
        {"rect then circle", Shape::RECT(6, 0, 4, 4), Shape::CIRCLE(0, 0, 5), true, -1, 0},
        {"circle past corner", Shape::RECT(0, 0, 10, 10), Shape::CIRCLE(7, 7, 3), true, diag, diag},
        {"circle past top-left corner", Shape::RECT(0, 0, 10, 10), Shape::CIRCLE(-7, -7, 3), true, -diag, -diag},
        {"square would touch, corner misses", Shape::RECT(0, 0, 10, 10), Shape::CIRCLE(8, 8, 3), false, 0, 0},
        {"rects x axis", Shape::RECT(0, 0, 10, 10), Shape::RECT(8, 3, 10, 10), true, 2, 0},
        {"rects negative x", Shape::RECT(0, 0, 10, 10), Shape::RECT(-8, 3, 10, 10), true, -2, 0},
        {"rects tie goes vertical", Shape::RECT(0, 0, 10, 10), Shape::RECT(6, 6, 10, 10), true, 0, 4},
        {"rects touch collide", Shape::RECT(0, 0, 10, 10), Shape::RECT(10, 0, 10, 10), true, 0, 0},
        {"rects apart", Shape::RECT(0, 0, 10, 10), Shape::RECT(10.5, 0, 10, 10), false, 0, 0},
        {"same rects", Shape::RECT(0, 0, 10, 10), Shape::RECT(0, 0, 10, 10), true, 0, 0},
        {"point inside rect", Shape::RECT(0, 0, 10, 10), Shape::CIRCLE(1, 2, 0), true, 0, 3},
        {"point on border", Shape::RECT(0, 0, 10, 10), Shape::CIRCLE(5, 2, 0), true, 0, 0},
        {"point on corner", Shape::RECT(0, 0, 10, 10), Shape::CIRCLE(5, 5, 0), true, 0, 0},
        {"point outside", Shape::RECT(0, 0, 10, 10), Shape::CIRCLE(5.5, 0, 0), false, 0, 0},
        {"point off a corner", Shape::RECT(0, 0, 10, 10), Shape::CIRCLE(5.1, 5.1, 0), false, 0, 0},
        {"NaN rect", Shape::RECT(NAN, 0, 10, 10), Shape::RECT(0, 0, 10, 10), false, 0, 0},
        {"NaN circle", Shape::CIRCLE(NAN, 0, 1), Shape::CIRCLE(0, 0, 1), false, 0, 0},
    };
    // Each hit is checked both ways round, since swapping the shapes must negate the offset, and
    // each miss must stay a miss when swapped.
    for (const Case& c : cases) {
        const CollisionResult r = Collider::collide(c.a, c.b);
        ASSERT_EQ(r.isOffset(), c.hit) << c.name;
        if (c.hit) {
            EXPECT_NEAR(r.x, c.ox, 1e-12) << c.name;
            EXPECT_NEAR(r.y, c.oy, 1e-12) << c.name;
            // Exchanging the shapes negates the result.
            const CollisionResult s = Collider::collide(c.b, c.a);
            ASSERT_TRUE(s.isOffset()) << c.name;
            EXPECT_NEAR(s.x, -c.ox, 1e-12) << c.name;
            EXPECT_NEAR(s.y, -c.oy, 1e-12) << c.name;
        } else {
            EXPECT_TRUE(Collider::collide(c.b, c.a).isNone()) << c.name;
        }
    }
}

TEST(Collider, SameCentreCirclesGiveNaNOffset) {
    // Concentric circles overlap but have no direction between them, so the offset is NaN and
    // still counts as a hit.
    const CollisionResult r = Collider::collide(Shape::CIRCLE(4, 4, 2), Shape::CIRCLE(4, 4, 1));
    ASSERT_TRUE(r.isOffset());
    EXPECT_TRUE(std::isnan(r.x));
    EXPECT_TRUE(std::isnan(r.y));
}
