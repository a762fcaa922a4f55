#pragma once
// The application delegate: the launch sequence, the application's state changes, URLs handed back
// by other apps, payment and share results, quick actions, pushed payloads, and the device's
// position with the GPS city and the browsed city. One delegate lives for the whole run; screens
// reach it through AppDelegate::shared().
#include "AppDelegatePayments.h"

#include "dispatch/Timer.h"
#include "services/map/LocationManager.h"
#include "services/map/SearchClient.h"
#include "services/push/PushClient.h"
#include "services/social/MessengerAppClient.h"
#include "ui/AlertView.h"
#include "ui/ApplicationDelegate.h"
#include "ui/Window.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class MainTabBarController;

class AppDelegate : public ui::ApplicationDelegate,
                    public svc::social::MessengerDelegate,
                    public svc::push::PushDelegate,
                    public ui::AlertViewDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    using CityBlock = std::function<void(const std::string& city)>;
    using CodeBlock = std::function<void(const std::string& code)>;
    using FetchCompletion = std::function<void()>;

    /// Interface orientations the application allows.
    enum OrientationMask : unsigned { Portrait = 2, LandscapeLeft = 8, LandscapeRight = 16 };

    /// The delegate of the running application; when the application has none yet, a new one is
    /// installed (not launched).
    static AppDelegate& shared();
    /// A delegate that no application uses yet.
    static std::shared_ptr<AppDelegate> create();
    /// The program's entry: screens get their page tracking, named images their pictures from the
    /// asset catalogue (app/Resources/Assets.json), web pictures and pages come through the
    /// request layer's transport, a new delegate becomes the application's delegate, URLs that
    /// outside apps open reach the application, and the application launches with `launchOptions`.
    static std::shared_ptr<AppDelegate> runApplication(const nlohmann::json& launchOptions = nlohmann::json::object());
    ~AppDelegate() override;

    // Properties.
    bool firstLaunch() const { return firstLaunch_; }
    void setFirstLaunch(bool firstLaunch) { firstLaunch_ = firstLaunch; }
    const std::shared_ptr<ui::Window>& window() const { return window_; }
    void setWindow(std::shared_ptr<ui::Window> window) { window_ = std::move(window); }
    /// The tab bar once it exists: it registers itself when its view loads.
    std::shared_ptr<MainTabBarController> mainController() const { return mainController_.lock(); }
    void setMainController(const std::shared_ptr<MainTabBarController>& controller) { mainController_ = controller; }
    const std::string& gpsCity() const { return gpsCity_; }
    void setGpsCity(std::string city) { gpsCity_ = std::move(city); }
    const std::string& displayCity() const { return displayCity_; }
    void setDisplayCity(std::string city) { displayCity_ = std::move(city); }
    /// A push payload opened before the tab bar existed (null when none); the tab bar takes it.
    const nlohmann::json& remoteUserInfo() const { return remoteUserInfo_; }
    void setRemoteUserInfo(nlohmann::json userInfo) { remoteUserInfo_ = std::move(userInfo); }
    /// The user info of the quick action that opened the application (null when none).
    const nlohmann::json& shortcutUserInfo() const { return shortcutUserInfo_; }
    void setShortcutUserInfo(nlohmann::json userInfo) { shortcutUserInfo_ = std::move(userInfo); }
    const CodeBlock& weChatSendAuthRespBlock() const { return weChatSendAuthRespBlock_; }
    void setWeChatSendAuthRespBlock(CodeBlock block) { weChatSendAuthRespBlock_ = std::move(block); }
    const CityBlock& gpsCityChangedBlock() const { return gpsCityChangedBlock_; }
    void setGpsCityChangedBlock(CityBlock block) { gpsCityChangedBlock_ = std::move(block); }
    /// The position report timer.
    const std::shared_ptr<gcd::Timer>& timerSource() const { return timerSource_; }
    /// The device's location manager (authorisation changes), created on first use.
    svc::map::LocationManager& locationManager();
    /// The map service's search client (reverse geocoding), created on first use.
    svc::map::SearchClient& mapSearchService();
    /// The map service's location manager (positions), created on first use.
    svc::map::LocationManager& mapLocationService();
    /// The last position fix; 0, 0 before the first.
    const svc::map::Coordinate& locationCoordinate2D() const { return locationCoordinate2D_; }
    void setLocationCoordinate2D(const svc::map::Coordinate& coordinate) { locationCoordinate2D_ = coordinate; }
    /// Whether a position fix has come: before it the position reads 0, 0, from which no distance is
    /// measured.
    bool hasLocationFix() const { return locationCoordinate2D_.latitude != 0 || locationCoordinate2D_.longitude != 0; }

    // Launch.
    bool didFinishLaunching(const nlohmann::json& launchOptions) override;
    void initHotUpdate();
    void initZPRNetwork();
    void initUI();
    void initLogSystem();
    void initMapServices();
    void userUploadPositionLoop();
    void initWeChat();
    void initAnalyticsClient();
    void initPushClient(const nlohmann::json& launchOptions);
    void initViewControllerFirstLoadSettings();
    /// Styles the window-wide status HUD: custom, flat ring, clear mask, ring 1 pt, black at 50 %
    /// behind the theme colour.
    void initProgressHUD();
    void initRealm();
    void loginCloudMessage();
    /// One position report: run by the timer and by the tab bar each time it comes on screen.
    void userUploadPositionRequest();
    void initShortcutItem();

    // State changes.
    void willResignActive() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    void didBecomeActive() override;
    void willTerminate() override {}

    // URLs handed back by other apps, payment and share results, quick actions.
    /// The old-style open-URL path: the messenger, else the social login app.
    bool handleOpenURL(const std::string& url);
    bool openURL(const std::string& url, const std::string& sourceApplication) override;
    /// Whether the deep-link router acted on the last URL the client was opened with (openURL
    /// answers for the messenger and social login apps only).
    bool lastUrlRouted() const { return lastUrlRouted_; }
    /// A wallet result, from the payment's in-app callback or through an opened URL: a success lands
    /// on the pending payment's payer while it is shown; a failure shows its alert (callback) or the
    /// HUD "支付失败" for 1.5 s over the payer (opened URL); see `PendingPayments`.
    void walletResult(const nlohmann::json& resultDic, WalletRoute route);
    /// The messenger's answer to a share, a payment or an authorisation.
    void onResp(const svc::social::Response& response) override;
    void shareSuccess(const std::string& platform);
    void finishedShareSnsRequestWithPlatform(const std::string& platform);
    void performActionForShortcutItem(const nlohmann::json& shortcutUserInfo, const std::function<void(bool)>& completion);
    /// Portrait and both landscapes (26) while the tab bar presents the movie player, else portrait (2).
    unsigned supportedInterfaceOrientationsForWindow() const;

    /// The payments handed to outside apps (`PayingScreen` records them when it starts one).
    PendingPayments& pendingPayments() { return pendingPayments_; }

    // Pushed payloads.
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& deviceToken);
    /// A custom message of the push service (its user info); why it was dropped, if it was.
    svc::push::DropReason networkDidReceiveMessage(const nlohmann::json& userInfo);
    void didReceiveRemoteNotification(const nlohmann::json& payload, const FetchCompletion& completion);
    void didReceiveLocalNotification(const ui::LocalNotification& notification) override;

    // The device's position and the cities.
    void locationManagerDidChangeAuthorizationStatus(svc::map::AuthorizationStatus status);
    void didUpdateUserLocation(const svc::map::Coordinate& location);
    void didFailToLocateUser(const svc::map::Error& error);
    void onReGeocodeSearchDone(const svc::map::Coordinate& location, const svc::map::ReGeocode& result);
    void searchDidFailWithError(const svc::map::Error& error);
    /// The city-switch alert's answer.
    void clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex) override;

