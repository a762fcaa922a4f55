#pragma once
// The running application: its windows and key window, its delegate and state, the URLs it asked
// the system to open (recorded, never followed), the icon badge number and the local
// notifications it scheduled, the system sounds it played. The driver and the shell move it through its states.
#include "ui/ApplicationDelegate.h"
#include "ui/LocalNotification.h"
#include "ui/Orientation.h"
#include "ui/ViewController.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ui {

class Window;

/// A quick action on the application's home-screen icon.
struct ShortcutItem {
    std::string type;
    std::string localizedTitle;
    std::optional<std::string> localizedSubtitle;
    int iconType = 0;
    nlohmann::json userInfo = nlohmann::json::object();
};

class Application {
public:
    enum class State { Active, Inactive, Background };

    static Application& shared();
    /// A fresh application: no windows, no delegate, nothing recorded (tests).
    static void resetShared();

    // Windows.
    const std::vector<std::shared_ptr<Window>>& windows() const { return windows_; }
    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    void showWindow(const std::shared_ptr<Window>& window);
    void hideWindow(const Window* window);
    void setKeyWindow(const std::shared_ptr<Window>& window);

    // Touches: while ignoring, the driver delivers no tap anywhere. Calls nest; each begin needs an end.
    void beginIgnoringInteractionEvents() { ++ignoringInteraction_; }
    void endIgnoringInteractionEvents() { ignoringInteraction_ = std::max(0, ignoringInteraction_ - 1); }
    bool isIgnoringInteractionEvents() const { return ignoringInteraction_ > 0; }

    // Delegate and state.
    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
    /// Safe from any thread (the video render thread asks).
    State applicationState() const { return state_.load(); }
    /// Launches: the delegate's didFinishLaunching, then didBecomeActive.
    bool launch(const nlohmann::json& options = nlohmann::json::object());
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();
    /// Another app opens us with `url`; the delegate answers.
    bool handleOpenURL(const std::string& url, const std::string& sourceApplication = {});
    /// The user opened a local notification.
    void receiveLocalNotification(const LocalNotification& notification);

    // Other apps.
    /// The system's settings page of this app.
    static constexpr const char* OpenSettingsURLString = "app-settings:";
    /// Records the URL; true when a known app takes its scheme (see setOpenableSchemes).
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    /// The schemes that some installed app takes (default: http, https, tel, sms, mailto and the
    /// system's settings).
    void setOpenableSchemes(std::set<std::string> schemes) { schemes_ = std::move(schemes); }

    // Quick actions, network activity indicator.
    const std::vector<ShortcutItem>& shortcutItems() const { return shortcutItems_; }
    void setShortcutItems(std::vector<ShortcutItem> items) { shortcutItems_ = std::move(items); }
    /// While disabled the screen never dims or locks for lack of touches.
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }
    bool isNetworkActivityIndicatorVisible() const { return networkActivityIndicatorVisible_; }
    void setNetworkActivityIndicatorVisible(bool visible) { networkActivityIndicatorVisible_ = visible; }

    // Badge, status bar, local notifications.
    long applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(long number) { badge_ = std::max(0L, number); }
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style) { statusBarStyle_ = style; }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
    InterfaceOrientation statusBarOrientation() const { return orientation_; }
    /// Turns the device: between portrait and landscape the screen's sides swap, the windows take
    /// the new bounds and their root screens hear viewWillTransitionToSize; then the orientation
    /// notice is posted. The same orientation again does nothing.
    void setStatusBarOrientation(InterfaceOrientation orientation);
    void scheduleLocalNotification(LocalNotification notification);
    void presentLocalNotificationNow(const LocalNotification& notification);
    const std::vector<LocalNotification>& scheduledLocalNotifications() const { return scheduled_; }
    const std::vector<LocalNotification>& presentedLocalNotifications() const { return presented_; }
    /// Cancels the scheduled notifications whose user info equals `userInfo`.
    void cancelLocalNotification(const nlohmann::json& userInfo);
    void cancelAllLocalNotifications() { scheduled_.clear(); }

    // Lifecycle notices, posted (no object) after the delegate heard the change, for the parts of
    // the app that are no delegate. A memory warning asks screens to release what they can load again.
    static constexpr const char* kDidReceiveMemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";
    static constexpr const char* kDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
    static constexpr const char* kWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
    static constexpr const char* kWillTerminateNotification = "UIApplicationWillTerminateNotification";
    static constexpr const char* kDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
    static constexpr const char* kWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
    void receiveMemoryWarning();

    // System sounds (recorded; the headless device has no speaker or motor).
    static constexpr unsigned kVibrateSoundId = 4095;
    void playSystemSound(unsigned soundId) { systemSounds_.push_back(soundId); }
    const std::vector<unsigned>& playedSystemSounds() const { return systemSounds_; }

    // Ending the process: `exit` hands the status to the exit handler, std::exit unless replaced.
    using ExitHandler = std::function<void(int status)>;
    void setExitHandler(ExitHandler handler) { exitHandler_ = std::move(handler); }
    void exit(int status) { exitHandler_(status); }

private:
    std::vector<std::shared_ptr<Window>> windows_;
    std::weak_ptr<Window> keyWindow_;
    int ignoringInteraction_ = 0;
    std::shared_ptr<ApplicationDelegate> delegate_;
    std::atomic<State> state_ = State::Inactive;
    std::vector<std::string> openedURLs_;
    std::set<std::string> schemes_{"http", "https", "tel", "sms", "mailto", "app-settings"};
    std::vector<ShortcutItem> shortcutItems_;
    bool networkActivityIndicatorVisible_ = false;
    bool idleTimerDisabled_ = false;
    long badge_ = 0;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool statusBarHidden_ = false;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
    std::vector<LocalNotification> scheduled_;
    std::vector<LocalNotification> presented_;
    std::vector<unsigned> systemSounds_;
    ExitHandler exitHandler_ = [](int status) { std::exit(status); };
};

/// The screen on top: from the key window's root through presented screens, the top of navigation
/// stacks and the selected tab.
ViewController* currentViewController();
/// The same walk from `controller`.
ViewController* findBestViewController(ViewController* controller);

} // namespace ui
