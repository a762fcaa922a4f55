// The session-wide refreshes (after loading, a login or a logout), the daily fetches and the
// version check.
#include "MainTabBarController.h"

#include "KvrNestCacheManager.h"
#include "KvrOutsideLink.h"
#include "KvrPushService.h"
#include "KvrSettings.h"
#include "MySelfSingleton.h"
#include "NotifyMessageManager.h"
#include "Models/AptitudeContainer.h"
#include "Models/HttpRequest/EventRequests.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/SettingsRequests.h"
#include "Models/KvrModelMapper.h"
#include "Models/Records/KvrRecordStore.h"
#include "Models/Settings/ApplicationSettings.h"
#include "Models/Settings/DailyFetchMarker.h"
#include "Resources/LocalizedString.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/Animations.h"
#include "ui/Application.h"
#include "ui/Window.h"

namespace kvr {
namespace {

constexpr const char* kOrderShareInfoDayFile = ".orderShareInfoDateArchiver";
// The reply code on which archiveKvrEventReply deletes the archived event instead of keeping it.
constexpr const char* kEventNotFoundCode = "8086";
constexpr double kFadeOutSeconds = 0.25;

/// Sends `request` and hands a "8000" reply to `onSuccess`; every other outcome is silent (the
/// next reset asks again).
template <typename Request, typename OnSuccess>
void fetch(std::shared_ptr<Request> request, OnSuccess onSuccess)
{
    // No reply code is tested here, so callers check succeeded() themselves; archiveKvrEventReply
    // depends on that to see its own code. A request that gets no answer never reaches onSuccess.
    request->start(
        [onSuccess = std::move(onSuccess)](const std::shared_ptr<net::Request>& done) { onSuccess(KvrResult::of(*done)); },
        [method = request->methodName()](const std::shared_ptr<net::Request>&) { KVR_LOGI("{} not answered", method); });
}

std::optional<std::string> sessionToken()
{
    // Read again for each request, so a refresh after a login or logout carries the token of that
    // moment.
    return MySelfSingleton::sharedInstance().token();
}

} // namespace

// Starts the refreshes without waiting for their replies. Settings and aptitudes are requested for
// guests too; share texts, the reply badge and the user record need a real session. touristLogin_
// runs last, for guests and users alike, and cannot count on fetched data being there yet.
void MainTabBarController::reSetUserInfo()
{
    KvrPushService::shared().setTagsAndAlias();
    updateTabBarBadgeValue();
    getApplicationSettings();
    auto& session = MySelfSingleton::sharedInstance();
    if (!session.isGuest()) {
        getOrderShareInfo();
        loadReplyData();
        KvrRecordStore::ensureUserInfo(session.token());
    }
    getAptitudes();
    if (touristLogin_)
        touristLogin_();
}

void MainTabBarController::getApplicationSettings()
{
    // The reply may come after the controller is gone, so the captured this is used only once
    // weakSelf still locks.
    const std::weak_ptr<ui::ViewController> weakSelf = shared_from_this();
    // The settings passed in are not used: reloadCenterButtonImage reads them from the cache
    // manager.
    ApplicationSettings::fetchOncePerDay(sessionToken(), [this, weakSelf](const ApplicationSettings&) {
        if (weakSelf.lock())
            reloadCenterButtonImage();
    });
}

void MainTabBarController::getOrderShareInfo()
{
    const auto today = DailyFetchMarker::today();
    if (DailyFetchMarker(kOrderShareInfoDayFile).holds(today))
        return;
    // The day is fixed before asking and travels with the request. If it is sent at 23:59 and
    // answered at 00:01, the old day is marked and the new day still gets its own fetch.
    getOrderShareInfoRequestWithTodayDate(today);
}

void MainTabBarController::getOrderShareInfoRequestWithTodayDate(const std::string& today)
{
    fetch(std::make_shared<ShowOrderShareInfoRequest>(sessionToken()), [today](const KvrResult& reply) {
        if (!reply.succeeded())
            return;
        const auto info = KvrModelMapper::modelFromJson<OrderShareInfo>(reply.result);
        if (!info) {
            KVR_LOGW("share texts reply holds no share object");
            return;
        }
        // Marked only once the reply has become a share object. A failed or unusable reply leaves
        // the day open, so the next reset asks again.
        DailyFetchMarker(kOrderShareInfoDayFile).mark(today);
        KvrNestCacheManager::defaultManager().archiveOrderShareInfo(*info);
    });
}

void MainTabBarController::loadReplyData()
{
    const std::weak_ptr<ui::ViewController> weakSelf = shared_from_this();
    fetch(std::make_shared<GetDongTaiBadgeForIOSRequest>(sessionToken()), [this, weakSelf](const KvrResult& reply) {
        // The object test is needed because value() throws on JSON that is not an object.
        if (!reply.succeeded() || !reply.result.is_object())
            return;
        const auto text = [&](const char* key) {
            return KvrModelMapper::textOfScalar(reply.result.value(key, nlohmann::json()));
        };
        // A reply without the badge sets the count to 0 and so clears an older one.
        NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kFeedReplied,
                                                           ns::TextValue::intValue(text("dongtai_badge").value_or("0")));
        NotifyMessageManager::updateNotifyMessageInfo(NotifyMessageManager::kFeedRepliedAvatar, text("last_replyer_avatar"));
        // Count and avatar are stored even if the controller has gone; only redrawing the badge
        // needs it.
        if (weakSelf.lock())
            updateTabBarBadgeValue();
    });
}

