// Vector2's out-of-line parts: square roots, angles and the text form.
#include "qub/geom/Vector2.hpp"

#include "qub/Num.hpp"

#include <charconv>
#include <cmath>

namespace qub::geom {

namespace {

void appendNumber(std::string& out, double v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

} // namespace

int Vector2::get_xi() const noexcept { return qub::toInt(x); }
int Vector2::get_yi() const noexcept { return qub::toInt(y); }

double Vector2::length() const { return std::sqrt(x * x + y * y); }

// Divides by the current length before scaling, so the result has length len. A negative len also
// flips the direction.
Vector2& Vector2::normalize(double len) {
    const double l = std::sqrt(x * x + y * y);
    x = x / l * len;
    y = y / l * len;
    return *this;
}

double Vector2::toRad() const { return std::atan2(y, x); }

std::string Vector2::toString() const {
    std::string out = "(";
    appendNumber(out, x);
    out += ", ";
    appendNumber(out, y);
    out += ")";
    return out;
}

} // namespace qub::geom
