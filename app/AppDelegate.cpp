#include "AppDelegate.h"

#include "ui/Application.h"

namespace kvr {

class AppDelegate::LocationListener : public svc::map::LocationManagerDelegate {
public:
    explicit LocationListener(AppDelegate& owner) : owner_(owner) {}
    void didChangeAuthorizationStatus(svc::map::AuthorizationStatus status) override
    {
        owner_.locationManagerDidChangeAuthorizationStatus(status);
    }
    void didUpdateLocation(const svc::map::Coordinate& location) override { owner_.didUpdateUserLocation(location); }
    void didFailWithError(const svc::map::Error& error) override { owner_.didFailToLocateUser(error); }

private:
    AppDelegate& owner_;
};

class AppDelegate::SearchListener : public svc::map::SearchDelegate {
public:
    explicit SearchListener(AppDelegate& owner) : owner_(owner) {}
    void onReverseGeocodeDone(const svc::map::Coordinate& location, const svc::map::ReGeocode& result) override
    {
        owner_.onReGeocodeSearchDone(location, result);
    }
    void didFailWithError(const svc::map::Error& error) override { owner_.searchDidFailWithError(error); }

private:
    AppDelegate& owner_;
};

std::shared_ptr<AppDelegate> AppDelegate::create() { return std::shared_ptr<AppDelegate>(new AppDelegate()); }

AppDelegate::~AppDelegate()
{
    if (timerSource_)
        timerSource_->cancel();
}

AppDelegate& AppDelegate::shared()
{
    auto& application = ui::Application::shared();
    if (auto* installed = dynamic_cast<AppDelegate*>(application.delegate().get()))
        return *installed;
    auto created = create();
    application.setDelegate(created);
    return *created;
}

svc::map::LocationManager& AppDelegate::locationManager()
{
    if (!locationManager_) {
        if (!locationListener_)
            locationListener_ = std::make_shared<LocationListener>(*this);
        locationManager_ = svc::map::LocationManager::create(locationListener_);
    }
    return *locationManager_;
}

svc::map::SearchClient& AppDelegate::mapSearchService()
{
    if (!mapSearchService_) {
        searchListener_ = std::make_shared<SearchListener>(*this);
        mapSearchService_ = svc::map::SearchClient::create(searchListener_);
    }
    return *mapSearchService_;
}

svc::map::LocationManager& AppDelegate::mapLocationService()
{
    if (!mapLocationService_) {
        if (!locationListener_)
            locationListener_ = std::make_shared<LocationListener>(*this);
        mapLocationService_ = svc::map::LocationManager::create(locationListener_);
    }
    return *mapLocationService_;
}

bool AppDelegate::didFinishLaunching(const nlohmann::json& /*launchOptions*/) { return true; }
void AppDelegate::initHotUpdate() {}
void AppDelegate::initZPRNetwork() {}
void AppDelegate::initUI() {}
void AppDelegate::initLogSystem() {}
void AppDelegate::initMapServices() {}
void AppDelegate::userUploadPositionLoop() {}
void AppDelegate::initWeChat() {}
void AppDelegate::initAnalyticsClient() {}
void AppDelegate::initPushClient(const nlohmann::json& /*launchOptions*/) {}
void AppDelegate::initViewControllerFirstLoadSettings() {}
void AppDelegate::initProgressHUD() {}
void AppDelegate::initRealm() {}
void AppDelegate::loginCloudMessage() {}
void AppDelegate::userUploadPositionRequest() {}
void AppDelegate::initShortcutItem() {}
void AppDelegate::willResignActive() {}
void AppDelegate::didEnterBackground() {}
void AppDelegate::willEnterForeground() {}
void AppDelegate::didBecomeActive() {}
bool AppDelegate::handleOpenURL(const std::string& /*url*/) { return false; }
bool AppDelegate::openURL(const std::string& /*url*/, const std::string& /*sourceApplication*/) { return false; }
void AppDelegate::alipayStandbyResult(const nlohmann::json& /*resultDic*/) {}
void AppDelegate::onResp(const svc::social::Response& /*response*/) {}
void AppDelegate::shareSuccess(const std::string& platform) { finishedShareSnsRequestWithPlatform(platform); }
void AppDelegate::finishedShareSnsRequestWithPlatform(const std::string& /*platform*/) {}
void AppDelegate::performActionForShortcutItem(const nlohmann::json& shortcutUserInfo,
                                               const std::function<void(bool)>& /*completion*/)
{
    shortcutUserInfo_ = shortcutUserInfo;
}
unsigned AppDelegate::supportedInterfaceOrientationsForWindow() const { return Portrait; }
void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& /*deviceToken*/) {}
void AppDelegate::networkDidReceiveMessage(const nlohmann::json& /*userInfo*/) {}
void AppDelegate::didReceiveRemoteNotification(const nlohmann::json& /*payload*/, const FetchCompletion& completion)
{
    if (completion)
        completion();
}
void AppDelegate::didReceiveLocalNotification(const ui::LocalNotification& /*notification*/) {}
void AppDelegate::didReceiveRemoteNotification(const nlohmann::json& payload) { didReceiveRemoteNotification(payload, nullptr); }
void AppDelegate::didReceiveCustomMessage(const nlohmann::json& userInfo) { networkDidReceiveMessage(userInfo); }
void AppDelegate::locationManagerDidChangeAuthorizationStatus(svc::map::AuthorizationStatus /*status*/) {}
void AppDelegate::didUpdateUserLocation(const svc::map::Coordinate& location) { locationCoordinate2D_ = location; }
void AppDelegate::didFailToLocateUser(const svc::map::Error& /*error*/) { gpsCity_.clear(); }
void AppDelegate::onReGeocodeSearchDone(const svc::map::Coordinate& /*location*/, const svc::map::ReGeocode& /*result*/) {}
void AppDelegate::searchDidFailWithError(const svc::map::Error& /*error*/) { gpsCity_.clear(); }
void AppDelegate::clickedButtonAtIndex(ui::AlertView& /*alertView*/, long /*buttonIndex*/) {}

} // namespace kvr
