// Painter: the exact point sets of lines, rectangles and ellipses, shapes, and the rectangle tests.
#include "qub/graphics/Painter.hpp"

#include "qub/Num.hpp"
#include "qub/geom/Rect.hpp"
#include "qub/graphics/Picture.hpp"
#include "qub/platforms/openfl/FrameBuffer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <random>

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

using i64 = std::int64_t;

// The rectangle and ellipse rules, pixel by pixel in the order in which a platform's setPixel has always seen
// them: every pixel of a filled row rewritten at each step of the walk, columns and rows cut to the visible part
// and then clamped into int.
void referenceRect(FrameBuffer& fb, int x, int y, int w, int h, int color, std::optional<int> fill) {
    if (!Rect::intersect(0, 0, fb.frameWidth(), fb.frameHeight(), x, y, w, h)) return;
    const i64 left = std::min<i64>(x, i64(x) + w), right = std::max<i64>(x, i64(x) + w);
    const i64 top = std::min<i64>(y, i64(y) + h), bottom = std::max<i64>(y, i64(y) + h);
    const i64 colLo = fb.wrap ? INT64_MIN / 4 : -i64(fb.scrollX),
              colHi = fb.wrap ? INT64_MAX / 4 : fb.frameWidth() - 1 - i64(fb.scrollX);
    const i64 rowLo = fb.wrap ? INT64_MIN / 4 : -i64(fb.scrollY),
              rowHi = fb.wrap ? INT64_MAX / 4 : fb.frameHeight() - 1 - i64(fb.scrollY);
    for (i64 r = std::max(top, rowLo); r <= std::min(bottom, rowHi); ++r) {
        for (i64 c = std::max(left, colLo); c <= std::min(right, colHi); ++c) {
            const bool edge = r == top || r == bottom || c == left || c == right;
            if (edge || fill) fb.setIndex(qub::clampToInt(c), qub::clampToInt(r), edge ? color : *fill);
        }
    }
}

void referenceEllipse(FrameBuffer& fb, int cx, int cy, int rx, int ry, int color, std::optional<int> fill) {
    const double rx2 = double(rx) * rx, ry2 = double(ry) * ry;
    const i64 colLo = fb.wrap ? INT64_MIN / 4 : -i64(fb.scrollX),
              colHi = fb.wrap ? INT64_MAX / 4 : fb.frameWidth() - 1 - i64(fb.scrollX);
    const i64 rowLo = fb.wrap ? INT64_MIN / 4 : -i64(fb.scrollY),
              rowHi = fb.wrap ? INT64_MAX / 4 : fb.frameHeight() - 1 - i64(fb.scrollY);
    const auto put = [&](i64 px, i64 py, int v) { fb.setIndex(qub::clampToInt(px), qub::clampToInt(py), v); };
    const auto plot = [&](i64 x, i64 y) {
        const i64 below = i64(cy) + y, above = i64(cy) - y;
        if (!fill) {
            for (const i64 row : {below, above}) {
                put(cx + x, row, color);
                put(cx - x, row, color);
            }
            return;
        }
        const bool belowIn = below >= rowLo && below <= rowHi, aboveIn = above >= rowLo && above <= rowHi;
        for (i64 i = std::max(i64(cx) - x, colLo); i <= std::min(i64(cx) + x, colHi); ++i) {
            const int v = i == i64(cx) - x || i == i64(cx) + x ? color : *fill;
            if (belowIn) put(i, below, v);
            if (aboveIn) put(i, above, v);
        }
    };
    i64 x = 0, y = ry;
    double dx = 0, dy = 2 * rx2 * double(y), d1 = ry2 - rx2 * ry + rx2 / 4;
    for (; dy > dx; ++x) {
        plot(x, y);
        dx += 2 * ry2;
        if (d1 < 0) {
            d1 += dx + ry2;
        } else {
            --y;
            dy -= 2 * rx2;
            d1 += dx - dy + ry2;
        }
    }
    double d2 = ry2 * (double(x) + 0.5) * (double(x) + 0.5) + rx2 * (double(y) - 1) * (double(y) - 1) - rx2 * ry2;
    for (; y >= 0;) {
        plot(x, y);
        --y;
        dy -= 2 * rx2;
        if (d2 > 0) {
            d2 += rx2 - dy;
        } else {
            ++x;
            dx += 2 * ry2;
            d2 += dx - dy + rx2;
        }
    }
}

// Takes every pixel through setPixel, in order.
class PixelFrameBuffer : public FrameBuffer {
  public:
    PixelFrameBuffer(int w, int h, const qub::Palette& p) : FrameBuffer(w, h, p) {}
    std::vector<std::tuple<int, int, std::uint32_t>> pixels;
    void setPixel(int x, int y, std::uint32_t c) override { pixels.emplace_back(x, y, c); }
};

} // namespace

