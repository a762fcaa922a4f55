/*
 * Runs animations at once and holds their completions until run() schedules them together.
 */
#include "ui/Orientation.h"

#include "dispatch/MainQueue.h"

namespace ui {

void TransitionCoordinator::animateAlongsideTransition(const Step& animation, Step completion)
{
    if (animation)
        animation();
    if (completion)
        completions_.push_back(std::move(completion));
}

void TransitionCoordinator::run()
{
    // The task owns the completions, so they don't depend on the coordinator still existing.
    gcd::after(kDuration, [completions = std::move(completions_)] {
        for (const auto& completion : completions)
            completion();
    });
    completions_.clear();
}

} // namespace ui