void MainTabBarController::getAptitudes()
{
    fetch(std::make_shared<GetAptitudesRequest>(sessionToken()), [](const KvrResult& reply) {
        if (reply.succeeded())
            KvrNestCacheManager::defaultManager().archiveAptitudeListCache(
                KvrModelMapper::modelsFromJson<AptitudeContainer>(reply.result));
    });
}

// Calls arrived after the reply has been archived, so the callback can read the cache. It also
// runs when the reply holds no event or another code, but not when the request goes unanswered; an
// empty callback is allowed.
void MainTabBarController::getKvrEvent(std::function<void()> arrived)
{
    fetch(std::make_shared<GetKvrEventRequest>(sessionToken()), [arrived = std::move(arrived)](const KvrResult& reply) {
        archiveKvrEventReply(reply);
        if (arrived)
            arrived();
    });
}

// The archived event changes in two cases only: the not-found code removes it and a readable
// record replaces it. Other failures, and a success without a usable record, leave it as it was.
void MainTabBarController::archiveKvrEventReply(const KvrResult& reply)
{
    const auto& cache = KvrNestCacheManager::defaultManager();
    if (reply.code == kEventNotFoundCode) {
        cache.removeKvrEventMainCache();
        return;
    }
    if (!reply.succeeded())
        return;
    const auto event = reply.result.is_object() ? KvrModelMapper::modelFromJson<KvrEventMain>(reply.result) : nullptr;
    if (!event) {
        KVR_LOGW("the current event came without its record; the archived one stays");
        return;
    }
    cache.archiveKvrEventMainCache(*event);
}

// Asks for the newest version and shows an alert only if its number is higher than the client's
// own: 210 against 205 asks, 205 against 205 does not.
void MainTabBarController::checkLastVersion()
{
    const std::weak_ptr<ui::ViewController> weakSelf = shared_from_this();
    fetch(std::make_shared<GetLastVersionRequest>(std::string("ios")), [this, weakSelf](const KvrResult& reply) {
        if (!reply.succeeded() || !weakSelf.lock())
            return;
        auto version = KvrModelMapper::modelFromJson<AppLastVersion>(reply.result);
        if (!version)
            return;
        // Kept as a member because the alert answers later, and clickedButtonAtIndex takes the
        // download address from it.
        appLastVersion_ = version;
        // the client's own number is the version every request carries
        if (ns::TextValue::intValue(version->version_code.value_or("")) <= ns::TextValue::intValue(KvrSettings::current()->version))
            return;
        const bool mandatory = version->is_must_update.value_or("") == "1";
        std::vector<std::string> others;
        // A mandatory update gets no second button, which leaves "Update" as the only choice.
        if (!mandatory)
            others.push_back(localizedString("Cancel"));
        // The delegate pointer shares the controller's ownership count while pointing to its
        // delegate base. "Update" is passed in the place of the cancel button, so its index is the
        // one cancelButtonIndex() reports.
        auto alert = std::make_shared<ui::AlertView>(
            localizedString("Found New Version"), version->brief_desc.value_or(""),
            std::shared_ptr<ui::AlertViewDelegate>(shared_from_this(), this), localizedString("Update"), others);
        alert->setTag(kVersionAlertTag);
        alert->show();
    });
}

// Reacts only to "Update" in the version alert, which is why the index is compared with the cancel
// one. It opens the download address and then ends the application, for optional updates as well
// as mandatory ones.
void MainTabBarController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex)
{
    if (alert.tag() != kVersionAlertTag || buttonIndex != alert.cancelButtonIndex() || !appLastVersion_)
        return;
    KvrOutsideLink::open(appLastVersion_->download_url.value_or(""));
    auto& application = ui::Application::shared();
    const auto window = application.keyWindow();
    // With no window to fade, the exit happens at once.
    if (!window) {
        application.exit(0);
        return;
    }
    // Fades and shrinks the window for a quarter of a second. The exit sits in the completion
    // handler because called directly it would cut the animation off.
    ui::Animations::animate(
        kFadeOutSeconds,
        [window] {
            window->setAlpha(0);
            window->setFrame({0, window->frame().size.width, 0, 0});
        },
        [](bool) { ui::Application::shared().exit(0); });
}

} // namespace kvr
