/*
 * Shows one child controller's view centred over a presenter's view, above a background that is
 * either dimmed black or a blurred picture. A state object attached to each controller carries
 * what is needed: child, background and blur choice for a presenter, the offset for a child.
 * Presenting fills the state and subscribes to orientation changes, and dismissing moves the views
 * away and then empties the child slot, which allows the next presentation. An orientation change
 * places child and background again and, with blur, renders a new picture.
 */
#include "UIViewController+Popup.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Blur.h"

#include "ui/Animations.h"
#include "ui/GestureRecognizer.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"

#include "foundation/NotificationCenter.h"

namespace kvr::popup {
namespace {

constexpr double kDuration = 0.25;
constexpr double kDimmedAlpha = 0.4;
constexpr double kBlurRebuildDelay = 1;

/// What a screen keeps about its pop-up.
struct PopupState {
    // A child here blocks another presentation until dismissing has finished.
    std::shared_ptr<ui::ViewController> child;
    std::shared_ptr<ui::ImageView> background;
    bool useBlur = false;
    // Read from the child's own state, not from the presenter's.
    ui::Point offset;
    ns::ObserverToken orientation;
};

// The address of the static key names the slot; its value plays no part. The state is made on
// first use, so even the getters create one. The cast relies on nothing else being stored under
// this key.
PopupState& state(ui::ViewController& controller)
{
    static const char key = 0;
    auto& slot = controller.associatedObject(&key);
    if (!slot)
        slot = std::make_shared<PopupState>();
    return *static_cast<PopupState*>(slot.get());
}

ui::Rect fullScreen() { return ui::Screen::main().bounds(); }

// The presenter's style decides, not the child's; styles other than CrossDissolve slide the child
// in from below.
bool fades(const ui::ViewController& presenter) { return presenter.modalTransitionStyle == ui::ModalTransitionStyle::CrossDissolve; }

void addBlurView(ui::ViewController& presenter)
{
    auto& popup = state(presenter);
    // Rendered before the new view is added, so the blur does not contain itself.
    auto blur = std::make_shared<ui::ImageView>(getBlurredImage(getScreenImage(presenter)));
    blur->setUserInteractionEnabled(true);
    blur->setFrame(fullScreen());
    blur->setAlpha(0);
    presenter.view()->addSubview(blur);
    // On a rebuild the child is already in the view and the new blur would cover it. When first
    // presenting, the child is added later and lands on top anyway.
    if (popup.child && popup.child->view()->superview() == presenter.view().get())
        presenter.view()->bringSubviewToFront(popup.child->view().get());
    popup.background = blur;
}

void addDimmingView(ui::ViewController& presenter)
{
    auto dimming = std::make_shared<ui::ImageView>();
    dimming->setUserInteractionEnabled(true);
    // Weak, because the presenter's view holds the dimming view and its recognizer, and a strong
    // pointer would close a cycle. The blurred background has no such recognizer, so a tap on it
    // dismisses nothing.
    const std::weak_ptr<ui::ViewController> weakPresenter = presenter.shared_from_this();
    dimming->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weakPresenter](ui::GestureRecognizer&) {
        if (const auto shown = weakPresenter.lock())
            dismissPopupViewControllerAnimated(*shown, true, [] {});
    }));
    dimming->setFrame(fullScreen());
    dimming->setBackgroundColor(ui::Color::blackColor());
    dimming->setAlpha(0);
    presenter.view()->addSubview(dimming);
    state(presenter).background = dimming;
}

void screenOrientationChanged(ui::ViewController& presenter)
{
    auto& popup = state(presenter);
    if (!popup.child || !popup.background)
        return;
    const std::weak_ptr<ui::ViewController> weakPresenter = presenter.shared_from_this();
    ui::Animations::animate(kDuration, [&popup, weakPresenter] {
        // The frame is worked out anew from the current screen size.
        popup.child->view()->setFrame(getPopupFrameForViewController(*popup.child));
        popup.background->setFrame(fullScreen());
        if (!popup.useBlur)
            return;
        // The inner animation changes nothing; its completion starts the rebuild of the blur.
        ui::Animations::animate(kBlurRebuildDelay, [] {}, [weakPresenter](bool) {
            const auto shown = weakPresenter.lock();
            if (!shown)
                return;
            // Read afresh, since the pop-up may have been dismissed or the blur switched off by
            // now.
            auto& current = state(*shown);
            if (!current.child || !current.useBlur)
                return;
            if (current.background)
                current.background->removeFromSuperview();
            // With the old background removed and the child transparent, neither gets into the new
            // picture. Both alphas are then set straight to 1, because the fresh blur view starts
            // at 0.
            current.child->view()->setAlpha(0);
            addBlurView(*shown);
            current.child->view()->setAlpha(1);
            current.background->setAlpha(1);
        });
    });
}

} // namespace

std::shared_ptr<ui::ViewController> popupViewController(ui::ViewController& presenter) { return state(presenter).child; }

// Writes the slot alone: no view is added or removed. A child set here also makes a later
// presentation return early.
void setPopupViewController(ui::ViewController& presenter, std::shared_ptr<ui::ViewController> child)
{
    state(presenter).child = std::move(child);
}

bool useBlurForPopup(ui::ViewController& presenter) { return state(presenter).useBlur; }

// Takes effect at the next presentation or orientation change; a background already shown stays as
// it is.
void setUseBlurForPopup(ui::ViewController& presenter, bool useBlur) { state(presenter).useBlur = useBlur; }

ui::Point popupViewOffset(ui::ViewController& controller) { return state(controller).offset; }

void setPopupViewOffset(ui::ViewController& controller, ui::Point offset) { state(controller).offset = offset; }

