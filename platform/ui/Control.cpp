/*
 * Keeps a list of actions, each with a mask of the events it answers to, and runs the matching
 * ones when events are sent. The state setters report only real changes through stateDidChange,
 * which subclasses override. A tap runs both parts in order: touch down, highlight on and off,
 * touch up inside.
 */
#include "ui/Control.h"

#include <algorithm>

namespace ui {

// Ids start at 1, so 0 means that nothing was added.
Control::ActionId Control::addAction(uint32_t events, Action action)
{
    if (!action || events == 0)
        return 0;
    const auto id = nextId_++;
    targets_.push_back({id, events, std::move(action)});
    return id;
}

// Clears only the given bits: an action for TouchDown and TouchUpInside still answers
// TouchUpInside once TouchDown is removed. It is dropped when no bits remain.
void Control::removeActions(uint32_t events)
{
    for (auto& target : targets_)
        target.events &= ~events;
    std::erase_if(targets_, [](const Target& t) { return t.events == 0; });
}

void Control::removeAction(ActionId id)
{
    std::erase_if(targets_, [id](const Target& t) { return t.id == id; });
}

bool Control::hasActions(uint32_t events) const
{
    return std::any_of(targets_.begin(), targets_.end(), [events](const Target& t) { return (t.events & events) != 0; });
}

void Control::sendActionsForControlEvents(uint32_t events)
{
    // Actions may release the control or change its targets.
    const auto keep = shared_from_this();
    // Copied out first, because an action that adds or removes targets would invalidate the loop
    // over targets_. An action matching several of the sent events still runs once.
    std::vector<Action> due;
    for (const auto& target : targets_) {
        if ((target.events & events) != 0)
            due.push_back(target.action);
    }
    for (const auto& action : due)
        action(*this);
}

void Control::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    stateDidChange();
}

void Control::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    stateDidChange();
}

// Flags combine: a disabled, selected control gives 2 | 4 = 6.
unsigned Control::state() const
{
    unsigned flags = ControlState::Normal;
    if (highlighted_)
        flags |= ControlState::Highlighted;
    if (!enabled_)
        flags |= ControlState::Disabled;
    if (selected_)
        flags |= ControlState::Selected;
    return flags;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment)
{
    horizontalAlignment_ = alignment;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment)
{
    verticalAlignment_ = alignment;
    setNeedsLayout();
}

bool Control::tap()
{
    if (!enabled_ || !isUserInteractionEnabled())
        return false;
    // A touch-down action may drop the last outside reference, and the later steps still use this
    // object.
    const auto keep = shared_from_this();
    sendActionsForControlEvents(ControlEvent::TouchDown);
    setHighlighted(true);
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::TouchUpInside);
    return true;
}

} // namespace ui
