// The painter's primitives. Coordinates are carried in 64 bits so that callers near the int limits cannot
// overflow; without the frame buffer's wrap, rows and spans are cut to what can land on the frame.
#include "qub/graphics/Painter.hpp"

#include "qub/Num.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/geom/Rect.hpp"

#include <algorithm>
#include <cstdint>

namespace qub::graphics {

namespace {

using display::FrameBuffer;
using i64 = std::int64_t;

void put(FrameBuffer& fb, i64 x, i64 y, int index) { fb.setIndex(clampToInt(x), clampToInt(y), index); }

// The range of coordinates v for which v + scroll lies in 0 .. size - 1; everything when wrapping.
void visibleRange(const FrameBuffer& fb, bool horizontal, i64& lo, i64& hi) {
    if (fb.wrap) {
        lo = INT64_MIN;
        hi = INT64_MAX;
        return;
    }
    const i64 scroll = horizontal ? fb.scrollX : fb.scrollY;
    const i64 size = horizontal ? fb.frameWidth() : fb.frameHeight();
    lo = -scroll;
    hi = size - 1 - scroll;
}

} // namespace

void Painter::line(FrameBuffer& fb, int x0, int y0, int x1, int y1, int color) {
    const i64 dx = std::abs(static_cast<i64>(x1) - x0);
    const i64 dy = std::abs(static_cast<i64>(y1) - y0);
    if (dx == 0 && dy == 0) return;
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    i64 x = x0;
    i64 y = y0;
    double a = 0;
    // The walk ends on reaching (x1, y1) after max(dx, dy) steps; counting them keeps rounding of the
    // accumulator from ever running past the end.
    if (dy < dx) {
        const double step = static_cast<double>(dy) / static_cast<double>(dx);
        for (i64 i = 0; i < dx; ++i) {
            put(fb, x, y, color);
            x += sx;
            a += step;
            if (a > 0.5) {
                y += sy;
                a -= 1;
            }
        }
    } else {
        const double step = static_cast<double>(dx) / static_cast<double>(dy);
        for (i64 i = 0; i < dy; ++i) {
            put(fb, x, y, color);
            y += sy;
            a += step;
            if (a > 0.5) {
                x += sx;
                a -= 1;
            }
        }
    }
}

void Painter::rect(FrameBuffer& fb, int x, int y, int w, int h, int color, std::optional<int> fill) {
    if (!geom::Rect::intersect(0, 0, fb.frameWidth(), fb.frameHeight(), x, y, w, h)) return;
    const i64 left = std::min<i64>(x, static_cast<i64>(x) + w);
    const i64 right = std::max<i64>(x, static_cast<i64>(x) + w);
    const i64 top = std::min<i64>(y, static_cast<i64>(y) + h);
    const i64 bottom = std::max<i64>(y, static_cast<i64>(y) + h);
    i64 colLo, colHi, rowLo, rowHi;
    visibleRange(fb, true, colLo, colHi);
    visibleRange(fb, false, rowLo, rowHi);
    const i64 r0 = std::max(top, rowLo), r1 = std::min(bottom, rowHi);
    const i64 c0 = std::max(left, colLo), c1 = std::min(right, colHi);
    for (i64 r = r0; r <= r1; ++r) {
        const bool borderRow = r == top || r == bottom;
        for (i64 c = c0; c <= c1; ++c) {
            if (borderRow || c == left || c == right) {
                put(fb, c, r, color);
            } else if (fill) {
                put(fb, c, r, *fill);
            } else {
                // Outline only: jump over the inside.
                c = std::max(c, right - 1);
            }
        }
    }
}

void Painter::ellipse(FrameBuffer& fb, int cx, int cy, int rx, int ry, int color, std::optional<int> fill) {
    const double rx2 = static_cast<double>(rx) * rx;
    const double ry2 = static_cast<double>(ry) * ry;
    i64 colLo, colHi, rowLo, rowHi;
    visibleRange(fb, true, colLo, colHi);
    visibleRange(fb, false, rowLo, rowHi);

    const auto plot = [&](i64 x, i64 y) {
        const i64 below = static_cast<i64>(cy) + y;
        const i64 above = static_cast<i64>(cy) - y;
        if (!fill) {
            put(fb, cx + x, below, color);
            put(fb, cx - x, below, color);
            put(fb, cx + x, above, color);
            put(fb, cx - x, above, color);
            return;
        }
        const bool belowIn = below >= rowLo && below <= rowHi;
        const bool aboveIn = above >= rowLo && above <= rowHi;
        if (!belowIn && !aboveIn) return;
        const i64 first = static_cast<i64>(cx) - x;
        const i64 last = static_cast<i64>(cx) + x;
        const i64 from = std::max(first, colLo), to = std::min(last, colHi);
        for (i64 i = from; i <= to; ++i) {
            const int value = i == first || i == last ? color : *fill;
            if (belowIn) put(fb, i, below, value);
            if (aboveIn) put(fb, i, above, value);
        }
    };

    i64 x = 0;
    i64 y = ry;
    double dx = 2 * ry2 * static_cast<double>(x);
    double dy = 2 * rx2 * static_cast<double>(y);
    double d1 = ry2 - rx2 * ry + rx2 / 4;
    while (dy > dx) {
        plot(x, y);
        if (d1 < 0) {
            ++x;
            dx += 2 * ry2;
            d1 += dx + ry2;
        } else {
            ++x;
            --y;
            dx += 2 * ry2;
            dy -= 2 * rx2;
            d1 += dx - dy + ry2;
        }
    }
    const double xh = static_cast<double>(x) + 0.5;
    const double ym = static_cast<double>(y) - 1;
    double d2 = ry2 * xh * xh + rx2 * ym * ym - rx2 * ry2;
    while (y >= 0) {
        plot(x, y);
        if (d2 > 0) {
            --y;
            dy -= 2 * rx2;
            d2 += rx2 - dy;
        } else {
            --y;
            ++x;
            dx += 2 * ry2;
            dy -= 2 * rx2;
            d2 += dx - dy + rx2;
        }
    }
}

void Painter::shape(FrameBuffer& fb, const types::Shape& shape, int color, std::optional<int> fill) {
    if (shape.isCircle()) {
        const int r = toInt(shape.radius);
        ellipse(fb, toInt(shape.x), toInt(shape.y), r, r, color, fill);
    } else {
        rect(fb, toInt(shape.x - shape.width / 2), toInt(shape.y - shape.height / 2), toInt(shape.width),
             toInt(shape.height), color, fill);
    }
}

} // namespace qub::graphics
