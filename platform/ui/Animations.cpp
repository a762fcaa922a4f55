#include "ui/Animations.h"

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

void run(double duration, double delay, unsigned options, const Animations::Block& animations, Animations::Completion completion)
{
    if (animations)
        animations();
    if (!completion || (options & AnimationOption::Repeat))
        return;
    double wait = enabled() ? std::max(0.0, delay) + std::max(0.0, duration) : 0;
    if (!std::isfinite(wait))
        wait = 0;
    gcd::after(wait, [completion = std::move(completion)] { completion(true); });
}

} // namespace

void Animations::animate(double duration, const Block& animations, Completion completion)
{
    run(duration, 0, 0, animations, std::move(completion));
}

void Animations::animate(double duration, double delay, unsigned options, const Block& animations, Completion completion)
{
    run(duration, delay, options, animations, std::move(completion));
}

void Animations::animateWithSpring(double duration, double delay, double, double, unsigned options, const Block& animations,
                                   Completion completion)
{
    run(duration, delay, options, animations, std::move(completion));
}

void Animations::transition(double duration, unsigned options, const Block& animations, Completion completion)
{
    run(duration, 0, options, animations, std::move(completion));
}

void Animations::performWithoutAnimation(const Block& changes)
{
    if (changes)
        changes();
}

void Animations::setAnimationsEnabled(bool value) { enabled() = value; }

bool Animations::areAnimationsEnabled() { return enabled(); }

} // namespace ui