private:
    AppDelegate() = default;

    // The push client's deliveries.
    svc::push::DropReason didReceiveRemoteNotification(const nlohmann::json& payload) override;
    svc::push::DropReason didReceiveCustomMessage(const nlohmann::json& userInfo) override;
    /// One log line for a dropped push.
    static svc::push::DropReason logged(svc::push::DropReason reason);

    // Launch.
    std::shared_ptr<ui::ViewController> makeStartScreen();
    void startCloudMessage();

    // State changes and results.
    void reloadTabBarReplies();
    void routeOwnUrl(const std::string& url);
    /// The messenger's answer to a payment.
    void messengerPayResult(int errCode);

    // Pushed payloads.
    /// Routes a remote notification and hands it back to the push client.
    svc::push::DropReason takeRemoteNotification(const nlohmann::json& payload);
    svc::push::DropReason routeRemoteNotification(const nlohmann::json& payload);
    /// Runs `open` when the tab bar exists; otherwise keeps the payload for the tab bar.
    void openOrKeep(const nlohmann::json& payload, const std::function<void()>& open);
    void countNotice(const std::string& counter);
    void storeNoticeText(const std::string& key, const std::string& text);
    void updateTabBarBadge();
    void tellReservationScreenClientOpened();
    void openFeedMessages();
    void openSelectGod();
    void openWebPage(const std::string& title, const std::string& url, const std::string& shareImage);
    void openNotificationInTabBar(const nlohmann::json& payload);
    void openLocalNotificationInTabBar(const ui::LocalNotification& notification);

    // Position and cities.
    void reverseGeocodeCurrentPosition();
    /// Follows the location permission: positions and the city with it, no GPS city without.
    void followAuthorizationStatus(svc::map::AuthorizationStatus status);

    class AuthorizationListener;
    class PositionListener;
    class SearchListener;

    bool firstLaunch_ = false;
    std::shared_ptr<ui::Window> window_;
    std::weak_ptr<MainTabBarController> mainController_;
    std::string gpsCity_;
    std::string displayCity_;
    nlohmann::json remoteUserInfo_;
    nlohmann::json shortcutUserInfo_;
    CodeBlock weChatSendAuthRespBlock_;
    CityBlock gpsCityChangedBlock_;
    std::shared_ptr<gcd::Timer> timerSource_;
    std::shared_ptr<AuthorizationListener> authorizationListener_;
    std::shared_ptr<PositionListener> positionListener_;
    std::shared_ptr<SearchListener> searchListener_;
    std::shared_ptr<svc::map::LocationManager> locationManager_;
    std::shared_ptr<svc::map::SearchClient> mapSearchService_;
    std::shared_ptr<svc::map::LocationManager> mapLocationService_;
    svc::map::Coordinate locationCoordinate2D_;
    PendingPayments pendingPayments_;
    bool lastUrlRouted_ = false;
};

} // namespace kvr
