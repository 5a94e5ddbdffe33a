// The engine's mutable 2-D vector: arithmetic changes it in place and returns it, so calls chain.
#pragma once

#include <string>

namespace qub::geom {

class Vector2 {
  public:
    double x;
    double y;

    // One number sets both coordinates; none gives (0, 0).
    explicit Vector2(double x = 0) : x(x), y(x) {}
    Vector2(double x, double y) : x(x), y(y) {}

    [[nodiscard]] static Vector2 xy(double x = 0) { return Vector2(x); }
    [[nodiscard]] static Vector2 xy(double x, double y) { return Vector2(x, y); }

    // Truncated toward zero (-2.7 gives -2); NaN gives 0, out-of-range values saturate.
    [[nodiscard]] int get_xi() const noexcept;
    [[nodiscard]] int get_yi() const noexcept;
    [[nodiscard]] int xi() const noexcept { return get_xi(); }
    [[nodiscard]] int yi() const noexcept { return get_yi(); }

    [[nodiscard]] Vector2 clone() const { return *this; }

    Vector2& set(double nx) { return set(nx, nx); }
    Vector2& set(double nx, double ny) {
        x = nx;
        y = ny;
        return *this;
    }
    Vector2& add(const Vector2& v) { return addxy(v.x, v.y); }
    Vector2& addxy(double dx, double dy) {
        x += dx;
        y += dy;
        return *this;
    }
    Vector2& mult(const Vector2& v) { return multxy(v.x, v.y); }
    Vector2& multxy(double mx, double my) {
        x *= mx;
        y *= my;
        return *this;
    }
    Vector2& mults(double s) { return multxy(s, s); }

    [[nodiscard]] double length() const;
    [[nodiscard]] double length2() const noexcept { return x * x + y * y; }

    // No special case for (0, 0): both coordinates become NaN, as 0 / 0 gives.
    Vector2& normalize(double len = 1);

    // atan2(y, x): 0 along +x, pi/2 along +y (down the screen).
    [[nodiscard]] double toRad() const;

    // "(x, y)" with the shortest decimal form that reads back to the same number.
    [[nodiscard]] std::string toString() const;

    [[nodiscard]] bool operator==(const Vector2&) const = default;
};

} // namespace qub::geom
