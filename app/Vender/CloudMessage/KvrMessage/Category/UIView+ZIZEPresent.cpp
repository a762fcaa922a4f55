/*
 * Grows a view from its presenter's centre to the middle of the window and shrinks it back. The
 * state hangs on the views as associated objects: the presenter owns the presented view and the
 * list of subviews that were hidden before a move, while the presented view points back weakly, so
 * the two do not keep each other alive. Presenting records this relation before moving, and
 * dismissing reads it back. An animated move hides the subviews, starts the animation and leaves
 * the final state and the completion to a timer of the same length.
 */
#include "UIView+ZIZEPresent.h"

#include "dispatch/MainQueue.h"
#include "ui/LayerAnimation.h"
#include "ui/Window.h"

#include <algorithm>
#include <any>
#include <vector>

namespace kvr::zizepresent {
namespace {

constexpr const char* kPresentedViewKey = "ZIZEPresentedView";
constexpr const char* kPresenterKey = "ZIZEPresenter";
constexpr const char* kHiddenSubviewsKey = "ZIZEHiddenSubviews";
const ui::Rect kCollapsedBounds{0, 0, 1, 1};

using Subviews = std::vector<std::shared_ptr<ui::View>>;

// The pointer form of any_cast gives null instead of throwing when the kept type differs, so each
// key must be read with exactly the type it was stored with.
template <class Value>
const Value* keptValue(const ui::View& view, const char* key)
{
    const auto* value = view.associatedObject(key);
    return value ? std::any_cast<Value>(value) : nullptr;
}

std::shared_ptr<ui::View> presenterOf(const ui::View& presented)
{
    const auto* presenter = keptValue<std::weak_ptr<ui::View>>(presented, kPresenterKey);
    return presenter ? presenter->lock() : nullptr;
}

// Returns a copy, so a timer restores the list noted at its own start even if a later move has
// replaced the kept one.
Subviews hiddenBefore(const ui::View& receiver)
{
    const auto* hidden = keptValue<Subviews>(receiver, kHiddenSubviewsKey);
    return hidden ? *hidden : Subviews{};
}

/// The centre of `view` in the coordinates of its window.
ui::Point centreInWindow(const ui::View& view) { return view.convertPoint(view.bounds().center(), view.window()); }

/// A group of "bounds" and "position" animations, eased out, that stays on the view at its end.
std::shared_ptr<ui::LayerAnimation> boundsAndPositionGroup(ui::Rect fromBounds, ui::Rect toBounds, ui::Point fromPosition,
                                                           ui::Point toPosition)
{
    auto group = ui::LayerAnimation::group({ui::LayerAnimation::basic("bounds", fromBounds, toBounds, kAnimationSeconds),
                                            ui::LayerAnimation::basic("position", fromPosition, toPosition, kAnimationSeconds)},
                                           kAnimationSeconds);
    group->timingFunction = "easeOut";
    // Holding the last frame bridges the gap until the timer acts; otherwise a shrinking view
    // could show again at the presenter's size before it is removed.
    group->fillMode = "forwards";
    group->removedOnCompletion = false;
    group->autoreverses = false;
    return group;
}

void showSubviewsBut(const ui::View& view, const Subviews& keptHidden)
{
    for (const auto& subview : view.subviews()) {
        if (std::find(keptHidden.begin(), keptHidden.end(), subview) == keptHidden.end())
            subview->setHidden(false);
    }
}

void forgetPresenter(ui::View& presented) { presented.setAssociatedObject(kPresenterKey, {}); }

/// Ends the relation of a presented view that has left the window with its presenter, when that
/// still presents it.
void letGo(const std::shared_ptr<ui::View>& presenter, ui::View& presented)
{
    // The presenter may have presented another view while this one was shrinking; comparing first
    // keeps that newer relation intact.
    if (presenter && presentedView(*presenter).get() == &presented)
        cleanAssocaiteObject(*presenter);
    forgetPresenter(presented);
}

void callIfGiven(const Completion& complete)
{
    if (complete)
        complete();
}

} // namespace

void presentView(ui::View& presenter, const std::shared_ptr<ui::View>& view, bool animated, Completion complete)
{
    auto* window = presenter.window();
    // Outside a window there is nowhere to show the view: nothing is recorded and the completion
    // does not run.
    if (!window || !view)
        return;
    window->addSubview(view);
    presenter.setAssociatedObject(kPresentedViewKey, view);
    view->setAssociatedObject(kPresenterKey, presenter.weak_from_this());
    if (animated) {
        doAlertAnimate(presenter, view, std::move(complete));
        return;
    }
    view->setCenter(window->bounds().center());
    callIfGiven(complete);
}

std::shared_ptr<ui::View> presentedView(const ui::View& presenter)
{
    const auto* presented = keptValue<std::shared_ptr<ui::View>>(presenter, kPresentedViewKey);
    return presented ? *presented : nullptr;
}

void dismissPresentedView(ui::View& presenter, bool animated, Completion complete)
{
    const auto view = presentedView(presenter);
    if (animated) {
        doHideAnimate(presenter, view, std::move(complete));
        return;
    }
    // With nothing presented, this path still clears the keys and runs the completion, while the
    // animated path above returns without doing either.
    if (view) {
        view->removeFromSuperview();
        forgetPresenter(*view);
    }
    cleanAssocaiteObject(presenter);
    callIfGiven(complete);
}

void hideSelf(ui::View& presented, bool animated, Completion complete)
{
    // A view without a living presenter stays where it is and its completion does not run; just
    // its own keys are cleared.
    if (const auto presenter = presenterOf(presented))
        dismissPresentedView(*presenter, animated, std::move(complete));
    // This happens at once even for an animated dismissal, whose timer finds the presenter through
    // its own weak pointer, not through the key.
    cleanAssocaiteObject(presented);
}

void onPressBkg(ui::View& presenter) { dismissPresentedView(presenter, true); }

void doAlertAnimate(ui::View& presenter, const std::shared_ptr<ui::View>& view, Completion complete)
{
    const auto* window = presenter.window();
    if (!window || !view)
        return;
    const auto bounds = view->bounds();
    const auto windowCentre = window->bounds().center();
    // Must come before the timer is set, because the capture below reads the list stored here.
    hideAllSubView(presenter, *view);
    // From a presenter centred at (50, 80) in a 320x568 window, the view grows from 1x1 there to
    // its full bounds at (160, 284).
    view->addAnimation(boundsAndPositionGroup(kCollapsedBounds, bounds, centreInWindow(presenter), windowCentre), kAlertAnimationKey);
    // The group stays at its end, so the view rests where the animation left it.
    gcd::after(kAnimationSeconds, [view, bounds, windowCentre, keptHidden = hiddenBefore(presenter), complete = std::move(complete)] {
        view->setBounds(bounds);
        view->setCenter(windowCentre);
        showSubviewsBut(*view, keptHidden);
        callIfGiven(complete);
    });
}

void doHideAnimate(ui::View& presenter, const std::shared_ptr<ui::View>& view, Completion complete)
{
    if (!view)
        return;
    const auto presenterCentre = centreInWindow(presenter);
    // Built before the view is moved below, since it reads the starting bounds and centre from it;
    // built afterwards, both positions would be the presenter's centre and nothing would travel.
    auto group = boundsAndPositionGroup(view->bounds(), kCollapsedBounds, view->center(), presenterCentre);
    view->setBounds(presenter.bounds());
    view->setCenter(presenterCentre);
    hideAllSubView(presenter, *view);
    view->setBackgroundColor(ui::Color::clearColor());
    view->addAnimation(group, kHideAnimationKey);
    // The view is held so that it lasts until its removal, the presenter weakly so that the timer
    // does not prolong its life; if it has gone, letGo just clears the view's back pointer.
    gcd::after(kAnimationSeconds, [weakPresenter = presenter.weak_from_this(), view, keptHidden = hiddenBefore(presenter),
                                   complete = std::move(complete)] {
        view->removeFromSuperview();
        letGo(weakPresenter.lock(), *view);
        // The view is already off the window here, so its subviews return unseen and it is ready
        // to be presented again.
        showSubviewsBut(*view, keptHidden);
        callIfGiven(complete);
    });
}

// Notes the subviews that were hidden already, so that showing the rest later leaves them alone:
// with A visible and B hidden, the list holds B and just A comes back. The list is kept on the
// receiver, not on the view, and replaces an earlier one.
void hideAllSubView(ui::View& receiver, const ui::View& view)
{
    Subviews hidden;
    for (const auto& subview : view.subviews()) {
        // Read before the next step hides the subview, or the list would hold all of them and none
        // would be shown again.
        if (subview->isHidden())
            hidden.push_back(subview);
        subview->setHidden(true);
    }
    receiver.setAssociatedObject(kHiddenSubviewsKey, std::move(hidden));
}

void showAllSubView(const ui::View& receiver, const ui::View& view) { showSubviewsBut(view, hiddenBefore(receiver)); }

void cleanAssocaiteObject(ui::View& receiver)
{
    // Clears the keys of both roles, presenter and presented; on a presenter this also gives up
    // its ownership of the presented view.
    for (const char* key : {kPresentedViewKey, kPresenterKey, kHiddenSubviewsKey})
        receiver.setAssociatedObject(key, {});
}

} // namespace kvr::zizepresent
