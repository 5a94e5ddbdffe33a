// The off-screen picture: its own drawing operations and its rendering through the colour list.
#include "qub/graphics/Graphics.hpp"

#include "qub/Error.hpp"
#include "qub/Num.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/geom/Rect.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qub::graphics {

using i64 = std::int64_t;

// The size is clamped before the buffer is made, and the buffer uses the clamped members, not the
// parameters. A negative argument therefore gives an empty buffer rather than a huge size_t count.
Graphics::Graphics(int width, int height, std::optional<std::vector<int>> colorMap)
    : width(std::max(width, 0)), height(std::max(height, 0)), colorMap(std::move(colorMap)),
      buffer(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height), 0) {}

void Graphics::setPixel(int px, int py, int color) {
    if (px < 0 || py < 0 || px >= width || py >= height) return;
    const std::size_t at =
        static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px);
    if (at < buffer.size()) buffer[at] = static_cast<std::uint8_t>(color);
}

// Each step moves along one axis only, so a line covers dx + dy + 1 pixels. Tracing (0,0) to
// (2,1): err starts at 2, x moves to 1 (err 0), x moves to 2 (err -2), then y moves to 1. That
// draws (0,0), (1,0), (2,0) and (2,1).
void Graphics::drawLine(int x0, int y0, int x1, int y1, int color) {
    // The differences are taken in 64 bits, so ends as far apart as INT_MIN and INT_MAX do not
    // overflow.
    const i64 dx = std::abs(static_cast<i64>(x1) - x0);
    const i64 dy = std::abs(static_cast<i64>(y1) - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    i64 err = 2 * (dx - dy);
    i64 x = x0;
    i64 y = y0;
    while (true) {
        // Points off the picture are still walked but not drawn, so a line partly outside is
        // clipped pixel by pixel.
        if (x >= 0 && y >= 0 && x < width && y < height) setPixel(static_cast<int>(x), static_cast<int>(y), color);
        if (x == x1 && y == y1) break;
        // Once one coordinate is at its end only the other may move, so the walk cannot pass the end point.
        if (x == x1 || (y != y1 && err < -dy)) {
            y += sy;
            err += 2 * dx;
        } else {
            x += sx;
            err -= 2 * dy;
        }
    }
}

void Graphics::drawRect(int x, int y, int w, int h, int color) {
    if (!geom::Rect::intersect(x, y, w, h, 0, 0, width, height)) return;
    // Clipping is done in 64 bits because x + w may pass INT_MAX. For example, x = -3 and w = 5 on
    // a width of 4 give c0 = 0 and c1 = 2, filling columns 0 and 1.
    const i64 c0 = std::max<i64>(x, 0), c1 = std::min<i64>(width, static_cast<i64>(x) + w);
    const i64 r0 = std::max<i64>(y, 0), r1 = std::min<i64>(height, static_cast<i64>(y) + h);
    // A zero or negative w or h leaves c1 at or below c0 (or r1 at or below r0), so nothing is
    // filled.
    if (c0 >= c1 || r0 >= r1) return;
    for (i64 r = r0; r < r1; ++r) {
        const auto row = buffer.begin() + static_cast<std::ptrdiff_t>(r * width);
        std::fill(row + static_cast<std::ptrdiff_t>(c0), row + static_cast<std::ptrdiff_t>(c1),
                  static_cast<std::uint8_t>(color));
    }
}

void Graphics::drawImage(std::span<const std::uint8_t> data, int x, int y, int w, int h) {
    if (static_cast<i64>(data.size()) != static_cast<i64>(w) * h) throw Error("Invalid data size");
    const i64 size = static_cast<i64>(buffer.size());
    for (i64 r = 0; r < h; ++r) {
        for (i64 c = 0; c < w; ++c) {
            // Working from the flat offset, width 4 with x = 3, y = 0 and r = 0, c = 1 writes
            // index 4, the first pixel of row 1. Only offsets outside the whole buffer are
            // dropped.
            const i64 at = (y + r) * width + x + c;
            if (at >= 0 && at < size) buffer[static_cast<std::size_t>(at)] = data[static_cast<std::size_t>(r * w + c)];
        }
    }
}

void Graphics::clear() { std::fill(buffer.begin(), buffer.end(), 0); }

// The draw callback runs first, so it can update the picture for this frame before the values are
// mapped.
void Graphics::render(display::FrameBuffer& frameBuffer) {
    if (draw) draw(*this);
    // Without a colour list there is nothing to map the values through: they are not drawn.
    if (!colorMap) return;
    const std::vector<int>& list = *colorMap;
    const std::size_t size = buffer.size();
    for (int py = 0; py < height; ++py) {
        // The screen row is worked out once per row. Flooring rather than truncating sends y =
        // -0.5 to row -1, so negative positions move in the same whole steps as positive ones.
        const int ty = toInt(std::floor(y + py));
        const std::size_t rowStart = static_cast<std::size_t>(py) * static_cast<std::size_t>(width);
        for (int px = 0; px < width; ++px) {
            const std::size_t at = rowStart + static_cast<std::size_t>(px);
            const int v = at < size ? buffer[at] : 0;
            if (v == 0) continue;
            const int index = static_cast<std::size_t>(v) < list.size() ? list[static_cast<std::size_t>(v)] : 0;
            frameBuffer.setIndex(toInt(std::floor(x + px)), ty, index);
        }
    }
}

} // namespace qub::graphics
