/*
 * Keeps the state of the one application object: its life cycle, windows, orientation, opened URLs
 * and local notifications. Life cycle calls move state_ between active, inactive and background,
 * skip changes that do not apply, and tell the delegate before posting the matching notification.
 * The windows are a list sorted by level, which a turn of the device walks to resize them. The two
 * free functions at the end search down from the key window for the controller on top.
 */
#include "ui/Application.h"

#include "foundation/NotificationCenter.h"

#include "ui/BarButtonItem.h"
#include "ui/Keyboard.h"
#include "ui/MenuController.h"
#include "ui/NavigationController.h"
#include "ui/Pasteboard.h"
#include "ui/Screen.h"
#include "ui/StatusHUD.h"
#include "ui/TabBarController.h"
#include "ui/Window.h"

#include "foundation/Log.h"
#include "foundation/LoggableUrl.h"
#include "foundation/NotificationCenter.h"

#include <algorithm>

namespace ui {
namespace {

// Returned by reference so that resetShared() can replace the object; references taken from
// shared() before that are then dangling.
std::unique_ptr<Application>& instance()
{
    static auto application = std::make_unique<Application>();
    return application;
}

std::string schemeOf(const std::string& url)
{
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

} // namespace

Application& Application::shared() { return *instance(); }

void Application::resetShared()
{
    instance() = std::make_unique<Application>();
    Keyboard::reset();
    MenuController::reset();
    Pasteboard::reset();
    StatusHUD::reset();
    BarButtonItem::setBackButtonTitlePositionAdjustment({});
}

void Application::setStatusBarOrientation(InterfaceOrientation orientation)
{
    if (orientation == orientation_)
        return;
    // Only a change between portrait and landscape swaps the screen's sides, say 320 by 568 to 568
    // by 320. A turn from one landscape to the other keeps the size but still posts the
    // notification.
    const bool turned = isLandscape(orientation) != isLandscape(orientation_);
    orientation_ = orientation;
    if (turned) {
        auto& screen = Screen::main();
        const Size size = screen.bounds().size;
        screen.set({size.height, size.width}, screen.scale());
        TransitionCoordinator coordinator;
        // Iterates over a copy, because a controller reacting to the new size may show or hide
        // windows and so change windows_.
        for (const auto& window : std::vector(windows_)) {
            window->setFrame(screen.bounds());
            if (const auto& root = window->rootViewController())
                root->viewWillTransitionToSize(screen.bounds().size, coordinator);
        }
        // Runs once, after every window has its new frame and the root controllers have been told
        // of the size.
        coordinator.run();
    }
    ns::NotificationCenter::defaultCenter().post(kDidChangeStatusBarOrientationNotification);
}

void Application::showWindow(const std::shared_ptr<Window>& window)
{
    if (!window)
        return;
    // Removing it first keeps a window from being listed twice and moves one shown again behind
    // its equals in the list. With levels 0, 0, 1, a new window of level 0 is inserted at position
    // 2.
    std::erase(windows_, window);
    // Front to back order follows the window level, then the order of showing.
    const auto at = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->windowLevel() > window->windowLevel(); });
    windows_.insert(at, window);
}

// The pointer is only compared, never followed, so it does no harm if the erase releases the last
// reference to the window.
void Application::hideWindow(const Window* window)
{
    std::erase_if(windows_, [window](const auto& w) { return w.get() == window; });
    if (keyWindow_.lock().get() == window)
        keyWindow_.reset();
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }

// The delegate's answer is returned but does not stop the launch: the application becomes active
// either way. Without a delegate the launch counts as successful.
bool Application::launch(const nlohmann::json& options)
{
    state_ = State::Inactive;
    const bool launched = delegate_ ? delegate_->didFinishLaunching(options) : true;
    becomeActive();
    return launched;
}

void Application::resignActive()
{
    if (state_ != State::Active)
        return;
    // The state changes before anyone is told, so a delegate or observer that asks sees the new
    // one.
    state_ = State::Inactive;
    if (delegate_)
        delegate_->willResignActive();
    ns::NotificationCenter::defaultCenter().post(kWillResignActiveNotification);
}

