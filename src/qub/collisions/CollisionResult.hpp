// The answer of a collision test: NONE, or OFFSET, how far to move the second shape out of the first.
#pragma once

namespace qub::collisions {

struct CollisionResult {
    enum class Type { NONE, OFFSET };

    Type type = Type::NONE;
    // OFFSET only; (0, 0) is still a collision.
    double x = 0;
    double y = 0;

    [[nodiscard]] static CollisionResult NONE() { return CollisionResult{}; }
    [[nodiscard]] static CollisionResult OFFSET(double x, double y) { return CollisionResult{Type::OFFSET, x, y}; }

    [[nodiscard]] bool isNone() const noexcept { return type == Type::NONE; }
    [[nodiscard]] bool isOffset() const noexcept { return type == Type::OFFSET; }
};

} // namespace qub::collisions
