#pragma once
// A stack of screens under a navigation bar. Pushing shows a new top screen (the old one
// disappears), popping returns to the one below; only the top screen's view is in the tree. The
// stack, the tree and the screens' appearance change at once; an animated change on screen is
// drawn sliding (see ScreenTransitions). The bar shows the top screen's navigation item and, below
// the root, a back button that pops.
#include "ui/NavigationBar.h"
#include "ui/NavigationTransition.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class NavigationController;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
    virtual void didShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
};

class NavigationController : public ViewController {
public:
    NavigationController();
    explicit NavigationController(const ViewControllerPtr& root);
    /// A controller whose bar is `bar` (a bar of the app's own kind).
    explicit NavigationController(NavigationBarPtr bar);

    void pushViewController(const ViewControllerPtr& controller, bool animated);
    /// The screen taken off, or nothing at the root.
    ViewControllerPtr popViewController(bool animated);
    /// Pops down to `controller`; nothing when it is not in the stack.
    std::vector<ViewControllerPtr> popToViewController(const ViewController* controller, bool animated);
    std::vector<ViewControllerPtr> popToRootViewController(bool animated);
    void setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated);

    const std::vector<ViewControllerPtr>& viewControllers() const { return stack_; }
    ViewControllerPtr topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    /// The screen presented over the stack, or its top.
    ViewController* visibleViewController() const;

    NavigationBar& navigationBar() { return *bar_; }
    const NavigationBarPtr& navigationBarPtr() const { return bar_; }
    /// How long the bar takes to slide in or out when hidden or shown with animation.
    static constexpr double kHideShowBarDuration = 0.2;
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated);

    std::weak_ptr<NavigationControllerDelegate> delegate;

    // An interactive pop, as a finger dragging from the left edge makes it (tests and the shell
    // drive it): begin shows the screen below under the top one, finish pops, cancel keeps the top
    // screen. The transition completes kPopCompletionDuration after the finger lifts.
    static constexpr double kPopCompletionDuration = 0.25;
    /// False at the root or while a transition runs.
    bool beginInteractivePop();
    void updateInteractivePop(double percent);
    void finishInteractivePop();
    void cancelInteractivePop();
    /// The transition running now, if any.
    const std::shared_ptr<NavigationTransition>& transitionCoordinator() const { return transition_; }
    /// Told of every interactive pop as it begins (the app installs one); nothing removes it but
    /// another call.
    using InteractivePopObserver = std::function<void(NavigationController&)>;
    static void setInteractivePopObserver(InteractivePopObserver observer);

    void loadView() override;
    StatusBarStyle preferredStatusBarStyle() const override;

protected:
    std::vector<ViewController*> appearanceChildren() const override;

private:
    void show(const std::vector<ViewControllerPtr>& newStack, bool animated);
    void layoutContent();
    void refreshBar();
    void refreshTabBar();
    void watchItem(ViewController& controller);
    void endInteractivePop(bool cancelled);

    std::vector<ViewControllerPtr> stack_;
    NavigationBarPtr bar_;
    bool barHidden_ = false;
    std::shared_ptr<NavigationTransition> transition_;
};

using NavigationControllerPtr = std::shared_ptr<NavigationController>;

} // namespace ui
