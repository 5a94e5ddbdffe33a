// Drawing primitives that write palette indices straight into the frame buffer. No transparency: the
// painter writes whatever index it is given, 0 included. An absent fill means outline only. On a frame buffer
// that takes indices, shapes go as runs and blocks of their final pixels; a setPixel sees every pixel, in order.
#pragma once

#include "qub/types/Shape.hpp"

#include <optional>

namespace qub::display {
class FrameBuffer;
}

namespace qub::graphics {

class Painter {
  public:
    Painter() = delete;

    // Walks the major axis with a fractional accumulator; the start point is drawn, the end point never is.
    static void line(display::FrameBuffer& frameBuffer, int x0, int y0, int x1, int y1, int color);

    // Both corners inclusive: w x h covers (w + 1) x (h + 1) pixels; negative sizes extend left or up. A
    // rectangle that the strict overlap test (seeing it as w x h) puts off the frame draws nothing.
    static void rect(display::FrameBuffer& frameBuffer, int x, int y, int w, int h, int color,
                     std::optional<int> fill = std::nullopt);

    // The midpoint ellipse in two regions with four-fold symmetry.
    static void ellipse(display::FrameBuffer& frameBuffer, int cx, int cy, int rx, int ry, int color,
                        std::optional<int> fill = std::nullopt);

    static void circle(display::FrameBuffer& frameBuffer, int cx, int cy, int r, int color,
                       std::optional<int> fill = std::nullopt) {
        ellipse(frameBuffer, cx, cy, r, r, color, fill);
    }

    // The shape's centre and sizes are truncated toward zero.
    static void shape(display::FrameBuffer& frameBuffer, const types::Shape& shape, int color,
                      std::optional<int> fill = std::nullopt);
};

} // namespace qub::graphics
