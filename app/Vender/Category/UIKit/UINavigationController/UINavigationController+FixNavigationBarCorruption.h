#pragma once
// Keeps the navigation bar whole after an interrupted interactive pop: when the finger lifts, each
// running animation of the bar's subviews is copied as a still animation (from the current value
// to the same value, its other settings kept, no duration or offsets), and when the transition
// completes the copies are put back under their key paths.
namespace ui {
class NavigationController;
}

namespace kvr::navigationfix {

/// Arms the fix for the stack's current transition, when it is interactive from its start.
void fixNavigationBarCorruption(ui::NavigationController& navigation);
/// Arms the fix for every interactive pop from now on; later calls change nothing.
void load();

} // namespace kvr::navigationfix
