// The painter's primitives. Coordinates are carried in 64 bits so that callers near the int limits cannot
// overflow; without the frame buffer's wrap, rows and spans are cut to what can land on the frame.
#include "qub/graphics/Painter.hpp"

#include "qub/Num.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/geom/Rect.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

namespace qub::graphics {

namespace {

using display::FrameBuffer;
using i64 = std::int64_t;

void put(FrameBuffer& fb, i64 x, i64 y, int index) { fb.setIndex(clampToInt(x), clampToInt(y), index); }

// The range of coordinates v for which v + scroll lies in 0 .. size - 1; everything when wrapping (a range
// that no shape's coordinate leaves, with room to subtract one from it without overflow).
void visibleRange(const FrameBuffer& fb, bool horizontal, i64& lo, i64& hi) {
    if (fb.wrap) {
        lo = INT64_MIN / 4;
        hi = INT64_MAX / 4;
        return;
    }
    const i64 scroll = horizontal ? fb.scrollX : fb.scrollY;
    const i64 size = horizontal ? fb.frameWidth() : fb.frameHeight();
    lo = -scroll;
    hi = size - 1 - scroll;
}

// Whether a shape may be written as runs of each row's final content: the pixels then only go into the
// planes, where the order of the writes to different pixels leaves no trace. With wrap, spans of one shape can
// land on the same pixels; an index beyond a byte can send a frame buffer over to setPixel halfway through.
bool writesRuns(FrameBuffer& fb, int color, std::optional<int> fill) {
    const auto byte = [](int v) { return static_cast<unsigned>(v) < 256u; };
    return !fb.wrap && byte(color) && (!fill || byte(*fill)) && fb.usesIndices();
}

// The runs of a shape, handed to the frame buffer in batches in the order they were made.
class Runs {
  public:
    explicit Runs(FrameBuffer& fb) : _fb(fb) {
        visibleRange(fb, true, _colLo, _colHi);
        visibleRange(fb, false, _rowLo, _rowHi);
    }
    Runs(const Runs&) = delete;
    Runs& operator=(const Runs&) = delete;

    [[nodiscard]] bool rowVisible(i64 row) const noexcept { return row >= _rowLo && row <= _rowHi; }

    // Columns a .. b of a row, cut to the visible columns and then clamped into int as put clamps each pixel;
    // so of the pixels that clamping puts on one spot the last stays, as in the per-pixel walks.
    void add(i64 row, i64 a, i64 b, int index) {
        a = std::max(a, _colLo);
        b = std::min(b, _colHi);
        if (a > b) return;
        const int from = clampToInt(a);
        _runs[_count++] = {from, clampToInt(row), clampToInt(b) - from + 1, index};
        if (_count == _runs.size()) flush();
    }

    // A row of a filled shape as its walk leaves it: the end pixels `color`, the inside `fill`, left to right.
    void filledRow(i64 row, i64 first, i64 last, int color, int fill) {
        if (color == fill) {
            add(row, first, last, color);
            return;
        }
        add(row, first, first, color);
        add(row, first + 1, last - 1, fill);
        if (last != first) add(row, last, last, color);
    }

    void flush() {
        _fb.fillRuns({_runs.data(), _count});
        _count = 0;
    }

