/*
 * Turns the options of a block animation into a MotionTiming, lets the motion module run the block
 * under it, and schedules the completion separately. The public animation calls differ only in the
 * timing they build; all of them end in run(). The on/off switch is one flag shared by the whole
 * process.
 */
#include "ui/Animations.h"

#include "ui/Motion.h"

#include "dispatch/MainQueue.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

bool& enabled()
{
    static bool value = true;
    return value;
}

std::string curveOf(unsigned options)
{
    // The curve occupies bits 16 and 17, so the mask keeps other flags, such as the cross-dissolve
    // at bit 20, from disturbing the choice. CurveEaseInOut is 0 and lands in the default case.
    switch (options & (3u << 16)) {
    case AnimationOption::CurveEaseIn:
        return "easeIn";
    case AnimationOption::CurveEaseOut:
        return "easeOut";
    case AnimationOption::CurveLinear:
        return "linear";
    default:
        return "easeInEaseOut";
    }
}

MotionTiming timingOf(double duration, double delay, unsigned options)
{
    MotionTiming timing;
    timing.duration = duration;
    timing.delay = delay;
    timing.curve = curveOf(options);
    timing.repeats = (options & AnimationOption::Repeat) != 0;
    timing.autoreverses = (options & AnimationOption::Autoreverse) != 0;
    return timing;
}

void run(const MotionTiming& timing, const Animations::Block& animations, Animations::Completion completion)
{
    motion::animateChanges(animations, timing);
    // A repeating animation has no end to report, so its completion is dropped.
    if (!completion || timing.repeats)
        return;
    // With animations off the wait is 0, but the completion still goes through the queue instead
    // of being called from here.
    const double wait = enabled() ? motion::lasting(timing.delay) + motion::lasting(timing.duration) : 0;
    gcd::after(wait, [completion = std::move(completion)] { completion(true); });
}

} // namespace

void Animations::animate(double duration, const Block& animations, Completion completion)
{
    run(timingOf(duration, 0, 0), animations, std::move(completion));
}

void Animations::animate(double duration, double delay, unsigned options, const Block& animations, Completion completion)
{
    run(timingOf(duration, delay, options), animations, std::move(completion));
}

void Animations::animateWithSpring(double duration, double delay, double damping, double, unsigned options, const Block& animations,
                                   Completion completion)
{
    // A damping ratio of 1 settles without a swing; the less damped, the livelier.
    constexpr double kLivelinessOfNoDamping = 20;
    auto timing = timingOf(duration, delay, options);
    // A damping of 0.7 gives 0.3 * 20 = 6, and anything from 1 up gives 0. The finite check is
    // needed because clamp would let a NaN through.
    timing.springBounciness = std::clamp(std::isfinite(damping) ? 1 - damping : 0.0, 0.0, 1.0) * kLivelinessOfNoDamping;
    run(timing, animations, std::move(completion));
}

void Animations::transition(double duration, unsigned options, const Block& animations, Completion completion)
{
    run(timingOf(duration, 0, options), animations, std::move(completion));
}

void Animations::performWithoutAnimation(const Block& changes) { motion::withoutMoves(changes); }

void Animations::setAnimationsEnabled(bool value) { enabled() = value; }

bool Animations::areAnimationsEnabled() { return enabled(); }

} // namespace ui