// Seeded random scenes of rectangles, circles and ellipses (edges crossed, scroll and coordinates near the int
// limits, zero, negative and huge sizes, indices beyond a byte, wrap) drawn by the painter into the plain frame
// buffer and the back end's (which take runs), and into one that takes every pixel, against the reference
// rules: the same planes, the same colours on screen, and the same setPixel calls in the same order.
TEST(Painter, RunsDrawWhatThePerPixelRulesDraw) {
    const struct {
        const char* name;
        int width, height;
        bool far; // scroll and shapes near the int limits, where coordinates are clamped
    } cases[] = {
        {"game frame", 256, 320, false}, {"small frame", 9, 7, false},      {"one pixel", 1, 1, false},
        {"no columns", 0, 4, false},     {"near the limits", 40, 30, true}, {"one pixel near the limits", 1, 1, true},
    };
    std::vector<std::uint32_t> colors;
    for (std::uint32_t i = 0; i < 300; ++i) colors.push_back(i * 0x0A0B0C + 0x010203);
    const qub::Palette palette(colors);
    for (const auto& c : cases) {
        for (std::uint64_t seed = 1; seed <= (c.far ? 120u : 40u); ++seed) {
            std::mt19937_64 g(seed * 131 + static_cast<std::uint64_t>(c.width));
            const auto pick = [&](i64 lo, i64 hi) {
                return lo + static_cast<i64>(g() % static_cast<std::uint64_t>(hi - lo + 1));
            };
            const auto clamp = [](i64 v) { return qub::clampToInt(v); };
            // Far scenes are drawn about an anchor near one int limit, mostly with the scroll bringing the limit
            // itself into view, where coordinates beyond it are clamped onto it.
            const auto anchor = [&]() -> i64 { return c.far ? std::array<i64, 3>{0, INT_MAX, INT_MIN}[g() % 3] : 0; };
            const i64 ax = anchor(), ay = anchor();
            const auto near = [&](i64 a, i64 lo, i64 hi) { return clamp(a + pick(lo, hi)); };
            const auto scroll = [&](i64 a, int size) {
                if (g() % 4 == 0) return 0;
                if (a == 0) return int(pick(-50, 50));
                return clamp(a > 0 ? -a + pick(-2, size + 1) : -(a + 1) - pick(-2, size + 1));
            };
            const int scrollX = scroll(ax, c.width), scrollY = scroll(ay, c.height);
            const bool wrap = c.width > 0 && g() % 5 == 0;
            const auto index = [&] { return g() % 10 == 0 ? int(pick(-2, 299)) : int(pick(0, 20)); };
            std::vector<std::function<void(FrameBuffer&, bool)>> shapes;
            for (int k = int(pick(1, 25)); k > 0; --k) {
                const int kind = int(pick(0, 2));
                const int x = near(ax, -20, c.width + 20), y = near(ay, -20, c.height + 20);
                // Huge sizes only without wrap, where the walks cut them to the frame.
                const int most = c.far ? 2 * std::max(c.width, c.height) + 10 : 40;
                const auto size = [&] { return !wrap && g() % 8 == 0 ? int(pick(-3000, 3000)) : int(pick(-3, most)); };
                // Half the shapes come from a few sizes and colours, so that the same one is drawn again as
                // an outline, filled in its own colour and filled in another.
                const bool few = g() % 2 == 0;
                const auto some = [&] { return few ? int(pick(0, 3)) : size(); };
                const int rx = some(), ry = kind == 1 ? some() : rx;
                const int color = few ? int(pick(1, 2)) : index();
                const int choice = int(pick(0, 2));
                const std::optional<int> fill =
                    choice == 0 ? std::nullopt : std::optional<int>(choice == 1 ? color : index());
                shapes.push_back([=](FrameBuffer& fb, bool engine) {
                    if (kind == 2) {
                        (engine ? Painter::rect : referenceRect)(fb, x, y, rx, ry, color, fill);
                    } else {
                        (engine ? Painter::ellipse : referenceEllipse)(fb, x, y, rx, ry, color, fill);
                    }
                });
            }
            // Now and then the screen's changes are taken between shapes: the next pixel must mark it again.
            const int takeEvery = int(pick(1, 6));
            const auto draw = [&](FrameBuffer& fb, bool engine, auto&& between, bool clear = true) {
                fb.scrollX = scrollX;
                fb.scrollY = scrollY;
                fb.wrap = wrap;
                if (clear) fb.clear(3);
                for (std::size_t i = 0; i < shapes.size(); ++i) {
                    shapes[i](fb, engine);
                    if (i % static_cast<std::size_t>(takeEvery) == 0) between();
                }
            };
            const auto nothing = [] {};
            const auto bytes = [](const FrameBuffer& fb) {
                return std::vector<std::uint8_t>(fb.indecies().begin(), fb.indecies().end());
            };
            const std::string what = std::string(c.name) + ", seed " + std::to_string(seed);

            FrameBuffer reference(c.width, c.height, palette), plain(c.width, c.height, palette);
            draw(reference, false, nothing);
            draw(plain, true, nothing);
            ASSERT_EQ(bytes(plain), bytes(reference)) << what;

            PixelFrameBuffer pixelReference(c.width, c.height, palette), pixels(c.width, c.height, palette);
            draw(pixelReference, false, nothing);
            draw(pixels, true, nothing);
            ASSERT_EQ(pixels.pixels, pixelReference.pixels) << what;
            ASSERT_EQ(bytes(pixels), bytes(reference)) << what;

            // The back end, whose clear leaves the index plane alone, against the colours that the reference handed to
            // setPixel, painted over its clear.
            qub::platforms::openfl::FrameBuffer backEnd(c.width, c.height, palette);
            draw(backEnd, true, [&] { (void)backEnd.bitmapData->pixels(); });
            FrameBuffer uncleared(c.width, c.height, palette);
            draw(uncleared, false, nothing, false);
            ASSERT_EQ(bytes(backEnd), bytes(uncleared)) << what;
            std::vector<std::uint32_t> shown(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height),
                                             qub::platforms::openfl::FrameBuffer::toARGB(palette.get(3)));
            for (const auto& [px, py, color] : pixelReference.pixels)
                shown[static_cast<std::size_t>(py * c.width + px)] = qub::platforms::openfl::FrameBuffer::toARGB(color);
            const auto onScreen = backEnd.bitmapData->pixels();
            ASSERT_EQ(std::vector<std::uint32_t>(onScreen.begin(), onScreen.end()), shown) << what;
        }
    }
}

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
