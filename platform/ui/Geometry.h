/*
 * Small value types that the rest of the toolkit passes by copy. Rect combines a Point and a Size
 * and builds its edges, hit tests and intersections on them; the insets shrink it. A negative
 * width or height is kept as given: the min and max accessors put the edges in order, while
 * isEmpty treats such a rectangle as empty. Equality compares the doubles exactly, with no
 * tolerance.
 */
#pragma once
// Plane geometry in points: positions, sizes, rectangles and edge insets. The origin is the
// top-left corner and y grows downwards.
#include <algorithm>
#include <cmath>
#include <ostream>

namespace ui {

struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
    Point operator+(const Point& other) const { return {x + other.x, y + other.y}; }
    Point operator-(const Point& other) const { return {x - other.x, y - other.y}; }
};

struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(const Size&, const Size&) = default;
    // One side of zero or less is enough, so a 100 by 0 size is empty.
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
    double horizontal() const { return left + right; }
    double vertical() const { return top + bottom; }
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

    friend bool operator==(const Rect&, const Rect&) = default;

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    // Taking the smaller end keeps the edges ordered for a negative width: origin 10 and width -4
    // give minX 6 and maxX 10.
    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    bool isEmpty() const { return size.isEmpty(); }

    // The left and top edges belong to the rectangle, the right and bottom ones do not, so a point
    // on the border of two adjoining rectangles lies in just one. With x 0 and width 10, 0 is
    // inside and 10 is outside.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool intersects(const Rect& other) const
    {
        // The strict comparisons mean that rectangles which merely touch do not intersect. A
        // rectangle with a negative side never intersects, since it counts as empty.
        return !isEmpty() && !other.isEmpty() && minX() < other.maxX() && other.minX() < maxX() &&
               minY() < other.maxY() && other.minY() < maxY();
    }
    Rect intersection(const Rect& other) const
    {
        // No overlap gives the zero rectangle at the origin, so callers should test isEmpty rather
        // than read its position.
        if (!intersects(other))
            return {};
        const double left = std::max(minX(), other.minX());
        const double top = std::max(minY(), other.minY());
        return {left, top, std::min(maxX(), other.maxX()) - left, std::min(maxY(), other.maxY()) - top};
    }
    Rect offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
    Rect insetBy(double dx, double dy) const
    {
        // Both sides move in, hence twice the inset off the size. The size stops at zero but the
        // origin still moves in full: x 0 and width 10 inset by 8 give x 8 and width 0. Negative
        // insets enlarge the rectangle.
        return {origin.x + dx, origin.y + dy, std::max(0.0, size.width - 2 * dx), std::max(0.0, size.height - 2 * dy)};
    }
    Rect inset(const EdgeInsets& insets) const
    {
        return {origin.x + insets.left, origin.y + insets.top, std::max(0.0, size.width - insets.horizontal()),
                std::max(0.0, size.height - insets.vertical())};
    }
};

inline std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }
inline std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.width << "x" << s.height; }
inline std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
inline std::ostream& operator<<(std::ostream& out, const EdgeInsets& e)
{
    return out << "{" << e.top << ", " << e.left << ", " << e.bottom << ", " << e.right << "}";
}

} // namespace ui
