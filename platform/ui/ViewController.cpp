/*
 * Runs the life of a screen: it loads the root view on demand, steps the screen through its
 * appearance states, keeps the tree of parent and child screens and stacks modal ones. Appearance
 * changes go through setAppearance, which calls the screen's own hook and then takes the children
 * along. Ownership runs downwards, from parent to child and from presenter to presented, while the
 * links back up are raw or weak. Modal links sit on the topmost ancestor, so presenting from a
 * nested child acts for its whole container. A begin must come before its end, since an end alone
 * changes nothing.
 */
#include "ui/ViewController.h"

#include "ui/TypeName.h"
#include "ui/Application.h"
#include "ui/Motion.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/ScreenTransitions.h"
#include "ui/TabBarController.h"
#include "ui/Window.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"

#include <algorithm>

namespace ui {

ViewController::ViewController()
    : navigationItem_(std::make_shared<NavigationItem>()), tabBarItem_(std::make_shared<TabBarItem>())
{
}

ViewController::~ViewController()
{
    // The view and the children are shared and may outlive this screen, so their raw pointers back
    // to it are cleared here.
    if (view_)
        view_->owningController_ = nullptr;
    for (const auto& child : children_)
        child->parent_ = nullptr;
}

Responder* ViewController::nextResponder() const
{
    if (view_ && view_->superview())
        return view_->superview();
    return parent_;
}

const ViewPtr& ViewController::view()
{
    // An override of loadView may leave the view unset, in which case a plain one is supplied.
    // viewDidLoad comes last, when view_ is set, so calling view() inside it returns at once
    // instead of loading again.
    if (!view_) {
        loadView();
        if (!view_)
            setView(std::make_shared<View>(Screen::main().bounds()));
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(ViewPtr view)
{
    // The old view may live on elsewhere, so it must stop naming this screen as its controller.
    if (view_)
        view_->owningController_ = nullptr;
    view_ = std::move(view);
    if (view_)
        view_->owningController_ = this;
}

void ViewController::loadView() { setView(std::make_shared<View>(Screen::main().bounds())); }

// Appearance -----------------------------------------------------------------------------------

void ViewController::viewWillTransitionToSize(Size size, TransitionCoordinator& coordinator)
{
    // Iterates over a copy, because an override may add or remove children, which would invalidate
    // iterators into children_.
    for (const auto& child : std::vector(children_))
        child->viewWillTransitionToSize(size, coordinator);
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // Repeated requests in the same direction are dropped, so the hooks don't run twice. A
    // reversal midway is accepted: Appearing goes straight to Disappearing, and the next end then
    // gives Disappeared without viewDidAppear having run.
    if (appearing && (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared))
        return;
    if (!appearing && (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared))
        return;
    setAppearance(appearing ? Appearance::Appearing : Appearance::Disappearing, animated);
}

void ViewController::endAppearanceTransition()
{
    // Finishes whichever transition is under way, with the animated flag stored when it began. In
    // a settled state it does nothing, which lets containers pass it on to children that never
    // began.
    if (appearance_ == Appearance::Appearing)
        setAppearance(Appearance::Appeared, appearanceAnimated_);
    else if (appearance_ == Appearance::Disappearing)
        setAppearance(Appearance::Disappeared, appearanceAnimated_);
}

namespace {
ViewController::AppearanceObserver& appearanceObserver()
{
    static ViewController::AppearanceObserver observer;
    return observer;
}
} // namespace

void ViewController::setAppearanceObserver(AppearanceObserver observer)
{
    appearanceObserver() = std::move(observer);
}

bool ViewController::hasAppearanceObserver()
{
    return static_cast<bool>(appearanceObserver());
}

void ViewController::setAppearance(Appearance state, bool animated)
{
    // Hooks and the observer may drop the last outside reference to this screen, so it holds
    // itself until the switch is done.
    const auto keep = shared_from_this();
    // Stored before any hook runs, so a hook that asks for the state, or begins the opposite
    // transition, works from the new one.
    appearance_ = state;
    appearanceAnimated_ = animated;
    switch (state) {
    case Appearance::Appearing:
        // Loads the view first, so viewDidLoad always precedes the first viewWillAppear and the
        // check on the children's views has a root to test against.
        view();
        viewWillAppear(animated);
        if (const auto& observer = appearanceObserver())
            observer(*this, true);
        for (auto* child : appearanceChildren())
            child->beginAppearanceTransition(true, animated);
        break;
    case Appearance::Appeared:
        viewDidAppear(animated);
        for (auto* child : appearanceChildren())
            child->endAppearanceTransition();
        break;
    case Appearance::Disappearing:
        viewWillDisappear(animated);
        if (const auto& observer = appearanceObserver())
            observer(*this, false);
        for (auto* child : appearanceChildren())
            child->beginAppearanceTransition(false, animated);
        break;
    case Appearance::Disappeared:
        viewDidDisappear(animated);
        for (auto* child : appearanceChildren())
            child->endAppearanceTransition();
        break;
    }
}

std::vector<ViewController*> ViewController::appearanceChildren() const
{
    std::vector<ViewController*> shown;
    for (const auto& child : children_) {
        // Reads view_ directly rather than through view(), so asking the question loads nothing. A
        // child whose view is not placed under this one gets no callbacks.
        if (view_ && child->isViewLoaded() && child->view_->isDescendantOf(view_.get()))
            shown.push_back(child.get());
    }
    return shown;
}

// Titles ---------------------------------------------------------------------------------------

void ViewController::setTitle(std::string title)
{
    title_ = std::move(title);
    navigationItem_->setTitle(title_);
    tabBarItem_->setTitle(title_);
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item)
{
    // A null item becomes a fresh one, since tabBarItem() dereferences the pointer unchecked. Only
    // the nearest enclosing tab-bar controller is told.
    tabBarItem_ = item ? std::move(item) : std::make_shared<TabBarItem>();
    for (ViewController* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (auto* tabs = dynamic_cast<TabBarController*>(ancestor)) {
            tabs->tabItemsChanged();
            break;
        }
    }
}

// Containment ----------------------------------------------------------------------------------

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child)
{
    if (!child || child.get() == this)
        return;
    // Refuses a child that already contains this screen. Such a loop would make the walks up
    // parent_, as in rootAncestor, run forever, and the screens would own each other.
    for (const ViewController* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == child.get()) {
            KVR_LOGE("{}: a screen cannot contain its own ancestor", className());
            return;
        }
    }
    if (child->parent_ == this)
        return;
    // A screen has one parent at a time, so it leaves the old one first and hears
    // didMoveToParentViewController(nullptr) before it hears of the new parent.
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    adoptChild(child);
}

void ViewController::adoptChild(const std::shared_ptr<ViewController>& child)
{
    children_.push_back(child);
    child->parent_ = this;
}

void ViewController::forgetChild(const ViewController* child)
{
    // Drops only the parent's reference, possibly the last one; clearing the child's parent_ is
    // left to the caller.
    std::erase_if(children_, [child](const auto& c) { return c.get() == child; });
}

void ViewController::removeFromParentViewController()
{
    if (!parent_)
        return;
    // The parent may hold the only reference, and forgetChild releases it, so this one keeps the
    // screen alive for the callback below.
    const auto keep = shared_from_this();
    ViewController* parent = parent_;
    parent_ = nullptr;
    parent->forgetChild(this);
    didMoveToParentViewController(nullptr);
}

NavigationController* ViewController::navigationController() const
{
    // Starts at the parent, so a navigation controller gets the one around it and never itself.
    for (ViewController* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (auto* navigation = dynamic_cast<NavigationController*>(ancestor))
            return navigation;
    }
    return nullptr;
}

TabBarController* ViewController::tabBarController() const
{
    for (ViewController* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (auto* tabs = dynamic_cast<TabBarController*>(ancestor))
            return tabs;
    }
    return nullptr;
}

// Presentation ---------------------------------------------------------------------------------

ViewController* ViewController::rootAncestor() const
{
    const ViewController* top = this;
    while (top->parent_)
        top = top->parent_;
    return const_cast<ViewController*>(top);
}

ViewController* ViewController::presentedViewController() const
{
    // Checks this screen and then each ancestor, as the presentation is recorded on the topmost
    // one.
    for (const ViewController* at = this; at; at = at->parent_) {
        if (at->presented_)
            return at->presented_.get();
    }
    return nullptr;
}

ViewController* ViewController::presentingViewController() const { return rootAncestor()->presenting_.lock().get(); }

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated, Completion completion)
{
    ViewController* host = rootAncestor();
    // Only a free-standing screen can be presented: not the host, not a child of another screen,
    // not one whose presenter is still alive.
    if (!controller || controller.get() == host || controller->parent_ || !controller->presenting_.expired()) {
        KVR_LOGW("{}: cannot present a screen that is already shown", className());
        return;
    }
    // A host presents one screen at a time, so stacking is done from the top. If A shows B, then B
    // can present C, but A cannot.
    if (host->presented_) {
        KVR_LOGW("{} is already presenting {}; ignoring {}", host->className(), host->presented_->className(), controller->className());
        return;
    }
    const auto keepHost = host->shared_from_this();
    // The host owns the presented screen, and the link back is weak so that the two don't keep
    // each other alive.
    host->presented_ = controller;
    controller->presenting_ = host->weak_from_this();
    Window* window = host->isViewLoaded() ? host->view_->window() : nullptr;
    const bool onScreen = window && (host->appearance_ == Appearance::Appeared || host->appearance_ == Appearance::Appearing);
    const bool coversHost = controller->modalPresentationStyle == ModalPresentationStyle::FullScreen;
    if (window) {
        controller->view()->setFrame(window->bounds());
        window->addSubview(controller->view());
    }
    const bool moves = animated && onScreen;
    if (moves)
        transitions::appear(*controller->view(), controller->modalTransitionStyle == ModalTransitionStyle::CrossDissolve);
    // For a full-screen presentation the hooks interleave: the host will disappear, the new screen
    // will appear, the host did disappear, the new screen did appear. Other styles leave the host
    // in its state. All of this happens at once, and only the completion waits for the motion.
    if (onScreen) {
        if (coversHost)
            host->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
        if (coversHost)
            host->endAppearanceTransition();
        controller->endAppearanceTransition();
    }
    completeAfter(moves ? transitions::kRiseDuration : 0, std::move(completion));
}

