// The launch sequence and the position report.
#include "AppDelegate.h"

#include "KvrNestUtility.h"
#include "KvrSettings.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/Records/KvrRecordStore.h"
#include "Models/Settings/ViewControllerFirstLoadSettings.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"
#include "Vender/Category/UIKit/UIScrollView/UIScrollView+UITouchEvent.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "foundation/UserDefaults.h"
#include "net/NetworkConfig.h"
#include "services/analytics/AnalyticsClient.h"
#include "services/hotpatch/PatchClient.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/Screen.h"
#include "ui/StatusHUD.h"

namespace kvr {
namespace {

/// User-defaults keys a new build starts without.
constexpr const char* kKeysForgottenByNewBuild[] = {
    "ShouldCleanPOICache",
    "FirstLoadAboutMe",
    "FirstLoginForGlowMeet2Meet",
    "user_has_show_custom_category_key_3.0.1",
    "FirstLoadMyselfGodCategoryPreferencesKey",
};

// First delay and repeat interval of the position timer: reports fall at 2, 302, 602 and so on,
// not counting time spent suspended.
constexpr double kFirstPositionReport = 2;
constexpr double kPositionReportInterval = 300;

} // namespace

// Runs the launch steps in a fixed order and reports success whatever they do. initUI comes before
// initRealm, so the stored city names are not loaded yet while the start screen is made.
bool AppDelegate::didFinishLaunching(const nlohmann::json& launchOptions)
{
    if (KvrNestUtility::judgeIsNewVersionAndSavingOption(true)) {
        KvrNestUtility::cleanUserCache(false);
        // Forgotten before any other launch step, so the screens built below already find these
        // keys absent.
        for (const char* key : kKeysForgottenByNewBuild)
            ns::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    }
    initHotUpdate();
    initZPRNetwork();
    initUI();
    initLogSystem();
    initMapServices();
    userUploadPositionLoop();
    // Tells didBecomeActive that the timer is already running, so that it does not resume it a
    // second time; willResignActive clears the flag.
    firstLaunch_ = true;
    initWeChat();
    initAnalyticsClient();
    initPushClient(launchOptions);
    initViewControllerFirstLoadSettings();
    initProgressHUD();
    initRealm();
    auto& session = MySelfSingleton::sharedInstance();
    // Without a stored token the session goes on as a guest. This is settled before the messaging
    // steps below, and userUploadPositionRequest sends nothing while the token is empty.
    if (session.token().empty())
        session.setToken(KvrSettings::current()->guestToken);
    startCloudMessage();
    loginCloudMessage();
    return true;
}

void AppDelegate::initHotUpdate()
{
    auto& patches = svc::hotpatch::PatchClient::shared();
    // The key is given before the first sync; didBecomeActive syncs again later and relies on this
    // start.
    patches.startWithAppKey(KvrSettings::current()->hotPatchAppKey);
    patches.sync();
}

void AppDelegate::initZPRNetwork()
{
    auto& network = net::NetworkConfig::shared();
    // Text types stand beside application/json, so a JSON reply labelled text/html is within the
    // accepted set.
    network.setAcceptableContentTypes({"application/json", "text/plain", "text/javascript", "text/json", "text/html"});
    network.setActivityObserver([](bool running) { ui::Application::shared().setNetworkActivityIndicatorVisible(running); });
    network.setBaseUrl(KvrSettings::current()->apiEndpoint);
}

void AppDelegate::initUI()
{
    scrollviewtouch::passTouchesToNextResponder();
    // Moves the back button's title 60 points up, out of sight, which leaves just the arrow.
    ui::BarButtonItem::setBackButtonTitlePositionAdjustment({0, -60});
    window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
    window_->setBackgroundColor(ui::Color::whiteColor());
    window_->makeKeyAndVisible();
    // window_ is already set and visible here, so code that runs while the start screen is made
    // can reach it through window().
    window_->setRootViewController(makeStartScreen());
}

void AppDelegate::initLogSystem() { ns::Log::logger(); }

void AppDelegate::initMapServices()
{
    // This first use creates the device's manager with its listener, so permission changes reach
    // the delegate from here on.
    locationManager().setActivityType(svc::map::ActivityType::Fitness);
    // The key is set before mapLocationService() creates the map service's manager and starts
    // positions.
    svc::map::MapServices::setApiKey(KvrSettings::current()->mapKey);
    mapLocationService().startUpdatingLocation();
}

void AppDelegate::userUploadPositionLoop()
{
    // The delegate owns the timer, so the callback holds it weakly: a strong capture would form a
    // cycle, and the destructor that cancels the timer would never run.
    timerSource_ = gcd::Timer::create(kFirstPositionReport, kPositionReportInterval,
                                      [weakSelf = weak_from_this()] {
                                          if (auto self = weakSelf.lock())
                                              self->userUploadPositionRequest();
                                      });
    // The timer's first resume starts it. After that, each suspend in willResignActive is matched
    // by one resume in didBecomeActive.
    timerSource_->resume();
}

void AppDelegate::initWeChat() { svc::social::MessengerAppClient::shared().registerApp(KvrSettings::current()->weChatAppId); }

void AppDelegate::initAnalyticsClient()
{
    const auto settings = KvrSettings::current();
    auto& analytics = svc::analytics::AnalyticsClient::shared();
    // The version first, so that the start record carries it too.
    analytics.setAppVersion(settings->version);
    analytics.startWithAppkey(settings->analyticsAppKey, svc::analytics::ReportPolicy::SendInterval, "");
    // This is the interval that the SendInterval policy chosen above goes by.
    analytics.setLogSendInterval(3600);
}

void AppDelegate::initPushClient(const nlohmann::json& launchOptions)
{
    auto& push = svc::push::PushClient::shared();
    push.setupWithOption(launchOptions, KvrSettings::current()->pushAppKey, "官网", true);
    // The types are bit flags joined into one mask; a type left out here is not asked for.
    push.registerForRemoteNotificationTypes(svc::push::Badge | svc::push::Sound | svc::push::Alert);
    // Passed weakly, so the push client does not keep the delegate alive. It works only because
    // the delegate is owned by a shared_ptr; otherwise the pointer would be empty.
    push.setDelegate(weak_from_this());
}

void AppDelegate::initViewControllerFirstLoadSettings() { ViewControllerFirstLoadSettings::raiseAllArchived(); }

void AppDelegate::initProgressHUD()
{
    ui::StatusHUD::setDefaultStyle(ui::StatusHUD::Style::Custom);
    ui::StatusHUD::setDefaultAnimationType(ui::StatusHUD::AnimationType::Flat);
    ui::StatusHUD::setDefaultMaskType(ui::StatusHUD::MaskType::Clear);
    ui::StatusHUD::setRingThickness(1);
    ui::StatusHUD::setBackgroundColor(ui::Color::blackColor().withAlpha(0.5));
    ui::StatusHUD::setForegroundColor(ui::Color::rgb(0, 185, 239));
}

void AppDelegate::initRealm()
{
    const auto profiles = ns::DataRoot::documents() / ".userProfiles";
    // The folder is made only when absent. A failure is logged and the launch goes on without it.
    if (!std::filesystem::exists(profiles) && !ns::Files::makePrivateFolder(profiles))
        KVR_LOGW("the folder of viewed profiles could not be made");
    // The database is configured before the first read from the store, which follows at once.
    KvrRecordStore::configureDefaultDatabase();
    const CityInfoRLM cities = KvrRecordStore::cityInfo();
    // A name never stored becomes empty text, so empty means that no city is known yet.
    displayCity_ = cities.lastDisplayCityName.value_or("");
    gpsCity_ = cities.lastGPSCityName.value_or("");
}

void AppDelegate::userUploadPositionRequest()
{
    auto& session = MySelfSingleton::sharedInstance();
    // The session is saved before the token check, so every timer tick and every direct call
    // stores it, even when no report is sent.
    session.archive();
    const std::string token = session.token();
    if (token.empty())
        return;
    // A visitor's session may still hold the fields of the user who signed out: never send them.
    std::string nickname, age, gender, avatar;
    if (!session.isGuest()) {
        nickname = session.nickname().value_or("");
        age = kvrage::kvrAge(session.birthday());
        gender = session.gender();
        avatar = session.avatar();
    }
    // Before the first fix the coordinates are 0 and 0, and the report still goes out with them.
    // For a guest the four profile texts stay empty. No handler is passed, so the outcome is not
    // looked at here.
    std::make_shared<UserUploadPositionRequest>(token, ns::TextValue::decimalText(locationCoordinate2D_.latitude),
                                                ns::TextValue::decimalText(locationCoordinate2D_.longitude), nickname, age, gender,
                                                avatar, std::string())
        ->start();
}

void AppDelegate::initShortcutItem()
{
    // The version text is compared as a number: "9.0" reads as 9 and stops here, while "9.3" and
    // "10.2" go on.
    if (ns::TextValue::doubleValue(KvrSettings::current()->sysVersion) <= 9)
        return;
    constexpr int kBookmarkIcon = 25;
    // The list given here has one entry. Its type is spelled "Time Line" but the type in its user
    // info is "TimeLine"; code that tells actions apart by the user info must match the spelling
    // without the space.
    ui::Application::shared().setShortcutItems({ui::ShortcutItem{.type = "Time Line",
                                                                 .localizedTitle = localizedString("TimeLine"),
                                                                 .localizedSubtitle = std::nullopt,
                                                                 .iconType = kBookmarkIcon,
                                                                 .userInfo = {{"type", "TimeLine"}}}});
}

} // namespace kvr
