#pragma once
// What a view shows at the clock's current time: its model geometry and opacity, with the value of
// each running keyed animation in place of the value it animates ("opacity", "position",
// "position.x", "center", "bounds", "bounds.size", "transform", "transform.scale", ...). Drawing and
// the outline read it; the app's logic keeps reading the model values.
#include "ui/Geometry.h"
#include "ui/LayerAnimation.h"
#include "ui/Transform.h"

#include <functional>
#include <string>

namespace ui {

class View;

struct Presentation {
    Point center;
    Rect bounds;
    Transform transform;
    double alpha = 1;
};

/// Calls `visit` with each key path that a running animation of `view` animates and its value at
/// the clock's current time, in the order of the view's animation keys.
void forEachPresentedValue(const View& view,
    const std::function<void(const std::string& keyPath, const AnimationValue& value)>& visit);

Presentation presentationOf(const View& view);

/// The value a running animation gives one of the view's own numbers (a ring's "value"), else
/// `model`.
double presentedNumber(const View& view, const std::string& keyPath, double model);

} // namespace ui
