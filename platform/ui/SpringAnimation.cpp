/*
 * Turns bounciness and mass into one duration and passes it to Animations::animate with a block
 * setting the target. That block holds the view by reference, so the view must outlive it.
 */
#include "ui/SpringAnimation.h"

#include "ui/Animations.h"
#include "ui/View.h"

#include <algorithm>
#include <cmath>

namespace ui {

double SpringAnimation::settlingTime(double bounciness, double mass)
{
    // Non-finite input counts as bounciness 0 or mass 1. Bounciness 10 and mass 4 give 0.9 * 2 =
    // 1.8 seconds.
    const double lively = std::clamp(std::isfinite(bounciness) ? bounciness : 0, 0.0, 20.0);
    const double heavy = std::clamp(std::isfinite(mass) ? mass : 1, 0.1, 10.0);
    return (0.4 + 0.05 * lively) * std::sqrt(heavy);
}

void SpringAnimation::animateFrame(View& view, Rect target, double bounciness, double mass, Completion completion)
{
    Animations::animate(settlingTime(bounciness, mass), [&view, target] { view.setFrame(target); }, std::move(completion));
}

void SpringAnimation::animateAlpha(View& view, double target, double bounciness, double mass, Completion completion)
{
    Animations::animate(settlingTime(bounciness, mass), [&view, target] { view.setAlpha(target); }, std::move(completion));
}

} // namespace ui
