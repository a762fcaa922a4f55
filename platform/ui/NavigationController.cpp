/*
 * Keeps a stack of screens in step with the view tree, the screens' appearance and the bar.
 * Pushes, pops and whole-stack changes each build the wanted stack and hand it to show, which
 * works out the difference and applies it. An interactive pop runs apart from show: it begins with
 * both screens in the tree, and its end either takes the top one off or puts things back. The bar
 * and the view reach the controller through weak pointers, so it must be owned by a shared pointer
 * before its stack changes.
 */
#include "ui/NavigationController.h"

#include "ui/ContainerView.h"
#include "ui/ScreenTransitions.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/TabBarController.h"
#include "ui/WebView.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"

#include <algorithm>

namespace ui {
namespace {

bool contains(const std::vector<ViewControllerPtr>& list, const ViewControllerPtr& controller)
{
    return std::find(list.begin(), list.end(), controller) != list.end();
}

} // namespace

NavigationController::NavigationController() : NavigationController(std::make_shared<NavigationBar>()) {}

NavigationController::NavigationController(NavigationBarPtr bar) : bar_(std::move(bar)) {}

NavigationController::NavigationController(const ViewControllerPtr& root) : NavigationController()
{
    if (root) {
        // The stack is set once the controller is owned by a shared pointer; until then the root
        // only waits in the list.
        stack_.push_back(root);
        adoptChild(root);
    }
}

// Screens passed to the constructor get their item handlers only here, because weak_from_this
// yields nothing while an object is still being constructed.
void NavigationController::loadView()
{
    // The controller owns the view that stores this callback, so a strong pointer in it would keep
    // both alive for good.
    std::weak_ptr<ViewController> weak = weak_from_this();
    setView(std::make_shared<ContainerView>(Screen::main().bounds(), [weak] {
        if (auto self = std::static_pointer_cast<NavigationController>(weak.lock()))
            self->layoutContent();
    }));
    // The bar goes in first because the top screen's view is placed relative to it and must lie
    // beneath it.
    view()->addSubview(bar_);
    for (const auto& controller : stack_)
        watchItem(*controller);
    if (auto top = topViewController())
        view()->insertSubviewBelow(top->view(), bar_.get());
    refreshBar();
    layoutContent();
}

void NavigationController::pushViewController(const ViewControllerPtr& controller, bool animated)
{
    // Refuses null, a screen already in the stack and a child of another parent. A child of this
    // controller that is not in the stack passes.
    if (!controller || contains(stack_, controller) || (controller->parentViewController() && controller->parentViewController() != this)) {
        KVR_LOGW("{}: cannot push a screen that is already shown", className());
        return;
    }
    auto next = stack_;
    next.push_back(controller);
    show(next, animated);
}

ViewControllerPtr NavigationController::popViewController(bool animated)
{
    if (stack_.size() < 2)
        return nullptr;
    auto popped = stack_.back();
    auto next = stack_;
    next.pop_back();
    show(next, animated);
    return popped;
}

// For a stack A, B, C, popping to A returns B and C and shows A alone. Popping to the current top
// returns an empty list and changes nothing.
std::vector<ViewControllerPtr> NavigationController::popToViewController(const ViewController* controller, bool animated)
{
    const auto at = std::find_if(stack_.begin(), stack_.end(), [controller](const auto& c) { return c.get() == controller; });
    if (at == stack_.end())
        return {};
    // Copied before show replaces stack_, which would invalidate the iterator.
    std::vector<ViewControllerPtr> popped(at + 1, stack_.end());
    if (!popped.empty())
        show({stack_.begin(), at + 1}, animated);
    return popped;
}

std::vector<ViewControllerPtr> NavigationController::popToRootViewController(bool animated)
{
    // An empty stack is answered here, since front() on an empty vector is undefined.
    return stack_.empty() ? std::vector<ViewControllerPtr>{} : popToViewController(stack_.front().get(), animated);
}

// Nulls are dropped, then each screen is looked for among those before it: in A, B, A the third
// entry matches the first, and the whole call is refused. An empty list is accepted and leaves no
// top screen.
void NavigationController::setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated)
{
    std::erase(controllers, nullptr);
    for (size_t i = 0; i < controllers.size(); ++i) {
        if (std::find(controllers.begin(), controllers.begin() + static_cast<long>(i), controllers[i]) != controllers.begin() + static_cast<long>(i)) {
            KVR_LOGW("{}: a screen appears twice in the new stack", className());
            return;
        }
    }
    show(controllers, animated);
}

