#pragma once
// Spring animations of a view's frame or alpha towards a target: the view takes the target at
// once (as block animations do) and the completion runs when the spring has settled, on the main
// queue's clock. A livelier spring (more bounciness) or a heavier one (more mass) settles later.
#include "ui/Geometry.h"

#include <functional>

namespace ui {

class View;

class SpringAnimation {
public:
    using Completion = std::function<void(bool finished)>;

    static void animateFrame(View& view, Rect target, double bounciness, double mass, Completion completion = nullptr);
    static void animateAlpha(View& view, double target, double bounciness, double mass, Completion completion = nullptr);
    /// Seconds until a spring of this bounciness (0 to 20) and mass settles.
    static double settlingTime(double bounciness, double mass);
};

} // namespace ui