void ViewController::completeAfter(double duration, Completion completion)
{
    if (!completion)
        return;
    if (duration <= 0) {
        completion();
        return;
    }
    gcd::after(motion::lasting(duration), std::move(completion));
}

void ViewController::dismissViewController(bool animated, Completion completion)
{
    // Works from either side. With A showing B and B showing C, a call on C or B removes C, while
    // a call on A removes both. The locked pointer keeps the presenter alive during the call.
    ViewController* root = rootAncestor();
    if (root->presented_) {
        root->dismissPresented(animated, std::move(completion));
    } else if (auto presenter = root->presenting_.lock()) {
        presenter->dismissPresented(animated, std::move(completion));
    }
}

void ViewController::dismissPresented(bool animated, Completion completion)
{
    if (!presented_)
        return;
    const auto keepHost = shared_from_this();
    // Everything presented above the dismissed screen goes with it; the topmost first.
    std::vector<std::shared_ptr<ViewController>> chain;
    // Inserting at the front reverses the walk: B then C becomes C, B, so front() is the screen on
    // top. The list also owns the screens once their links are cut below.
    for (auto at = presented_; at; at = at->presented_)
        chain.insert(chain.begin(), at);
    const bool uncoversHost = presented_->modalPresentationStyle == ModalPresentationStyle::FullScreen;
    // The host comes back only if it had really gone off screen; under a style that did not cover
    // it, it never disappeared and must not appear again.
    const bool hostReturns = uncoversHost && isViewLoaded() && view_->window() && appearance_ == Appearance::Disappeared;
    std::vector<ViewController*> leaving;
    for (const auto& shown : chain) {
        // A screen already covered by a full-screen one above has had its disappearance and is
        // skipped. The raw pointers stay valid because chain holds the owners.
        if (shown->appearance_ != Appearance::Disappeared) {
            shown->beginAppearanceTransition(false, animated);
            leaving.push_back(shown.get());
        }
    }
    if (hostReturns)
        beginAppearanceTransition(true, animated);
    // What shows of the chain, its top, is drawn falling away.
    Window* window = chain.front()->isViewLoaded() ? chain.front()->view_->window() : nullptr;
    // Has to precede the removal below, while the top view is still in its window.
    const bool moves = animated && window && !leaving.empty();
    if (moves)
        transitions::disappear(*window, *chain.front()->view_, chain.front()->modalTransitionStyle == ModalTransitionStyle::CrossDissolve);
    for (const auto& shown : chain) {
        if (shown->isViewLoaded())
            shown->view_->removeFromSuperview();
        shown->presented_.reset();
        shown->presenting_.reset();
    }
    presented_.reset();
    // The closing hooks run after the views are removed and the links cleared, so a hook finds the
    // host free to present again.
    for (auto* shown : leaving)
        shown->endAppearanceTransition();
    if (hostReturns)
        endAppearanceTransition();
    completeAfter(moves ? transitions::kRiseDuration : 0, std::move(completion));
}

