#pragma once
// Keeps the whole application from taking touches while the system picker moves between its pages,
// so that no tap lands on a page that is half shown. A block begins when a page starts to show and
// ends the bar hide-and-show duration after it was shown; it holds one count of the application's
// touch ignoring at most, and gives it back on every path: when the page is shown, when the picker
// closes, when the owner goes, and at the latest a second after it began (a page transition that
// was cancelled never reports a shown page), so the application never stays deaf.
#include "dispatch/MainQueue.h"

#include <memory>

namespace kvr {

class PickerPageTouchBlock {
public:
    /// The longest a block lasts when no shown page ends it.
    static constexpr double kLongestBlockSeconds = 1;

    PickerPageTouchBlock() = default;
    PickerPageTouchBlock(const PickerPageTouchBlock&) = delete;
    PickerPageTouchBlock& operator=(const PickerPageTouchBlock&) = delete;
    ~PickerPageTouchBlock();

    /// A page starts to show: touches are ignored from now.
    void pageWillShow();
    /// The page is shown: touches come back after the bar hide-and-show duration.
    void pageDidShow();
    /// Touches come back now (the picker closed).
    void end();

    bool isBlocking() const { return held_->blocking; }

private:
    struct Held {
        bool blocking = false;
        /// Counts the blocks, so that a late timer of an earlier one ends nothing.
        unsigned long serial = 0;
    };
    void endLater(double seconds);
    static void release(Held& held);

    std::shared_ptr<Held> held_ = std::make_shared<Held>();
};

} // namespace kvr
