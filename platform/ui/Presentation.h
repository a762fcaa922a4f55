#pragma once
// What a view shows at the clock's current time: its model geometry and opacity, with the value of
// each running keyed animation in place of the value it animates ("opacity", "position",
// "position.x", "center", "bounds", "bounds.size", "transform", "transform.scale", "backgroundColor",
// ...). Drawing and
// the outline read it; the app's logic keeps reading the model values.
#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/LayerAnimation.h"
#include "ui/Transform.h"

#include <functional>
#include <optional>
#include <string>

namespace ui {

class View;

struct Presentation {
    Point center;
    Rect bounds;
    Transform transform;
    double alpha = 1;
    std::optional<Color> backgroundColor;
};

/// Calls `visit` with each key path that a running animation of `view` animates and its value at
/// the clock's current time, in the order of the view's animation keys.
void forEachPresentedValue(const View& view,
    const std::function<void(const std::string& keyPath, const AnimationValue& value)>& visit);

Presentation presentationOf(const View& view);

/// What `view` shows now for a layer key path: the running animation's value, else the model's.
AnimationValue presentedValueForKeyPath(const View& view, const std::string& keyPath);

/// The value a running animation gives one of the view's own numbers (a ring's "value"), else
/// `model`.
double presentedNumber(const View& view, const std::string& keyPath, double model);

} // namespace ui
