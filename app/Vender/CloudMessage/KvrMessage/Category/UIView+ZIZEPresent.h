#pragma once
// Shows a view over the window of another view and takes it away again, each with a short
// animation: the view grows out of its presenter to the window's centre, and shrinks back into it.
// The presenter keeps the view it presented; the presented view knows its presenter only weakly, so
// the two never keep each other alive. While an animation runs the presented view's subviews are
// hidden; those that were hidden before it stay hidden after it.
//
// The steps that end an animation run on the main queue once it is over; they keep the presented
// view and the completion, so the completion is called even when the presenter is gone by then.
#include "ui/View.h"

#include <functional>
#include <memory>

namespace kvr::zizepresent {

using Completion = std::function<void()>;

/// The keys of the two animations on the presented view.
inline constexpr const char* kAlertAnimationKey = "groupAnimationAlert";
inline constexpr const char* kHideAnimationKey = "groupAnimationHide";
/// How long either animation runs, in seconds.
inline constexpr double kAnimationSeconds = 0.25;

/// Adds `view` to the window of `presenter` and keeps it as the presenter's presented view. Animated,
/// it grows from the presenter to the window's centre and `complete` is called at the end; otherwise
/// it is centred in the window and `complete` is called at once. Nothing at all, no completion
/// either, when `presenter` is in no window.
void presentView(ui::View& presenter, const std::shared_ptr<ui::View>& view, bool animated, Completion complete = nullptr);
/// The view presented from `presenter` now, or nothing.
std::shared_ptr<ui::View> presentedView(const ui::View& presenter);
/// Takes the presented view away: animated, it shrinks back into the presenter and `complete` is
/// called once it is gone (nothing happens while no view is presented); otherwise it is removed and
/// `complete` is called at once.
void dismissPresentedView(ui::View& presenter, bool animated, Completion complete = nullptr);
/// Called on a presented view: its presenter dismisses it as dismissPresentedView does.
void hideSelf(ui::View& presented, bool animated, Completion complete = nullptr);
/// The action of a presented view's background: dismisses it with the animation.
void onPressBkg(ui::View& presenter);
/// The growing animation of `view` under kAlertAnimationKey; afterwards it rests, at its own size,
/// at the window's centre and `complete` is called.
void doAlertAnimate(ui::View& presenter, const std::shared_ptr<ui::View>& view, Completion complete);
/// The shrinking animation of `view` under kHideAnimationKey; afterwards it is removed from its
/// superview, the presenter lets it go and `complete` is called.
void doHideAnimate(ui::View& presenter, const std::shared_ptr<ui::View>& view, Completion complete);
/// Hides every subview of `view`, and records on `receiver` those that were hidden already.
void hideAllSubView(ui::View& receiver, const ui::View& view);
/// Shows every subview of `view` but those recorded on `receiver` by hideAllSubView.
void showAllSubView(const ui::View& receiver, const ui::View& view);
/// Forgets what `receiver` keeps for presenting: its presented view, its presenter and its record
/// of hidden subviews.
void cleanAssocaiteObject(ui::View& receiver);

} // namespace kvr::zizepresent
