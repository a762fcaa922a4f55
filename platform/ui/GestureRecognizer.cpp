/*
 * Runs a recogniser through its states and calls its actions. Every driver (recognize, pan, pinch)
 * goes through moveTo, which checks that the recogniser is enabled and attached, asks shouldBegin
 * at the start of a gesture, stores the state and then notifies. The actions read the state and
 * values from the recogniser itself, so those are set before each step.
 */
#include "ui/GestureRecognizer.h"

#include "ui/View.h"

namespace ui {

GestureRecognizer::GestureRecognizer(Action action)
{
    if (action)
        actions_.push_back(std::move(action));
}

void GestureRecognizer::addTarget(Action action)
{
    if (action)
        actions_.push_back(std::move(action));
}

Point GestureRecognizer::locationInView(const View* target) const
{
    if (!target)
        return location_;
    return target->convertPointFrom(location_, nullptr);
}

bool GestureRecognizer::moveTo(State state)
{
    if (!enabled_ || !view_)
        return false;
    // A finished gesture counts as a fresh start too, so a recogniser can be driven again without
    // going back to Possible.
    const bool starting = state_ == State::Possible || state_ == State::Ended || state_ == State::Cancelled || state_ == State::Failed;
    if (starting && (state == State::Began || (state == State::Ended && !isContinuous())) && shouldBegin && !shouldBegin(*this)) {
        state_ = State::Failed;
        return false;
    }
    // Worked out before state_ is overwritten, because isRunning reads it.
    const bool endsRunningGesture = state == State::Failed && isContinuous() && isRunning();
    state_ = state;
    if (state == State::Possible || (state == State::Failed && !endsRunningGesture))
        return true;
    // Actions may remove the recogniser from its view; keep it alive while they run.
    const auto keep = shared_from_this();
    // A copy, so an action may add or clear targets without disturbing this loop; such changes
    // take effect from the next state on.
    const auto actions = actions_;
    for (const auto& action : actions)
        action(*this);
    return true;
}

bool GestureRecognizer::recognizeSimultaneously(GestureRecognizer& first, GestureRecognizer& second)
{
    return (first.shouldRecognizeSimultaneously && first.shouldRecognizeSimultaneously(first, second)) ||
           (second.shouldRecognizeSimultaneously && second.shouldRecognizeSimultaneously(second, first));
}

bool GestureRecognizer::recognize()
{
    if (isContinuous() && !moveTo(State::Began))
        return false;
    return moveTo(State::Ended);
}

bool PanGestureRecognizer::pan(Point translation)
{
    // Cleared first so that actions running on Began see no movement left from the previous pan.
    translation_ = {};
    if (!moveTo(State::Began))
        return false;
    translation_ = translation;
    moveTo(State::Changed);
    return moveTo(State::Ended);
}

bool PinchGestureRecognizer::pinch(double scale)
{
    scale_ = 1;
    if (!moveTo(State::Began))
        return false;
    scale_ = scale;
    moveTo(State::Changed);
    return moveTo(State::Ended);
}

} // namespace ui
