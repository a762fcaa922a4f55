/*
 * Keeps a list of child controllers and swaps their views beneath a shared bar. Taps come in
 * through selectTabByUser, calls in code through setSelectedIndex or setSelectedViewController,
 * and all of them end in select(), which moves the index, the bar, the view tree and the
 * appearance callbacks together. selected_ is an index into tabs_, so setViewControllers resets it
 * whenever the list is replaced. Until the view is loaded, select() records just the choice, and
 * loadView later inserts the chosen view.
 */
#include "ui/TabBarController.h"

#include "ui/ContainerView.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

#include <algorithm>

namespace ui {

TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>()) {}

void TabBarController::loadView()
{
    // The view and the bar store these closures and the controller owns both, so a strong pointer
    // here would form a cycle and keep the controller alive for good.
    std::weak_ptr<ViewController> weak = weak_from_this();
    setView(std::make_shared<ContainerView>(Screen::main().bounds(), [weak] {
        if (auto self = std::static_pointer_cast<TabBarController>(weak.lock()))
            self->layoutContent();
    }));
    view()->addSubview(tabBar_);
    tabBar_->setSelectionHandler([weak](size_t index) {
        if (auto self = std::static_pointer_cast<TabBarController>(weak.lock()))
            self->selectTabByUser(index);
    });
    if (auto* shown = selectedViewController())
        view()->insertSubviewBelow(shown->view(), tabBar_.get());
    layoutContent();
}

void TabBarController::setViewControllers(std::vector<ViewControllerPtr> controllers, bool)
{
    std::erase(controllers, nullptr);
    // The shown tab leaves the screen while tabs_ still holds it, because this is a raw pointer
    // that tabs_ keeps valid.
    auto* oldShown = selectedViewController();
    const bool onScreen = isViewLoaded() && (appearance() == Appearance::Appeared || appearance() == Appearance::Appearing);
    if (onScreen && oldShown)
        oldShown->beginAppearanceTransition(false, false);
    if (oldShown && oldShown->isViewLoaded())
        oldShown->view()->removeFromSuperview();
    if (onScreen && oldShown)
        oldShown->endAppearanceTransition();
    // Controllers present in both lists keep their parent and get no parent callbacks; those
    // dropped are told before they are detached.
    for (const auto& old : tabs_) {
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end()) {
            old->willMoveToParentViewController(nullptr);
            old->removeFromParentViewController();
        }
    }
    tabs_ = std::move(controllers);
    for (const auto& tab : tabs_) {
        if (tab->parentViewController() != this) {
            tab->removeFromParentViewController();
            tab->willMoveToParentViewController(this);
            adoptChild(tab);
            tab->didMoveToParentViewController(this);
        }
    }
    // With -1 here select(0) does not return early as "already selected", and it finds no old tab
    // to take off a second time. Replacing the list therefore ends on tab 0, even if tab 2 was
    // shown and is still in the list.
    selected_ = -1;
    tabItemsChanged();
    select(tabs_.empty() ? -1 : 0);
}

ViewController* TabBarController::selectedViewController() const
{
    return selected_ >= 0 && selected_ < static_cast<long>(tabs_.size()) ? tabs_[static_cast<size_t>(selected_)].get() : nullptr;
}

void TabBarController::setSelectedIndex(long index)
{
    if (index < 0 || index >= static_cast<long>(tabs_.size()))
        return;
    select(index);
}

// Compares by address; a null or unknown controller leaves the selection as it is.
void TabBarController::setSelectedViewController(const ViewController* controller)
{
    const auto at = std::find_if(tabs_.begin(), tabs_.end(), [controller](const auto& c) { return c.get() == controller; });
    if (at != tabs_.end())
        select(at - tabs_.begin());
}