// Applies a new stack in a fixed order: parent notices, the stack itself, views and appearance,
// closing parent notices, then the bars. Callbacks run in between, so the order decides what they
// see: the will-move notices come while stack_ still holds the old screens, the did-move ones
// after the swap.
void NavigationController::show(const std::vector<ViewControllerPtr>& next, bool animated)
{
    // Holds the controller through the callbacks below, any of which might drop the last outside
    // reference. It throws if no shared pointer owns the controller.
    const auto keep = shared_from_this();
    const auto previous = stack_;
    const ViewControllerPtr oldTop = topViewController();
    const ViewControllerPtr newTop = next.empty() ? nullptr : next.back();
    std::vector<ViewControllerPtr> added;
    std::vector<ViewControllerPtr> removed;
    for (const auto& controller : next) {
        if (!contains(previous, controller))
            added.push_back(controller);
    }
    for (const auto& controller : previous) {
        if (!contains(next, controller))
            removed.push_back(controller);
    }
    for (const auto& controller : added) {
        // Only setViewControllers can bring a screen that has another parent this far, as a push
        // turns it away.
        if (controller->parentViewController() && controller->parentViewController() != this)
            controller->removeFromParentViewController();
        controller->willMoveToParentViewController(this);
        adoptChild(controller);
        watchItem(*controller);
    }
    for (const auto& controller : removed)
        controller->willMoveToParentViewController(nullptr);
    stack_ = next;

    // A change below the top leaves the tree and the appearance alone. Before the view is loaded
    // there is no tree to change, and loadView later inserts whichever screen is then on top.
    if (newTop != oldTop && isViewLoaded()) {
        // Screens get appearance calls only while this controller is itself appearing or visible;
        // otherwise just the views are swapped.
        const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
        // Locked once, so the same delegate gets both the will-show and the did-show call.
        const auto watcher = delegate.lock();
        if (onScreen && watcher && newTop)
            watcher->willShowViewController(*this, *newTop, animated);
        if (newTop)
            view()->insertSubviewBelow(newTop->view(), bar_.get());
        // The new view has its frame before its screen is told that it will appear.
        layoutContent();
        if (onScreen && oldTop)
            oldTop->beginAppearanceTransition(false, animated);
        if (onScreen && newTop)
            newTop->beginAppearanceTransition(true, animated);
        if (oldTop && oldTop->isViewLoaded() && oldTop->view()->superview() == view().get()) {
            // The slide needs both views in the tree, so the old one is removed after it. The last
            // argument tells the direction: going from A to A, B gives true because B is new, and
            // going back from A, B to A gives false.
            if (animated && onScreen && newTop && view()->window())
                transitions::slide(*view(), *newTop->view(), oldTop->view().get(), !contains(previous, newTop));
            oldTop->view()->removeFromSuperview();
        }
        if (onScreen && oldTop)
            oldTop->endAppearanceTransition();
        if (onScreen && newTop)
            newTop->endAppearanceTransition();
        if (onScreen && watcher && newTop)
            watcher->didShowViewController(*this, *newTop, animated);
    }
    for (const auto& controller : added)
        controller->didMoveToParentViewController(this);
    // Removed screens lose their parent only after their disappearance has ended.
    for (const auto& controller : removed)
        controller->removeFromParentViewController();
    // Needed even when the top stays the same, because the back title comes from the screen below
    // it, which may have been replaced.
    refreshBar();
    refreshTabBar();
}