  private:
    FrameBuffer& _fb;
    i64 _colLo, _colHi, _rowLo, _rowHi;
    std::array<FrameBuffer::Run, 64> _runs;
    std::size_t _count = 0;
};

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
    if (writesRuns(fb, color, fill)) {
        // Rows top to bottom, each left to right, as below: where clamping stacks rows, the last one stays.
        Runs runs(fb);
        for (i64 r = r0; r <= r1; ++r) {
            if (r == top || r == bottom) {
                runs.add(r, left, right, color);
            } else if (fill) {
                runs.filledRow(r, left, right, color, *fill);
            } else {
                runs.add(r, left, left, color);
                runs.add(r, right, right, color);
            }
        }
        runs.flush();
        return;
    }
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

namespace {

// The midpoint walk over the first quadrant, from (0, ry) to y = 0; x never falls and y never rises, so the
// points of one y follow each other. It stops once y is below yStop, where nothing more can land.
template <class Plot> void midpointWalk(int rx, int ry, i64 yStop, Plot&& plot) {
    const double rx2 = static_cast<double>(rx) * rx;
    const double ry2 = static_cast<double>(ry) * ry;
    i64 x = 0;
    i64 y = ry;
    double dx = 2 * ry2 * static_cast<double>(x);
    double dy = 2 * rx2 * static_cast<double>(y);
    double d1 = ry2 - rx2 * ry + rx2 / 4;
    while (dy > dx) {
        if (y < yStop) return;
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
        if (y < yStop) return;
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

// A small ellipse drawn over and over (the game's fireballs and mines) as a block of its final pixels: each
// plotted point, or each row's widest span, on 0 where the frame buffer keeps what it holds. Built once by the
// walk; the block writer then stores it row by row, cut to the frame once.
struct Stamp {
    static constexpr int MAX_RADIUS = 32;
    int rx = 0, ry = -1, color = 0, fill = 0; // fill 0: an outline
    int half = 0;                             // the widest x the walk reaches
    std::vector<std::uint8_t> pixels;         // (2 half + 1) x (2 ry + 1)
};

// Whether the stamp may stand for the shape: ry >= 0 and no index 0 (which the block writer leaves out).
bool stampable(int rx, int ry, int color, std::optional<int> fill) {
    return ry >= 0 && ry <= Stamp::MAX_RADIUS && rx >= -Stamp::MAX_RADIUS && rx <= Stamp::MAX_RADIUS && color != 0 &&
           (!fill || *fill != 0);
}

const Stamp& stampOf(int rx, int ry, int color, int fill) {
    // A few shapes at a time, replaced in turn; one set per thread, as frame buffers are not shared.
    thread_local std::array<Stamp, 16> stamps;
    thread_local std::size_t next = 0;
    for (const Stamp& s : stamps)
        if (s.rx == rx && s.ry == ry && s.color == color && s.fill == fill) return s;
    Stamp& s = stamps[next];
    next = (next + 1) % stamps.size();
    s.rx = rx;
    s.ry = ry;
    s.color = color;
    s.fill = fill;
    s.half = 0;
    std::vector<std::pair<i64, i64>> points;
    midpointWalk(rx, ry, INT64_MIN, [&](i64 x, i64 y) {
        points.emplace_back(x, y);
        s.half = static_cast<int>(std::max<i64>(s.half, x));
    });
    const auto w = static_cast<std::size_t>(2 * s.half + 1);
    s.pixels.assign(w * static_cast<std::size_t>(2 * ry + 1), 0);
    const auto at = [&](i64 x, i64 y) -> std::uint8_t& {
        return s.pixels[static_cast<std::size_t>(y + ry) * w + static_cast<std::size_t>(x + s.half)];
    };
    for (const auto& [x, y] : points) {
        for (const i64 row : {y, -y}) {
            if (fill == 0) {
                at(x, row) = at(-x, row) = static_cast<std::uint8_t>(color);
                continue;
            }
            // The walk's last, widest span of the y covers every earlier one.
            for (i64 i = -x; i <= x; ++i) at(i, row) = static_cast<std::uint8_t>(i == -x || i == x ? color : fill);
        }
    }
    return s;
}

} // namespace

// Flattened: the walk's state then stays in registers across the row writers and the per-pixel stores.
[[gnu::flatten]] void Painter::ellipse(FrameBuffer& fb, int cx, int cy, int rx, int ry, int color,
                                       std::optional<int> fill) {
    i64 colLo, colHi, rowLo, rowHi;
    visibleRange(fb, true, colLo, colHi);
    visibleRange(fb, false, rowLo, rowHi);
    // Row cy + y is visible from y = rowLo - cy on, row cy - y from cy - rowHi on; the walk's y only falls, so
    // below both nothing more lands (clamping into int moves no row into view).
    const i64 yStop = fb.wrap ? INT64_MIN : std::min(rowLo - cy, cy - rowHi);

    const bool runs = writesRuns(fb, color, fill);
    // A small shape inside the int range, where no coordinate is clamped, goes as its stamp.
    if (runs && stampable(rx, ry, color, fill) && cx >= INT_MIN + Stamp::MAX_RADIUS + 1 &&
        cx <= INT_MAX - Stamp::MAX_RADIUS - 1 && cy >= INT_MIN + Stamp::MAX_RADIUS &&
        cy <= INT_MAX - Stamp::MAX_RADIUS) {
        const Stamp& s = stampOf(rx, ry, color, fill.value_or(0));
        const int w = 2 * s.half + 1;
        fb.writeBlock(cx - s.half, cy - ry, w, 2 * ry + 1, s.pixels.data(), w, 1);
        return;
    }
    // A filled shape goes as runs. An outline stays points: its rows are a pixel or a few long, where a run costs
    // more than the points it holds.
    if (fill && runs) {
        // The walk's last, widest span of each y covers every earlier one: what it writes is what stays.
        Runs runs(fb);
        i64 groupY = -1, lastX = 0;
        const auto row = [&] {
            const i64 first = static_cast<i64>(cx) - lastX, last = static_cast<i64>(cx) + lastX;
            const i64 below = static_cast<i64>(cy) + groupY, above = static_cast<i64>(cy) - groupY;
            if (runs.rowVisible(below)) runs.filledRow(below, first, last, color, *fill);
            if (groupY != 0 && runs.rowVisible(above)) runs.filledRow(above, first, last, color, *fill);
        };
        midpointWalk(rx, ry, yStop, [&](i64 x, i64 y) {
            if (y != groupY && groupY >= 0) row();
            groupY = y;
            lastX = x;
        });
        if (groupY >= 0) row();
        runs.flush();
        return;
    }

    midpointWalk(rx, ry, yStop, [&](i64 x, i64 y) {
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
    });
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
