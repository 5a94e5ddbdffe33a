// The rectangle overlap test, made on the centres so that both bounds are strict.
#include "qub/geom/Rect.hpp"

#include <cmath>

namespace qub::geom {

bool Rect::intersect(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2) noexcept {
    const double c1x = x1 + w1 / 2;
    const double c1y = y1 + h1 / 2;
    const double c2x = x2 + w2 / 2;
    const double c2y = y2 + h2 / 2;
    return std::abs(c1x - c2x) < w1 / 2 + w2 / 2 && std::abs(c1y - c2y) < h1 / 2 + h2 / 2;
}

} // namespace qub::geom