namespace {
// One observer serves all navigation controllers. Being a local static, it is constructed on first
// use.
NavigationController::InteractivePopObserver& interactivePopObserver()
{
    static NavigationController::InteractivePopObserver observer;
    return observer;
}
} // namespace

void NavigationController::setInteractivePopObserver(InteractivePopObserver observer)
{
    interactivePopObserver() = std::move(observer);
}

// Puts the screen below under the top one and starts both appearance changes, which
// endInteractivePop later ends. stack_ stays as it is until the pop finishes. A new pop is also
// refused while the last one is still completing, for kPopCompletionDuration after the finger
// lifts.
bool NavigationController::beginInteractivePop()
{
    if (stack_.size() < 2 || transition_ || !isViewLoaded())
        return false;
    const auto keep = shared_from_this();
    const auto top = stack_.back();
    const auto below = stack_[stack_.size() - 2];
    transition_ = std::make_shared<NavigationTransition>(true);
    view()->insertSubviewBelow(below->view(), top->view().get());
    layoutContent();
    top->beginAppearanceTransition(false, true);
    below->beginAppearanceTransition(true, true);
    // Called once transition_ is set, so the observer can register its handlers on the transition.
    if (const auto& observer = interactivePopObserver())
        observer(*this);
    return true;
}

void NavigationController::updateInteractivePop(double percent)
{
    // Out-of-range progress is pinned, so 1.3 becomes 1 and -0.2 becomes 0. Once the interaction
    // has ended, updates are ignored.
    if (transition_ && transition_->isInteractive())
        transition_->update(std::clamp(percent, 0.0, 1.0));
}

void NavigationController::finishInteractivePop() { endInteractivePop(false); }

void NavigationController::cancelInteractivePop() { endInteractivePop(true); }

// Settles the pop when the finger lifts. A second finish or cancel does nothing, because
// endInteraction has already made the transition non-interactive.
void NavigationController::endInteractivePop(bool cancelled)
{
    if (!transition_ || !transition_->isInteractive())
        return;
    const auto keep = shared_from_this();
    const auto transition = transition_;
    // The interaction-end handlers run here, while the stack still holds the top screen.
    transition->endInteraction(cancelled);
    const auto top = stack_.back();
    const auto below = stack_[stack_.size() - 2];
    if (cancelled) {
        // Both appearance changes are turned round before they are ended, so the top screen ends
        // as appeared and the one below as disappeared.
        below->beginAppearanceTransition(false, true);
        top->beginAppearanceTransition(true, true);
        below->view()->removeFromSuperview();
        below->endAppearanceTransition();
        top->endAppearanceTransition();
    } else {
        top->willMoveToParentViewController(nullptr);
        // The local pointer keeps the popped screen alive for the calls that follow.
        stack_.pop_back();
        top->view()->removeFromSuperview();
        top->endAppearanceTransition();
        below->endAppearanceTransition();
        top->removeFromParentViewController();
        refreshBar();
        refreshTabBar();
    }
    std::weak_ptr<ViewController> weak = weak_from_this();
    // The task owns the transition, so its completions run even if the controller has gone by
    // then. The controller clears transition_ only if it still holds this same transition.
    gcd::after(kPopCompletionDuration, [weak, transition] {
        transition->complete();
        if (auto self = std::static_pointer_cast<NavigationController>(weak.lock()); self && self->transition_ == transition)
            self->transition_.reset();
    });
}

ViewController* NavigationController::visibleViewController() const
{
    if (auto* presented = presentedViewController())
        return presented;
    return topViewController().get();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    barHidden_ = hidden;
    // The layout must follow, because hiding the bar moves the top screen's upper edge to 0.
    bar_->setHidden(hidden);
    layoutContent();
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const
{
    const auto top = topViewController();
    return top ? top->preferredStatusBarStyle() : StatusBarStyle::Default;
}

std::vector<ViewController*> NavigationController::appearanceChildren() const
{
    if (auto top = topViewController())
        return {top.get()};
    return {};
}

// Both captures are weak, so the item's handler keeps neither the stack nor the screen alive. The
// handler stays on a popped screen's item, where the test for the top screen stops it from
// touching the bar.
void NavigationController::watchItem(ViewController& controller)
{
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    std::weak_ptr<ViewController> weakShown = controller.weak_from_this();
    controller.navigationItem().setChangeHandler([weakSelf, weakShown] {
        auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock());
        if (self && self->topViewController() == weakShown.lock())
            self->refreshBar();
    });
}

