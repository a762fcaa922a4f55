/*
 * Runs handlers at the two moments of a transition, the end of the interaction and completion,
 * each of which takes effect once. Handlers wait in a list until their moment and run at once if
 * it has passed.
 */
#include "ui/NavigationTransition.h"

#include <utility>

namespace ui {

void NavigationTransition::notifyWhenInteractionEnds(Handler handler)
{
    if (!handler)
        return;
    if (interacting_)
        interactionEnds_.push_back(std::move(handler));
    else
        handler(*this);
}

void NavigationTransition::animateAlongsideTransition(const std::function<void()>& animation, Handler completion)
{
    if (animation)
        animation();
    if (!completion)
        return;
    if (complete_)
        completion(*this);
    else
        completions_.push_back(std::move(completion));
}

void NavigationTransition::endInteraction(bool cancelled)
{
    if (!interacting_)
        return;
    interacting_ = false;
    cancelled_ = cancelled;
    // The flags are set and the list emptied first, so a handler that registers another runs it at
    // once and leaves this loop undisturbed.
    for (const auto& handler : std::exchange(interactionEnds_, {}))
        handler(*this);
}

void NavigationTransition::complete()
{
    if (complete_)
        return;
    complete_ = true;
    for (const auto& completion : std::exchange(completions_, {}))
        completion(*this);
}

} // namespace ui
