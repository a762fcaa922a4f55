/*
 * Turns elapsed time into a share of the way, and a share into a value. curve() finds the Bézier
 * parameter for the given time and evaluates the height there, spring() uses a decaying cosine
 * instead, and interpolate() applies the resulting share to whichever kind of value the animation
 * holds.
 */
#include "ui/AnimationTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui::timing {
namespace {

struct ControlPoints {
    double x1, y1, x2, y2;
};

// The two inner control points; the outer ones are fixed at (0, 0) and (1, 1). Any unknown name
// falls through to the straight line.
ControlPoints controlPoints(const std::string& name)
{
    if (name == "easeIn")
        return {0.42, 0, 1, 1};
    if (name == "easeOut")
        return {0, 0, 0.58, 1};
    if (name == "easeInEaseOut")
        return {0.42, 0, 0.58, 1};
    return {0, 0, 1, 1};
}

// One coordinate of the curve. The outer points are 0 and 1, so the first term vanishes and the
// last is plain t cubed.
double bezier(double t, double first, double second)
{
    const double rest = 1 - t;
    return 3 * rest * rest * t * first + 3 * rest * t * t * second + t * t * t;
}

/// The curve's parameter whose x is `x`, by bisection (x grows with the parameter on these curves).
double parameterFor(double x, const ControlPoints& points)
{
    double low = 0;
    double high = 1;
    // Each step halves the interval, so forty leave an error of about 1e-12.
    for (int step = 0; step < 40; ++step) {
        const double middle = (low + high) / 2;
        (bezier(middle, points.x1, points.x2) < x ? low : high) = middle;
    }
    return (low + high) / 2;
}

double mix(double from, double to, double share) { return from + (to - from) * share; }

Point mix(Point from, Point to, double share) { return {mix(from.x, to.x, share), mix(from.y, to.y, share)}; }

Size mix(Size from, Size to, double share) { return {mix(from.width, to.width, share), mix(from.height, to.height, share)}; }

Rect mix(const Rect& from, const Rect& to, double share) { return {mix(from.origin, to.origin, share), mix(from.size, to.size, share)}; }

Transform mix(const Transform& from, const Transform& to, double share)
{
    return {mix(from.a, to.a, share),   mix(from.b, to.b, share),   mix(from.c, to.c, share),
            mix(from.d, to.d, share),   mix(from.tx, to.tx, share), mix(from.ty, to.ty, share)};
}

Color mix(const Color& from, const Color& to, double share)
{
    return {mix(from.red, to.red, share), mix(from.green, to.green, share), mix(from.blue, to.blue, share),
            mix(from.alpha, to.alpha, share)};
}

} // namespace

double curve(const std::string& name, double progress)
{
    const double x = std::clamp(progress, 0.0, 1.0);
    const auto points = controlPoints(name);
    // Both inner points on the diagonal make x equal y everywhere, so the search can be skipped.
    if (points.x1 == points.y1 && points.x2 == points.y2)
        return x;
    return bezier(parameterFor(x, points), points.y1, points.y2);
}

double spring(double bounciness, double progress)
{
    // Settled (a thousandth of the swing left) at the end of its time, with one more half swing
    // for every five of bounciness.
    const double p = std::clamp(progress, 0.0, 1.0);
    const double swings = 0.5 + std::clamp(bounciness, 0.0, 20.0) / 5;
    // The exponential falls from 1 to 0.001 as p goes from 0 to 1, so the result starts at 0 and
    // ends within a thousandth of 1. With bounciness 10 there are 2.5 half swings; at p = 0.4 the
    // cosine is -1 and the result about 1.06, an overshoot.
    return 1 - std::exp(-std::log(1000.0) * p) * std::cos(swings * std::numbers::pi * p);
}

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double share)
{
    // Must come before the visit: std::get below throws when the two variants hold different
    // kinds.
    if (from.index() != to.index())
        return share < 0.5 ? from : to;
    return std::visit(
        [&](const auto& start) -> AnimationValue {
            using Value = std::decay_t<decltype(start)>;
            return mix(start, std::get<Value>(to), share);
        },
        from);
}

} // namespace ui::timing
