/*
 * Keeps a direction record for each observed scroll view, updated by an offset observer and read
 * by the two getters. The observer's callback owns the record, while a table keyed by the view's
 * address holds a weak reference to it. Stopping removes both the table entry and the observer.
 */
#include "Vender/Category/UIKit/UIScrollView/UIScrollView+ZIZEDirection.h"

#include <map>
#include <memory>

namespace kvr::scrolldirection {
namespace {

struct DirectionState {
    ui::Point lastOffset;
    ScrollDirection horizontal = ScrollDirection::None;
    ScrollDirection vertical = ScrollDirection::None;
    std::uint64_t observerId = 0;

    void offsetChanged(ui::Point offset)
    {
        // Moving from (0, 100) to (0, 140) gives None and Down; going on to (0, 130) gives None
        // and Up.
        horizontal = offset.x > lastOffset.x ? ScrollDirection::Right
                     : offset.x < lastOffset.x ? ScrollDirection::Left
                                               : ScrollDirection::None;
        vertical = offset.y > lastOffset.y ? ScrollDirection::Down
                   : offset.y < lastOffset.y ? ScrollDirection::Up
                                             : ScrollDirection::None;
        // Stored last, because both comparisons need the previous offset.
        lastOffset = offset;
    }
};

/// The state of each observed view. The view's observer owns the state, so an entry expires with
/// its view; the table only finds it.
std::map<const ui::ScrollView*, std::weak_ptr<DirectionState>>& states()
{
    static std::map<const ui::ScrollView*, std::weak_ptr<DirectionState>> table;
    return table;
}

// Null for a view not in the table and for an entry whose record has expired.
std::shared_ptr<DirectionState> stateOf(const ui::ScrollView& scrollView)
{
    const auto found = states().find(&scrollView);
    return found == states().end() ? nullptr : found->second.lock();
}

} // namespace

void startObservingDirection(ui::ScrollView& scrollView)
{
    if (stateOf(scrollView))
        return;
    // A view destroyed while observed leaves an expired entry behind; it is swept out here.
    std::erase_if(states(), [](const auto& entry) { return entry.second.expired(); });
    auto state = std::make_shared<DirectionState>();
    // The first change is measured against where the view stands now.
    state->lastOffset = scrollView.contentOffset();
    state->observerId = scrollView.addContentOffsetObserver(
        [state](ui::ScrollView& view) { state->offsetChanged(view.contentOffset()); });
    states()[&scrollView] = state;
}

void stopObservingDirection(ui::ScrollView& scrollView)
{
    // Holds the record while its owner, the observer, is removed.
    const auto state = stateOf(scrollView);
    if (!state)
        return;
    states().erase(&scrollView);
    scrollView.removeContentOffsetObserver(state->observerId);
}

ScrollDirection horizontalScrollingDirection(const ui::ScrollView& scrollView)
{
    const auto state = stateOf(scrollView);
    return state ? state->horizontal : ScrollDirection::None;
}

ScrollDirection verticalScrollingDirection(const ui::ScrollView& scrollView)
{
    const auto state = stateOf(scrollView);
    return state ? state->vertical : ScrollDirection::None;
}

} // namespace kvr::scrolldirection
