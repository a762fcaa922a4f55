// Pushed payloads: the device token, the push service's custom messages, remote notifications and
// the client's own local notifications.
#include "AppDelegate.h"

#include "KvrOutsideLink.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"

#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "services/im/ChatClient.h"
#include "ui/Application.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kvr {
namespace {

/// A custom message that raises one counter and the badge, and may post a notification of the
/// counter's name.
struct CountedMessage {
    std::vector<std::string_view> types;
    const char* counter;
    bool posted;
};

const std::array<CountedMessage, 4>& countedMessages()
{
    static const std::array<CountedMessage, 4> rules{{
        {{"created_offical_activity"}, "created_offical_activity", false},
        {{"received_coupon"}, "notify_coupon", true},
        {{"god_confirmed_order", "god_refused_order", "auto_finished_order_tobuyer"}, "notify_wanjia_peiwan", false},
        {{"buyer_canceled_order", "auto_finished_order_togod", "buyer_finished_order", "customer_choosed_god"},
         "notify_youshen_peiwan", true},
    }};
    return rules;
}

/// The text under `key`, or nothing (with one log line naming the payload) when it is missing or
/// not a text.
std::optional<std::string> requiredText(const nlohmann::json& payload, const char* key, std::string_view what)
{
    auto text = KvrModelMapper::textForKey(payload, key);
    if (!text)
        KVR_LOGW("a {} without a text \"{}\" is ignored", what, key);
    return text;
}

bool hasTexts(const nlohmann::json& payload, std::initializer_list<const char*> keys, std::string_view what)
{
    return std::all_of(keys.begin(), keys.end(),
                       [&](const char* key) { return requiredText(payload, key, what).has_value(); });
}

} // namespace

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& deviceToken)
{
    svc::im::ChatClient::sharedClient().updateApnsToken(deviceToken);
    svc::push::PushClient::shared().registerDeviceToken(deviceToken);
}

void AppDelegate::networkDidReceiveMessage(const nlohmann::json& userInfo)
{
    if (MySelfSingleton::sharedInstance().isGuest())
        return;
    constexpr std::string_view what = "custom message";
    const auto extras = userInfo.is_object() ? userInfo.find("extras") : userInfo.end();
    if (!userInfo.is_object() || extras == userInfo.end() || !extras->is_object()) {
        KVR_LOGW("a custom message without an \"extras\" dictionary is ignored");
        return;
    }
    const auto type = requiredText(*extras, "type", what);
    if (!type)
        return;
    auto& notices = ns::NotificationCenter::defaultCenter();
    if (*type == "dongtai_created") {
        const auto author = requiredText(*extras, "user_token", what);
        if (!author || *author == MySelfSingleton::sharedInstance().token())
            return;
        countNotice("notify_dongtai_created");
        notices.post("notify_dongtai_created");
        updateTabBarBadge();
    } else if (*type == "dongtai_replyer_avatar") {
        const auto avatar = requiredText(*extras, "url", what);
        if (!avatar)
            return;
        storeNoticeText("notify_dongtai_replyed_avatar", *avatar);
        countNotice("notify_dongtai_replyed");
        updateTabBarBadge();
    } else if (*type == "request_exprised") {
        if (hasTexts(*extras, {"request_id", "status", "request_status"}, what))
            notices.post("notify_request_exprised", *extras);
    } else if (*type == "dongtai_created_warn_fans") {
        countNotice("notify_feed_favourite");
        updateTabBarBadge();
    } else if (*type == "user_opened_client") {
        tellReservationScreenClientOpened();
    } else {
        const auto& rules = countedMessages();
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const CountedMessage& candidate) {
            return std::find(candidate.types.begin(), candidate.types.end(), *type) != candidate.types.end();
        });
        if (rule == rules.end())
            return;
        countNotice(rule->counter);
        if (rule->posted)
            notices.post(rule->counter);
        updateTabBarBadge();
    }
}

void AppDelegate::didReceiveRemoteNotification(const nlohmann::json& payload, const FetchCompletion& completion)
{
    if (payload.is_object())
        routeRemoteNotification(payload);
    else if (!payload.is_null())
        KVR_LOGW("a remote notification that is not a dictionary is ignored");
    svc::push::PushClient::shared().handleRemoteNotification(payload);
    if (completion)
        completion();
}

void AppDelegate::routeRemoteNotification(const nlohmann::json& payload)
{
    constexpr std::string_view what = "remote notification";
    std::string type;
    if (payload.contains("type")) {
        const auto text = requiredText(payload, "type", what);
        if (!text)
            return;
        type = *text;
    }
    const bool opened = ui::Application::shared().applicationState() != ui::Application::State::Active;
    if (type == "dongtai_replyed") {
        const auto avatar = requiredText(payload, "avatar", what);
        if (!avatar)
            return;
        storeNoticeText("notify_dongtai_replyed_avatar", *avatar);
        countNotice("notify_dongtai_replyed");
        updateTabBarBadge();
        if (opened)
            openOrKeep(payload, [this] { openFeedMessages(); });
    } else if (type == "request_will_exprise") {
        if (opened)
            openOrKeep(payload, [this] { openSelectGod(); });
    } else if (type == "webpage") {
        if (!hasTexts(payload, {"title", "url", "share_img"}, what))
            return;
        const std::string url = payload["url"];
        const auto link = KvrOutsideLink::checked(url);
        if (!link)
            return;
        if (link->kind != OutsideLinkKind::WebPage) {
            KVR_LOGW("a web page notification whose link is not http or https is ignored");
            return;
        }
        if (opened)
            openOrKeep(payload, [this, payload] {
                openWebPage(payload["title"], payload["url"], payload["share_img"]);
            });
    } else if (type != "reserve_warning") {
        if (opened)
            openOrKeep(payload, [this, payload] { openNotificationInTabBar(payload); });
    }
}

void AppDelegate::openOrKeep(const nlohmann::json& payload, const std::function<void()>& open)
{
    if (mainController())
        open();
    else
        remoteUserInfo_ = payload;
}

void AppDelegate::didReceiveLocalNotification(const ui::LocalNotification& notification)
{
    openLocalNotificationInTabBar(notification);
    ui::Application::shared().cancelLocalNotification(notification.userInfo);
}

void AppDelegate::didReceiveRemoteNotification(const nlohmann::json& payload)
{
    didReceiveRemoteNotification(payload, nullptr);
}

void AppDelegate::didReceiveCustomMessage(const nlohmann::json& userInfo) { networkDidReceiveMessage(userInfo); }

} // namespace kvr
