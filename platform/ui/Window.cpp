/*
 * Connects a view tree to the application's window list and passes appearance callbacks to its
 * root controller. The shown flag, set by makeKeyAndVisible and cleared by hiding, decides whether
 * a root swap sends those callbacks. Layout requests collapse into one queued pass, guarded by a
 * second flag. The window must already be owned by a shared_ptr before it is shown, made key or
 * scheduled for layout.
 */
#include "ui/Window.h"

#include "ui/Application.h"
#include "ui/Screen.h"
#include "ui/ViewController.h"

#include "dispatch/MainQueue.h"

namespace ui {

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(Rect frame) : View(frame) { setBackgroundColor(Color::whiteColor()); }

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    if (controller == root_)
        return;
    // This copy keeps the old controller alive until its end callback below, after root_ has let
    // go of it.
    const auto old = root_;
    const bool visible = shown_ && !isHidden();
    if (old && visible)
        old->beginAppearanceTransition(false, false);
    root_ = std::move(controller);
    if (old && old->isViewLoaded())
        old->view()->removeFromSuperview();
    if (root_) {
        const auto& rootView = root_->view();
        rootView->setFrame(bounds());
        rootView->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
        // Index 0 keeps subviews already in the window in front of the new root view.
        insertSubview(rootView, 0);
        if (visible)
            root_->beginAppearanceTransition(true, false);
    }
    if (old && visible)
        old->endAppearanceTransition();
    if (root_ && visible)
        root_->endAppearanceTransition();
}

void Window::makeKeyAndVisible()
{
    View::setHidden(false);
    const bool wasShown = shown_;
    shown_ = true;
    Application::shared().showWindow(std::static_pointer_cast<Window>(shared_from_this()));
    makeKeyWindow();
    // Showing a window that is already shown makes it key again but sends no second appearance.
    if (!wasShown && root_) {
        root_->beginAppearanceTransition(true, false);
        root_->endAppearanceTransition();
    }
    setNeedsLayout();
}

void Window::makeKeyWindow() { Application::shared().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this())); }

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

void Window::setHidden(bool hidden)
{
    View::setHidden(hidden);
    if (!hidden || !shown_)
        return;
    // Cleared before the callbacks, so a nested setHidden(true) returns early.
    shown_ = false;
    if (root_) {
        root_->beginAppearanceTransition(false, false);
        root_->endAppearanceTransition();
    }
    Application::shared().hideWindow(this);
}

// The last match wins: for root, a full-screen view and a sheet, first ends at 1 and the latter
// two are returned. Without a match all subviews are.
std::vector<std::shared_ptr<View>> Window::visibleLayers() const
{
    const auto& layers = subviews();
    size_t first = 0;
    for (size_t index = 0; index < layers.size(); ++index) {
        const auto* owner = layers[index]->owningController();
        if (owner && (owner == root_.get() || owner->modalPresentationStyle == ModalPresentationStyle::FullScreen))
            first = index;
    }
    return {layers.begin() + static_cast<long>(first), layers.end()};
}

void Window::scheduleLayoutPass()
{
    if (layoutScheduled_)
        return;
    layoutScheduled_ = true;
    std::weak_ptr<View> weak = weak_from_this();
    gcd::async([weak] {
        if (auto window = std::static_pointer_cast<Window>(weak.lock())) {
            // Cleared before the pass, so a request made during layout queues another one.
            window->layoutScheduled_ = false;
            window->layoutIfNeeded();
        }
    });
}

void Window::layoutSubviews()
{
    View::layoutSubviews();
    if (root_ && root_->isViewLoaded() && root_->view()->superview() == this)
        root_->view()->setFrame(bounds());
}

} // namespace ui
