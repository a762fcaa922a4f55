#pragma once
// A 2-D affine transform of a view about its centre: scale, rotation and translation.
#include "ui/Geometry.h"

#include <cmath>

namespace ui {

struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform identity() { return {}; }
    static Transform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Transform rotation(double radians)
    {
        return {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
    }
    static Transform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

    /// This transform followed by `other`.
    Transform concat(const Transform& other) const
    {
        return {a * other.a + b * other.c,  a * other.b + b * other.d,  c * other.a + d * other.c,
                c * other.b + d * other.d,  tx * other.a + ty * other.c + other.tx,
                tx * other.b + ty * other.d + other.ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The inverse; the identity when this transform cannot be inverted (a zero scale).
    Transform inverted() const
    {
        const double determinant = a * d - b * c;
        if (determinant == 0)
            return {};
        return {d / determinant, -b / determinant, -c / determinant, a / determinant,
                (c * ty - d * tx) / determinant, (b * tx - a * ty) / determinant};
    }
    bool isIdentity() const { return *this == Transform{}; }
    /// The rotation angle in radians.
    double angle() const { return std::atan2(b, a); }
    double scaleX() const { return std::hypot(a, b); }
    double scaleY() const { return std::hypot(c, d); }

    friend bool operator==(const Transform&, const Transform&) = default;
};

} // namespace ui
