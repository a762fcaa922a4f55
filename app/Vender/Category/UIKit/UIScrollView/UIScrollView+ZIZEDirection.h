#pragma once
// Which way a scroll view last moved, on each axis, while its direction is observed.
#include "ui/ScrollView.h"

namespace kvr::scrolldirection {

/// The way the content offset last moved on one axis (the values the screens compare with).
enum class ScrollDirection { None = 0, Right = 1, Left = 2, Up = 3, Down = 4 };

/// From now on each change of the content offset sets both directions: Right when x grew, Left
/// when it shrank, None when it stayed; Down when y grew, Up when it shrank, None when it stayed.
/// Observing again changes nothing.
void startObservingDirection(ui::ScrollView& scrollView);
/// Ends the observation; both directions read None again.
void stopObservingDirection(ui::ScrollView& scrollView);
/// None until the first change after the observation began, and for a view not observed.
ScrollDirection horizontalScrollingDirection(const ui::ScrollView& scrollView);
ScrollDirection verticalScrollingDirection(const ui::ScrollView& scrollView);

} // namespace kvr::scrolldirection
