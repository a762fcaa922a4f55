#pragma once
// How a keyed animation moves between its values: the named timing curves ("easeIn", "easeOut",
// "easeInEaseOut") as the cubic Bézier curves the phone uses, evenly for "linear" and an animation
// left at "default" (as one without a timing function runs), a spring's damped swing, and the interpolation of every kind of animated value.
#include "ui/LayerAnimation.h"

#include <string>

namespace ui::timing {

/// The share of the way a curve named `name` has gone when `progress` (0 to 1) of the time is up.
double curve(const std::string& name, double progress);

/// The share of the way a spring of `bounciness` (0 to 20) has gone at `progress` of its settling
/// time: it overshoots and swings back more the livelier it is, and rests at 1.
double spring(double bounciness, double progress);

/// The value `share` of the way from `from` to `to` (shares outside 0 to 1 extrapolate, as a
/// spring's overshoot does); values of two kinds jump at the half way.
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double share);

} // namespace ui::timing
