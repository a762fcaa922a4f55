/*
 * Balances a single begin and end of the application's touch ignoring: page events arm timers
 * stamped with the current serial, and timers, end() and the destructor all finish through
 * release().
 */
#include "ViewControllers/UserFeedListViewController/PickerPageTouchBlock.h"

#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace kvr {

PickerPageTouchBlock::~PickerPageTouchBlock() { end(); }

void PickerPageTouchBlock::pageWillShow()
{
    if (!held_->blocking) {
        held_->blocking = true;
        ui::Application::shared().beginIgnoringInteractionEvents();
    }
    // Raised even while already blocking, so timers armed for an earlier page no longer match.
    ++held_->serial;
    endLater(kLongestBlockSeconds);
}

void PickerPageTouchBlock::pageDidShow()
{
    if (held_->blocking)
        endLater(ui::NavigationController::kHideShowBarDuration);
}

void PickerPageTouchBlock::end() { release(*held_); }

void PickerPageTouchBlock::endLater(double seconds)
{
    gcd::after(seconds, [weak = std::weak_ptr<Held>(held_), serial = held_->serial] {
        const auto held = weak.lock();
        if (held && held->serial == serial)
            release(*held);
    });
}

void PickerPageTouchBlock::release(Held& held)
{
    // Two timers can share a serial, so the later one returns here.
    if (!held.blocking)
        return;
    held.blocking = false;
    ui::Application::shared().endIgnoringInteractionEvents();
}

} // namespace kvr
