#pragma once
// Screens side by side behind a tab bar. Only the selected screen's view is in the tree. A tap on
// a tab asks the delegate first, which may refuse it; choosing an index in code does not ask. The
// bar hides while the selected tab's navigation stack holds a screen that hides the bottom bar.
#include "ui/TabBar.h"
#include "ui/ViewController.h"

#include <memory>
#include <vector>

namespace ui {

class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(TabBarController&, ViewController&) { return true; }
    virtual void didSelectViewController(TabBarController&, ViewController&) {}
};

class TabBarController : public ViewController {
public:
    TabBarController();

    void setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated = false);
    const std::vector<ViewControllerPtr>& viewControllers() const { return tabs_; }
    /// -1 while there are no tabs.
    long selectedIndex() const { return selected_; }
    /// Selects in code (no delegate); an index out of range is ignored.
    void setSelectedIndex(long index);
    ViewController* selectedViewController() const;
    void setSelectedViewController(const ViewController* controller);
    /// A tap on tab `index`: the delegate may refuse; returns whether the tab was selected.
    bool selectTabByUser(size_t index);

    TabBar& tabBar() { return *tabBar_; }
    const TabBarPtr& tabBarPtr() const { return tabBar_; }
    bool isTabBarVisible() const;
    /// The tabs' items changed; the bar shows them again.
    void tabItemsChanged();

    std::weak_ptr<TabBarControllerDelegate> delegate;

    void loadView() override;
    StatusBarStyle preferredStatusBarStyle() const override;

protected:
    std::vector<ViewController*> appearanceChildren() const override;

private:
    void select(long index);
    void layoutContent();

    std::vector<ViewControllerPtr> tabs_;
    long selected_ = -1;
    TabBarPtr tabBar_;
};

using TabBarControllerPtr = std::shared_ptr<TabBarController>;

} // namespace ui
