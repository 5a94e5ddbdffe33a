// The four shape pairings. Which comparisons are strict, and which axis wins a tie, is what callers rely on.
#include "qub/collisions/Collider.hpp"

#include "qub/geom/Vector2.hpp"

#include <cmath>

namespace qub::collisions {

namespace {

using types::Shape;

double sign(double v) { return v < 0 ? -1.0 : v > 0 ? 1.0 : 0.0; }

CollisionResult circleCircle(const Shape& a, const Shape& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double s = a.radius + b.radius;
    // Touching circles do not collide; a NaN distance fails the test too.
    if (d < s) {
        geom::Vector2 v(dx, dy);
        v.normalize(s - d);
        return CollisionResult::OFFSET(v.x, v.y);
    }
    return CollisionResult::NONE();
}

CollisionResult rectRect(const Shape& a, const Shape& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double hw = a.width * 0.5 + b.width * 0.5;
    const double hh = a.height * 0.5 + b.height * 0.5;
    // Written so that a NaN difference gives NONE; touching rectangles collide.
    if (!(std::abs(dx) <= hw) || !(std::abs(dy) <= hh)) return CollisionResult::NONE();
    const double ox = hw - std::abs(dx);
    const double oy = hh - std::abs(dy);
    if (ox < oy) return CollisionResult::OFFSET(sign(dx) * ox, 0);
    return CollisionResult::OFFSET(0, sign(dy) * oy);
}

CollisionResult rectCircle(const Shape& a, const Shape& b) {
    const double left = a.x - a.width * 0.5;
    const double right = a.x + a.width * 0.5;
    const double top = a.y - a.height * 0.5;
    const double bottom = a.y + a.height * 0.5;
    if ((left <= b.x && b.x <= right) || (top <= b.y && b.y <= bottom)) {
        return rectRect(a, Shape::RECT(b.x, b.y, 2 * b.radius, 2 * b.radius));
    }
    // Diagonally beyond a corner: the corner acts as a point.
    const double corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (const auto& c : corners) {
        const CollisionResult r = circleCircle(Shape::CIRCLE(c[0], c[1], 0), b);
        if (r.isOffset()) return r;
    }
    return CollisionResult::NONE();
}

} // namespace

CollisionResult Collider::collide(const Shape& a, const Shape& b) {
    if (a.isCircle()) {
        if (b.isCircle()) return circleCircle(a, b);
        const CollisionResult r = rectCircle(b, a);
        return r.isOffset() ? CollisionResult::OFFSET(-r.x, -r.y) : r;
    }
    if (b.isCircle()) return rectCircle(a, b);
    return rectRect(a, b);
}

} // namespace qub::collisions