// With Home below Detail, the back button takes the title of Home's back item, even an empty one,
// then Home's own title, then the fixed word for "back". At the root no title is passed, so no
// back button shows.
void NavigationController::refreshBar()
{
    const auto top = topViewController();
    std::optional<std::string> backTitle;
    if (stack_.size() > 1) {
        const auto& below = stack_[stack_.size() - 2];
        const auto& backItem = below->navigationItem().backBarButtonItem();
        if (backItem)
            backTitle = backItem->title();
        else if (!below->navigationItem().title().empty())
            backTitle = below->navigationItem().title();
        else
            backTitle = "返回";
    }
    std::weak_ptr<ViewController> weak = weak_from_this();
    bar_->show(top ? top->navigationItemPtr() : nullptr, backTitle, [weak] {
        if (auto self = std::static_pointer_cast<NavigationController>(weak.lock()))
            self->popViewController(true);
    });
}

void NavigationController::refreshTabBar()
{
    if (auto* tabs = tabBarController(); tabs && tabs->isViewLoaded())
        tabs->view()->setNeedsLayout();
}

// Places the bar whenever the view is loaded, but the top screen only once its view sits directly
// in this one.
void NavigationController::layoutContent()
{
    if (!isViewLoaded())
        return;
    const Rect bounds = view()->bounds();
    const double barBottom = Screen::statusBarHeight + Screen::navigationBarHeight;
    bar_->setFrame({0, Screen::statusBarHeight, bounds.width(), Screen::navigationBarHeight});
    const auto top = topViewController();
    if (!top || !top->isViewLoaded() || top->view()->superview() != view().get())
        return;
    // Content starts at 0 when the bar is hidden, or when the bar is translucent and the screen
    // extends its top edge. Otherwise it starts below the status bar and the navigation bar.
    const bool underBar = barHidden_ || (bar_->isTranslucent() && (top->edgesForExtendedLayout & RectEdge::Top));
    const double topEdge = underBar ? 0 : barBottom;
    const double tabBarLength = top->bottomLayoutGuideLength();
    const bool underTabBar = (top->edgesForExtendedLayout & RectEdge::Bottom) != 0;
    const double bottomEdge = underTabBar ? 0 : tabBarLength;
    // With a height of 600, a top edge of 64 and a bottom edge of 50, the screen gets 486. The
    // lower limit keeps bounds smaller than the bars from giving a negative height.
    top->view()->setFrame({0, topEdge, bounds.width(), std::max(0.0, bounds.height() - topEdge - bottomEdge)});
    // A screen whose content reaches under the bars gets its scroll view's insets set for it: its
    // root view's, its first subview's, or that subview's page when it is a web view.
    if (top->automaticallyAdjustsScrollViewInsets) {
        ScrollView* scroll = dynamic_cast<ScrollView*>(top->view().get());
        if (!scroll && !top->view()->subviews().empty()) {
            View* first = top->view()->subviews().front().get();
            scroll = dynamic_cast<ScrollView*>(first);
            if (auto* web = dynamic_cast<WebView*>(first); !scroll && web)
                scroll = web->scrollView().get();
        }
        // An inset is set only where a bar covers the content. Where the frame already stops at
        // the bar the inset is 0, or the space would be counted twice.
        if (scroll)
            scroll->setBarInsets({underBar && !barHidden_ ? barBottom : 0, 0, underTabBar ? tabBarLength : 0, 0});
    }
}

} // namespace ui
