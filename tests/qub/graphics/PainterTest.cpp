// Painter: the exact point sets of lines, rectangles and ellipses, shapes, and the rectangle tests.
#include "qub/graphics/Painter.hpp"

#include "qub/geom/Rect.hpp"
#include "qub/graphics/Picture.hpp"

#include <gtest/gtest.h>

#include <climits>

using qub::display::FrameBuffer;
using qub::geom::Rect;
using qub::graphics::Painter;
using qub::test::dump;
using qub::test::Point;
using qub::test::RecordingFrameBuffer;
using qub::types::Shape;

namespace {

std::vector<std::pair<int, int>> coords(const std::vector<Point>& points) {
    std::vector<std::pair<int, int>> out;
    for (const Point& p : points) out.emplace_back(p.x, p.y);
    return out;
}

} // namespace

TEST(Painter, LineOmitsItsEndPoint) {
    struct Case {
        int x0, y0, x1, y1;
        std::vector<std::pair<int, int>> points;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {}},
        {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
        {3, 4, 3, 1, {{3, 4}, {3, 3}, {3, 2}}},
    };
    for (const Case& c : cases) {
        RecordingFrameBuffer fb(8, 8);
        Painter::line(fb, c.x0, c.y0, c.x1, c.y1, 5);
        EXPECT_EQ(coords(fb.points), c.points) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
}

TEST(Painter, RectPictures) {
    struct Case {
        const char* name;
        int x, y, w, h;
        std::optional<int> fill;
        const char* picture; // 6 x 6 frame
    };
    const Case cases[] = {
        {"zero size is one pixel", 2, 3, 0, 0, {}, "......|......|......|..1...|......|......"},
        {"zero width column", 1, 2, 0, 3, {}, "......|......|.1....|.1....|.1....|.1...."},
        {"zero width at x 0 is skipped", 0, 2, 0, 3, {}, "......|......|......|......|......|......"},
        {"last column on the frame is skipped", -3, 0, 3, 3, {}, "......|......|......|......|......|......"},
        {"partly left of the frame", -3, 0, 4, 3, {}, "11....|.1....|.1....|11....|......|......"},
        {"corners inclusive", 0, 0, 2, 1, {}, "111...|111...|......|......|......|......"},
        {"filled", 0, 0, 4, 4, 2, "11111.|12221.|12221.|12221.|11111.|......"},
        {"negative sizes", 5, 5, -2, -2, {}, "......|......|......|...111|...1.1|...111"},
        {"off the right edge", 6, 0, 2, 2, {}, "......|......|......|......|......|......"},
    };
    for (const Case& c : cases) {
        FrameBuffer fb(6, 6, qub::Palette());
        Painter::rect(fb, c.x, c.y, c.w, c.h, 1, c.fill);
        EXPECT_EQ(dump(fb), c.picture) << c.name;
    }
}

TEST(Painter, RectWithScrollAndHugeSizesStaysExact) {
    // Cutting the walk to the visible part must not change which pixels land, scroll included.
    FrameBuffer fb(6, 6, qub::Palette());
    fb.scrollX = -2;
    fb.scrollY = 1;
    Painter::rect(fb, 1, -1, 4, 3, 1, 2);
    EXPECT_EQ(dump(fb), "1111..|2221..|2221..|1111..|......|......");

    FrameBuffer big(6, 6, qub::Palette());
    Painter::rect(big, -1000000000, -1000000000, 2000000000, 2000000000, 1, 3);
    EXPECT_EQ(dump(big), "333333|333333|333333|333333|333333|333333");
    FrameBuffer outline(6, 6, qub::Palette());
    Painter::rect(outline, INT_MIN / 2, -3, INT_MAX, 4, 1);
    EXPECT_EQ(dump(outline), "......|111111|......|......|......|......");

    // A fill of 0 paints index 0: the painter has no transparency.
    FrameBuffer zero(6, 6, qub::Palette());
    zero.clear(7);
    Painter::rect(zero, 0, 0, 3, 3, 1, 0);
    EXPECT_EQ(dump(zero), "111177|1..177|1..177|111177|777777|777777");
}

TEST(Painter, EllipseAndCirclePoints) {
    {
        RecordingFrameBuffer fb(8, 8);
        Painter::circle(fb, 3, 3, 1, 1);
        // Four points per plot, on-axis points twice, in the plot order.
        const std::vector<std::pair<int, int>> expected = {{3, 4}, {3, 4}, {3, 2}, {3, 2},
                                                           {4, 3}, {2, 3}, {4, 3}, {2, 3}};
        EXPECT_EQ(coords(fb.points), expected);
    }
    struct Case {
        const char* name;
        int rx, ry;
        std::optional<int> fill;
        const char* picture; // 7 x 7 frame, centre (3, 3)
    };
    const Case cases[] = {
        {"radius 0", 0, 0, {}, ".......|.......|.......|...1...|.......|.......|......."},
        {"circle 2", 2, 2, {}, ".......|..111..|.1...1.|.1...1.|.1...1.|..111..|......."},
        {"circle 3", 3, 3, {}, "..111..|.1...1.|1.....1|1.....1|1.....1|.1...1.|..111.."},
        {"flat ellipse", 5, 0, {}, ".......|.......|.......|...1...|.......|.......|......."},
        {"thin ellipse", 0, 3, {}, "...1...|...1...|...1...|...1...|...1...|...1...|...1..."},
        {"filled 3 x 2", 3, 2, 2, ".......|..121..|.12221.|1222221|.12221.|..121..|......."},
        {"filled disc", 2, 2, 2, ".......|..121..|.12221.|.12221.|.12221.|..121..|......."},
        {"negative ry draws nothing", 2, -2, {}, ".......|.......|.......|.......|.......|.......|......."},
        {"negative rx draws as |rx|", -2, 2, {}, ".......|..111..|.1...1.|.1...1.|.1...1.|..111..|......."},
    };
    for (const Case& c : cases) {
        FrameBuffer fb(7, 7, qub::Palette());
        Painter::ellipse(fb, 3, 3, c.rx, c.ry, 1, c.fill);
        EXPECT_EQ(dump(fb), c.picture) << c.name;
    }
}

TEST(Painter, ShapesTruncateToIntegers) {
    const auto same = [](const Shape& s, auto direct) {
        FrameBuffer a(24, 24, qub::Palette()), b(24, 24, qub::Palette());
        Painter::shape(a, s, 1, 2);
        direct(b);
        return dump(a) == dump(b);
    };
    EXPECT_TRUE(same(Shape::RECT(10.0, 10.0, 4.0, 2.0), [](FrameBuffer& fb) { Painter::rect(fb, 8, 9, 4, 2, 1, 2); }));
    EXPECT_TRUE(
        same(Shape::CIRCLE(10.7, 10.2, 3.9), [](FrameBuffer& fb) { Painter::ellipse(fb, 10, 10, 3, 3, 1, 2); }));
    RecordingFrameBuffer fb(24, 24);
    Painter::shape(fb, Shape::RECT(10.0, 10.0, 4.0, 2.0), 1);
    EXPECT_EQ(fb.points.size(), 5u * 3u - 3u);
}

TEST(Rect, IntersectAndInside) {
    EXPECT_FALSE(Rect::intersect(0, 0, 10, 10, 10, 0, 5, 5));
    EXPECT_TRUE(Rect::intersect(0, 0, 10, 10, 9.5, 0, 5, 5));
    EXPECT_FALSE(Rect::intersect(0, 0, 10, 10, 10, 10, 5, 5));
    EXPECT_TRUE(Rect::intersect(0, 0, 10, 10, 2, 2, 1, 1));
    EXPECT_TRUE(Rect::insidei(0, 0, 10, 10, 10, 10));
    EXPECT_TRUE(Rect::insidei(0, 0, 10, 10, 0, 0));
    EXPECT_FALSE(Rect::insidei(0, 0, 10, 10, 5, 11));
    EXPECT_FALSE(Rect::insidei(0, 0, 10, 2, 5, 5));
    EXPECT_FALSE(Rect::insidei(0, 0, 10, 10, -1, 5));
    EXPECT_TRUE(Rect::insidei(INT_MAX - 1, 0, 10, 10, INT_MAX, 5));
}