// Layout guides --------------------------------------------------------------------------------

void ViewController::setNeedsStatusBarAppearanceUpdate() { Application::shared().setStatusBarHidden(prefersStatusBarHidden()); }

double ViewController::topLayoutGuideLength() const
{
    // A screen inside a container screen of its own (a pager's page) meets the bars where its view
    // lies below the container's guide.
    if (parent_ && !dynamic_cast<const NavigationController*>(parent_) && !dynamic_cast<const TabBarController*>(parent_) &&
        isViewLoaded() && parent_->isViewLoaded()) {
        // Takes off how far down the view starts in its parent. With a parent guide of 64, a view
        // starting at 20 is covered for 44, and one starting at 100 gives 0 rather than a negative
        // length.
        const double top = view_->convertPoint({0, 0}, parent_->view_.get()).y;
        return std::max(0.0, parent_->topLayoutGuideLength() - top);
    }
    double length = Screen::statusBarHeight;
    if (auto* navigation = navigationController(); navigation && !navigation->isNavigationBarHidden())
        length += Screen::navigationBarHeight;
    return length;
}

double ViewController::bottomLayoutGuideLength() const
{
    auto* tabs = tabBarController();
    return tabs && tabs->isTabBarVisible() ? Screen::tabBarHeight : 0;
}

// typeid on the object yields its dynamic type, so a subclass reports its own name without
// overriding this.
std::string ViewController::className() const { return shortTypeName(typeid(*this)); }

} // namespace ui