std::shared_ptr<ui::ImageView> popupBackgroundView(ui::ViewController& presenter) { return state(presenter).background; }

ui::Rect getPopupFrameForViewController(ui::ViewController& child)
{
    const ui::Size screen = fullScreen().size;
    const ui::Size size = child.view()->frame().size;
    const ui::Point offset = popupViewOffset(child);
    // On a 390 by 844 screen, a 300 by 200 child with offset (0, -20) gets x 45 and y 302. The
    // child's view must have its size beforehand, as only the position is computed.
    return {(screen.width - size.width) / 2 + offset.x, (screen.height - size.height) / 2 + offset.y, size.width, size.height};
}

ui::ImagePtr getScreenImage(ui::ViewController& presenter)
{
    // Draws the presenter's view alone, on a canvas of the screen's size.
    const auto& view = presenter.view();
    return ui::Image::draw(fullScreen().size, 1, [&view](cairo_t* cairo) { ui::renderInto(*view, cairo); });
}

ui::ImagePtr getBlurredImage(const ui::ImagePtr& image)
{
    return image ? imageblur::applyBlurWithRadius(*image, 10, ui::Color::clearColor(), 1, nullptr) : nullptr;
}

void presentPopupViewController(ui::ViewController& presenter, const std::shared_ptr<ui::ViewController>& child, bool animated,
                                std::function<void()> completion)
{
    auto& popup = state(presenter);
    // One pop-up at a time: a call made while a child is set, or with a null child, returns
    // without running its completion.
    if (popup.child || !child)
        return;
    popup.child = child;
    const auto& childView = child->view();
    childView->setAutoresizesSubviews(false);
    // With just the bottom margin flexible, the child's view keeps its size and top edge when its
    // superview resizes; the orientation handler gives it a new place.
    childView->setAutoresizingMask(ui::Autoresizing::FlexibleBottomMargin);
    presenter.addChildViewController(child);
    const ui::Rect target = getPopupFrameForViewController(*child);
    // Comes before the child's view is added, so the background lies beneath it and a blur does
    // not show it.
    if (popup.useBlur)
        addBlurView(presenter);
    else
        addDimmingView(presenter);
    child->beginAppearanceTransition(true, animated);

    const double backgroundAlpha = popup.useBlur ? 1 : kDimmedAlpha;
    // Shared by the animated and the immediate path. It owns child and presenter, so both live
    // until the animation ends, and it closes the appearance transition begun above.
    const auto finish = [child, presenter = presenter.shared_from_this(), completion = std::move(completion)](bool) {
        child->didMoveToParentViewController(presenter.get());
        child->endAppearanceTransition();
        if (completion)
            completion();
    };
    const auto background = popup.background;
    if (animated) {
        const ui::Screen& screen = ui::Screen::main();
        if (fades(presenter)) {
            childView->setFrame(target);
            childView->setAlpha(0);
        } else {
            // The slide starts below the screen: with a screen 844 high and a child 200 high, y is
            // 944.
            childView->setFrame({target.x(), screen.bounds().height() + target.height() / 2, target.width(), target.height()});
            childView->setAlpha(1);
        }
        presenter.view()->addSubview(childView);
        ui::Animations::animate(
            kDuration,
            [&childView, &background, target, backgroundAlpha] {
                childView->setFrame(target);
                childView->setAlpha(1);
                background->setAlpha(backgroundAlpha);
            },
            finish);
    } else {
        childView->setFrame(target);
        presenter.view()->addSubview(childView);
        background->setAlpha(backgroundAlpha);
        finish(true);
    }
    const std::weak_ptr<ui::ViewController> weakPresenter = presenter.shared_from_this();
    popup.orientation = ns::NotificationCenter::defaultCenter().addObserver(ui::kDidChangeStatusBarOrientationNotification,
                                                                            [weakPresenter](const ns::Notification&) {
                                                                                if (const auto shown = weakPresenter.lock())
                                                                                    screenOrientationChanged(*shown);
                                                                            });
}

void dismissPopupViewControllerAnimated(ui::ViewController& presenter, bool animated, std::function<void()> completion)
{
    auto& popup = state(presenter);
    // A strong copy, since finishing clears the slot while the child is still needed.
    const auto child = popup.child;
    // Without a pop-up the completion is not run either.
    if (!child)
        return;
    // Announces the removal that finish carries out, so it has to come first.
    child->willMoveToParentViewController(nullptr);
    child->beginAppearanceTransition(false, animated);
    const auto& childView = child->view();
    const auto background = popup.background;
    const auto finish = [child, background, presenter = presenter.shared_from_this(), completion = std::move(completion)](bool) {
        child->removeFromParentViewController();
        child->endAppearanceTransition();
        child->view()->removeFromSuperview();
        // A child set through setPopupViewController may have no background.
        if (background)
            background->removeFromSuperview();
        // Cleared before the completion runs, so the completion finds no child there.
        state(*presenter).child = nullptr;
        if (completion)
            completion();
    };
    const ui::Rect frame = childView->frame();
    const bool fade = fades(presenter);
    const auto move = [&childView, &background, frame, fade] {
        if (fade) {
            childView->setAlpha(0);
        } else {
            // Ends at the height where the presenting slide starts, keeping the child's present x
            // and size.
            childView->setFrame({frame.x(), ui::Screen::main().bounds().height() + frame.height() / 2, frame.width(), frame.height()});
            childView->setAlpha(1);
        }
        if (background)
            background->setAlpha(0);
    };
    if (animated) {
        ui::Animations::animate(kDuration, move, finish);
    } else {
        // The same changes, applied at once, followed directly by the clean-up.
        move();
        finish(true);
    }
    popup.orientation.remove();
}

} // namespace kvr::popup