bool TabBarController::selectTabByUser(size_t index)
{
    if (index >= tabs_.size())
        return false;
    // The delegate may drop this controller or replace its tabs during the callbacks, so both
    // objects are held until the method returns.
    const auto keep = shared_from_this();
    const auto target = tabs_[index];
    if (auto watcher = delegate.lock(); watcher && !watcher->shouldSelectViewController(*this, *target))
        return false;
    select(static_cast<long>(index));
    // Locked afresh, since the delegate may have gone or been replaced while the tab changed. A
    // tap on the tab already selected also gets here, although select() then does nothing.
    if (auto watcher = delegate.lock())
        watcher->didSelectViewController(*this, *target);
    return true;
}

void TabBarController::select(long index)
{
    if (index == selected_)
        return;
    const auto keep = shared_from_this();
    ViewController* oldShown = selectedViewController();
    // Set before layoutContent runs, which reads the selected tab to size its view and to decide
    // whether the bar shows.
    selected_ = index;
    ViewController* newShown = selectedViewController();
    tabBar_->setSelectedIndex(index);
    if (!isViewLoaded())
        return;
    const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    if (newShown)
        view()->insertSubviewBelow(newShown->view(), tabBar_.get());
    layoutContent();
    if (onScreen && oldShown)
        oldShown->beginAppearanceTransition(false, false);
    if (onScreen && newShown)
        newShown->beginAppearanceTransition(true, false);
    // A view that has since been moved to another parent is left there. The removal falls between
    // the begin and end calls, so the old screen's disappearance ends with its view out of the
    // tree.
    if (oldShown && oldShown->isViewLoaded() && oldShown->view()->superview() == view().get())
        oldShown->view()->removeFromSuperview();
    if (onScreen && oldShown)
        oldShown->endAppearanceTransition();
    if (onScreen && newShown)
        newShown->endAppearanceTransition();
}

bool TabBarController::isTabBarVisible() const
{
    if (tabBar_->isHidden())
        return false;
    auto* navigation = dynamic_cast<NavigationController*>(selectedViewController());
    if (!navigation)
        return true;
    const auto& stack = navigation->viewControllers();
    // Looks at the whole stack, not just its top: with root, a hiding screen and a plain one
    // pushed, the bar stays hidden until the middle one is popped.
    return std::none_of(stack.begin(), stack.end(), [](const auto& c) { return c->hidesBottomBarWhenPushed; });
}

void TabBarController::tabItemsChanged()
{
    std::vector<std::shared_ptr<TabBarItem>> items;
    // An item can outlive the bar, so its handler must not own the bar.
    std::weak_ptr<TabBar> weakBar = tabBar_;
    for (const auto& tab : tabs_) {
        items.push_back(tab->tabBarItemPtr());
        tab->tabBarItem().setChangeHandler([weakBar] {
            if (auto bar = weakBar.lock())
                bar->refresh();
        });
    }
    tabBar_->setItems(items);
    tabBar_->setSelectedIndex(selected_);
}

StatusBarStyle TabBarController::preferredStatusBarStyle() const
{
    auto* shown = selectedViewController();
    return shown ? shown->preferredStatusBarStyle() : StatusBarStyle::Default;
}

std::vector<ViewController*> TabBarController::appearanceChildren() const
{
    if (auto* shown = selectedViewController())
        return {shown};
    return {};
}

void TabBarController::layoutContent()
{
    if (!isViewLoaded())
        return;
    const Rect bounds = view()->bounds();
    // isTabBarVisible reads the bar's hidden flag, so hiding must go through alpha; setting the
    // flag here would make the next call answer false and the bar would not return.
    const bool barVisible = isTabBarVisible();
    tabBar_->setFrame({0, bounds.height() - Screen::tabBarHeight, bounds.width(), Screen::tabBarHeight});
    // While a pushed screen hides the bar it turns transparent, so it neither draws nor takes taps.
    tabBar_->setAlpha(barVisible ? 1 : 0);
    // The content gets the full bounds and runs on beneath the bar.
    if (auto* shown = selectedViewController(); shown && shown->isViewLoaded())
        shown->view()->setFrame(bounds);
}

} // namespace ui
