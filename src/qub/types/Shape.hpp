// A circle or an axis-aligned rectangle, both given by their centre; tested by the collider and drawn by
// the painter.
#pragma once

namespace qub::types {

struct Shape {
    enum class Type { CIRCLE, RECT };

    Type type = Type::CIRCLE;
    // The centre.
    double x = 0;
    double y = 0;
    // CIRCLE only.
    double radius = 0;
    // RECT only: it covers x - width / 2 .. x + width / 2 and y - height / 2 .. y + height / 2.
    double width = 0;
    double height = 0;

    // No check of sign or size.
    [[nodiscard]] static Shape CIRCLE(double x, double y, double radius) {
        return Shape{Type::CIRCLE, x, y, radius, 0, 0};
    }
    [[nodiscard]] static Shape RECT(double x, double y, double width, double height) {
        return Shape{Type::RECT, x, y, 0, width, height};
    }

    [[nodiscard]] bool isCircle() const noexcept { return type == Type::CIRCLE; }
    [[nodiscard]] bool isRect() const noexcept { return type == Type::RECT; }
};

} // namespace qub::types
