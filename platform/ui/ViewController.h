#pragma once
// A screen. Its root view is made on first use (loadView, then viewDidLoad) and fills the main
// screen. The controller hears of its appearance (viewWillAppear, viewDidAppear, viewWillDisappear,
// viewDidDisappear, in that order around each transition) and of each layout pass of its root view.
// Screens contain child screens, present screens modally (a full-screen presentation takes the
// presenting screen off screen, so it disappears and later reappears), and know the navigation and
// tab-bar controllers they sit in. Controllers are always held by std::shared_ptr.
#include "ui/NavigationItem.h"
#include "ui/Orientation.h"
#include "ui/TabBarItem.h"
#include "ui/View.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class NavigationController;
class TabBarController;

enum class StatusBarStyle { Default, LightContent };
enum class StatusBarAnimation { None, Fade, Slide };
enum class ModalPresentationStyle { FullScreen, OverFullScreen, OverCurrentContext, Custom };
enum class ModalTransitionStyle { CoverVertical, CrossDissolve, FlipHorizontal };
/// Motions of the device that reach the screen on top.
enum class MotionType { Shake };

/// Which edges of a screen's view reach under the bars.
struct RectEdge {
    static constexpr unsigned None = 0;
    static constexpr unsigned Top = 1;
    static constexpr unsigned Left = 2;
    static constexpr unsigned Bottom = 4;
    static constexpr unsigned Right = 8;
    static constexpr unsigned All = 15;
};

class ViewController : public std::enable_shared_from_this<ViewController>, public Responder {
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    using Completion = std::function<void()>;

    ViewController();
    ~ViewController() override;

    /// The root view's superview, else the parent controller.
    Responder* nextResponder() const override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The root view.
    const ViewPtr& view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(ViewPtr view);
    /// Makes the root view: a full-screen plain view unless overridden.
    virtual void loadView();
    virtual void viewDidLoad() {}

    // Appearance and layout.
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    /// The screen is about to take `size` (the device turned); the default tells the children.
    virtual void viewWillTransitionToSize(Size size, TransitionCoordinator& coordinator);
    /// The device began a motion while this screen was on top.
    virtual void motionBegan(MotionType) {}
    Appearance appearance() const { return appearance_; }
    bool isVisible() const { return appearance_ == Appearance::Appeared; }
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // Titles and bar items.
    const std::string& title() const { return title_; }
    /// Sets the title, the navigation item's title and the tab-bar item's title.
    void setTitle(std::string title);
    NavigationItem& navigationItem() { return *navigationItem_; }
    const std::shared_ptr<NavigationItem>& navigationItemPtr() const { return navigationItem_; }
    TabBarItem& tabBarItem() { return *tabBarItem_; }
    void setTabBarItem(std::shared_ptr<TabBarItem> item);
    const std::shared_ptr<TabBarItem>& tabBarItemPtr() const { return tabBarItem_; }

    // Containment.
    ViewController* parentViewController() const { return parent_; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController*) {}
    virtual void didMoveToParentViewController(ViewController*) {}
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;

    // Modal presentation.
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated, Completion completion = nullptr);
    void dismissViewController(bool animated, Completion completion = nullptr);
    /// The screen this one (or its container) presents, if any.
    ViewController* presentedViewController() const;
    /// The screen that presented this one (or its container), if any.
    ViewController* presentingViewController() const;
    ModalPresentationStyle modalPresentationStyle = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle modalTransitionStyle = ModalTransitionStyle::CoverVertical;

    // Bars and layout guides.
    bool hidesBottomBarWhenPushed = false;
    unsigned edgesForExtendedLayout = RectEdge::All;
    bool automaticallyAdjustsScrollViewInsets = true;
    /// The height covered at the top by the status bar and a visible navigation bar; for a screen
    /// inside a container screen of its own (a pager's page), the part of its view they cover.
    double topLayoutGuideLength() const;
    /// The height covered at the bottom by a visible tab bar.
    double bottomLayoutGuideLength() const;
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual StatusBarAnimation preferredStatusBarUpdateAnimation() const { return StatusBarAnimation::Fade; }
    /// The status bar takes this screen's prefersStatusBarHidden (inside an animation block it
    /// fades with the animation).
    void setNeedsStatusBarAppearanceUpdate();

    /// The class name without namespaces.
    std::string className() const;

    /// A value other code keeps on this screen under `key` (empty until set); it goes with it.
    std::shared_ptr<void>& associatedObject(const void* key) { return associated_[key]; }

    /// Hears every screen's will-appear (true) and will-disappear (false), right after the screen's
    /// own; the app installs one to track pages. Nothing removes it but another call.
    using AppearanceObserver = std::function<void(ViewController&, bool appearing)>;
    static void setAppearanceObserver(AppearanceObserver observer);
    static bool hasAppearanceObserver();

protected:
    /// The children that receive this screen's appearance callbacks with it.
    virtual std::vector<ViewController*> appearanceChildren() const;
    /// Places a child's view inside this container's view; containers override.
    virtual void placeChildView(ViewController&) {}
    /// Adds a child without loading its view or telling it (containers manage that themselves).
    void adoptChild(const std::shared_ptr<ViewController>& child);
    void forgetChild(const ViewController* child);

private:
    friend class Window;
    void setAppearance(Appearance state, bool animated);
    ViewController* presentationHost() const;
    ViewController* rootAncestor() const;
    void dismissPresented(bool animated, Completion completion);
    /// Runs `completion` once a move of `duration` seconds has ended (at once without one).
    static void completeAfter(double duration, Completion completion);

    ViewPtr view_;
    std::map<const void*, std::shared_ptr<void>> associated_;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

} // namespace ui
