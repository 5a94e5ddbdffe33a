// Static tests on axis-aligned rectangles given as top-left corner, width and height.
#pragma once

#include <cstdint>

namespace qub::geom {

class Rect {
  public:
    Rect() = delete;

    // True when the rectangles overlap with positive area; a shared edge or corner is no overlap.
    [[nodiscard]] static bool intersect(double x1, double y1, double w1, double h1, double x2, double y2, double w2,
                                        double h2) noexcept;

    // x <= px <= x + w and y <= py <= y + h: the right and bottom edges count as inside.
    [[nodiscard]] static bool insidei(int x, int y, int w, int h, int px, int py) noexcept {
        return x <= px && static_cast<std::int64_t>(px) <= static_cast<std::int64_t>(x) + w && y <= py &&
               static_cast<std::int64_t>(py) <= static_cast<std::int64_t>(y) + h;
    }
};

} // namespace qub::geom
