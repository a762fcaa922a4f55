#pragma once
// A stack of screens under a navigation bar. Pushing shows a new top screen (the old one
// disappears), popping returns to the one below; only the top screen's view is in the tree. The
// bar shows the top screen's navigation item and, below the root, a back button that pops.
#include "ui/NavigationBar.h"
#include "ui/ViewController.h"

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
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated);

    std::weak_ptr<NavigationControllerDelegate> delegate;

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

    std::vector<ViewControllerPtr> stack_;
    NavigationBarPtr bar_;
    bool barHidden_ = false;
};

using NavigationControllerPtr = std::shared_ptr<NavigationController>;

} // namespace ui