void Application::enterBackground()
{
    // An active application passes through inactive first, so the resign events come before the
    // background ones.
    resignActive();
    if (state_ == State::Background)
        return;
    state_ = State::Background;
    if (delegate_)
        delegate_->didEnterBackground();
    ns::NotificationCenter::defaultCenter().post(kDidEnterBackgroundNotification);
}

void Application::enterForeground()
{
    if (state_ != State::Background)
        return;
    state_ = State::Inactive;
    if (delegate_)
        delegate_->willEnterForeground();
    ns::NotificationCenter::defaultCenter().post(kWillEnterForegroundNotification);
}

void Application::becomeActive()
{
    if (state_ == State::Active)
        return;
    // Does something only when coming from the background, where the foreground events must come
    // before the active ones; from inactive it returns at once.
    enterForeground();
    state_ = State::Active;
    if (delegate_)
        delegate_->didBecomeActive();
    ns::NotificationCenter::defaultCenter().post(kDidBecomeActiveNotification);
}

void Application::terminate()
{
    if (delegate_)
        delegate_->willTerminate();
    ns::NotificationCenter::defaultCenter().post(kWillTerminateNotification);
}

bool Application::handleOpenURL(const std::string& url, const std::string& sourceApplication)
{
    return delegate_ && delegate_->openURL(url, sourceApplication);
}

void Application::receiveLocalNotification(const LocalNotification& notification)
{
    if (delegate_)
        delegate_->didReceiveLocalNotification(notification);
}

bool Application::openURL(const std::string& url)
{
    // Records every request, including those no scheme in schemes_ matches.
    openedURLs_.push_back(url);
    const bool taken = canOpenURL(url);
    KVR_LOGI("open URL {} ({})", ns::loggableUrl(url), taken ? "handed over" : "no app takes it");
    return taken;
}

// The scheme is compared in lower case, so an entry of schemes_ with capitals would never match.
bool Application::canOpenURL(const std::string& url) const { return schemes_.contains(schemeOf(url)); }

void Application::scheduleLocalNotification(LocalNotification notification) { scheduled_.push_back(std::move(notification)); }

void Application::presentLocalNotificationNow(const LocalNotification& notification) { presented_.push_back(notification); }

// Removes every scheduled notification whose userInfo is equal as a whole; a partial match is not
// enough. Those already presented stay.
void Application::cancelLocalNotification(const nlohmann::json& userInfo)
{
    std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.userInfo == userInfo; });
}

// Follows a presented controller first, then a navigation stack's top, then the selected tab, and
// repeats from there. Tabs holding a navigation stack whose top screen presents a sheet lead to
// the sheet. An empty container is returned itself. The result is a plain pointer that keeps
// nothing alive.
ViewController* findBestViewController(ViewController* controller)
{
    if (!controller)
        return nullptr;
    // Only the screen itself presents here; a presentation by its container is the container's.
    if (auto* presented = controller->presentedViewController(); presented && presented->presentingViewController() == controller)
        return findBestViewController(presented);
    if (auto* navigation = dynamic_cast<NavigationController*>(controller)) {
        auto top = navigation->topViewController();
        return top ? findBestViewController(top.get()) : controller;
    }
    if (auto* tabs = dynamic_cast<TabBarController*>(controller)) {
        auto* selected = tabs->selectedViewController();
        return selected ? findBestViewController(selected) : controller;
    }
    return controller;
}

// Null without a key window, and also when that window has no root controller, since the search
// accepts null.
ViewController* currentViewController()
{
    const auto window = Application::shared().keyWindow();
    return window ? findBestViewController(window->rootViewController().get()) : nullptr;
}

void Application::receiveMemoryWarning() { ns::NotificationCenter::defaultCenter().post(kDidReceiveMemoryWarningNotification); }

} // namespace ui
