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

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace kvr {
namespace {

/// A custom message that raises one counter and the badge, and may post a notification of the
/// counter's name.
struct CountedMessage {
    // Compared as whole strings with the message's "type"; several types may share one counter.
    // The views point at string literals, so they stay valid for the whole run.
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

/// Why a payload without a text under `key` is dropped.
std::string withoutText(std::string_view what, std::string_view key) { return fmt::format("a {} without a text \"{}\"", what, key); }

/// The first of `keys` without a text, or nothing when all have one.
std::optional<std::string_view> firstWithoutText(const nlohmann::json& payload, std::initializer_list<const char*> keys)
{
    // The keys are tried in the order the caller lists them, so with several missing the drop
    // reason names the earliest.
    const auto missing = std::find_if(keys.begin(), keys.end(),
                                      [&](const char* key) { return !KvrModelMapper::textForKey(payload, key); });
    return missing == keys.end() ? std::nullopt : std::optional<std::string_view>(*missing);
}

constexpr const char* kOnlyOpens = "the app is active, and this notification only opens a screen when tapped";

/// Why the tab bar cannot open a chat for a remote notification of no other type: it opens the
/// chat of "ConversationChatter" with what "EaseMessage" tells of it.
svc::push::DropReason unusableChatNotification(const nlohmann::json& payload)
{
    // The presence test must come first: on a const JSON object, operator[] with a key that is not
    // there is undefined behaviour.
    if (!payload.contains("EaseMessage") || !payload["EaseMessage"].is_object())
        return "a remote notification without an \"EaseMessage\" dictionary opens nothing";
    if (KvrModelMapper::textForKey(payload, "ConversationChatter").value_or("").empty())
        return withoutText("remote notification", "ConversationChatter");
    return std::nullopt;
}

} // namespace

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& deviceToken)
{
    // The token goes to two receivers, the chat client and the push client.
    svc::im::ChatClient::sharedClient().updateApnsToken(deviceToken);
    svc::push::PushClient::shared().registerDeviceToken(deviceToken);
}

// Gives nothing when the message was handled, otherwise the reason it was dropped. Every branch
// reads the texts it needs before it counts, stores or posts, so a dropped message leaves no
// counter or badge half updated.
svc::push::DropReason AppDelegate::networkDidReceiveMessage(const nlohmann::json& userInfo)
{
    if (MySelfSingleton::sharedInstance().isGuest())
        return "a visitor gets no custom messages";
    constexpr std::string_view what = "custom message";
    // find() looks keys up only in an object, so any other payload gets end() here. The next test
    // asks is_object() first and compares with end() before it dereferences the iterator; keep
    // that order.
    const auto extras = userInfo.is_object() ? userInfo.find("extras") : userInfo.end();
    if (!userInfo.is_object() || extras == userInfo.end() || !extras->is_object())
        return "a custom message without an \"extras\" dictionary";
    const auto type = KvrModelMapper::textForKey(*extras, "type");
    if (!type)
        return withoutText(what, "type");
    auto& notices = ns::NotificationCenter::defaultCenter();
    if (*type == "dongtai_created") {
        const auto author = KvrModelMapper::textForKey(*extras, "user_token");
        if (!author)
            return withoutText(what, "user_token");
        // Without this check the user's own post would raise their own counter and badge.
        if (*author == MySelfSingleton::sharedInstance().user_token())
            return "the user's own post";
        countNotice("notify_dongtai_created");
        notices.post("notify_dongtai_created");
        updateTabBarBadge();
    } else if (*type == "dongtai_replyer_avatar") {
        const auto avatar = KvrModelMapper::textForKey(*extras, "url");
        if (!avatar)
            return withoutText(what, "url");
        // The avatar and the count live under two different keys. The "dongtai_replyed" remote
        // notification writes the same two, so both routes feed one counter.
        storeNoticeText("notify_dongtai_replyed_avatar", *avatar);
        countNotice("notify_dongtai_replyed");
        updateTabBarBadge();
    } else if (*type == "request_exprised") {
        if (const auto missing = firstWithoutText(*extras, {"request_id", "status", "request_status"}))
            return withoutText(what, *missing);
        // Observers get the whole "extras" dictionary, whose three texts were checked above. This
        // type touches neither a counter nor the badge.
        notices.post("notify_request_exprised", *extras);
    } else if (*type == "dongtai_created_warn_fans") {
        countNotice("notify_feed_favourite");
        updateTabBarBadge();
    } else if (*type == "user_opened_client") {
        tellReservationScreenClientOpened();
    } else {
        const auto& rules = countedMessages();
        // For example "god_refused_order" matches the third rule: "notify_wanjia_peiwan" goes up
        // by one and nothing is posted. "received_coupon" matches the second, which counts
        // "notify_coupon" and posts it too.
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const CountedMessage& candidate) {
            return std::find(candidate.types.begin(), candidate.types.end(), *type) != candidate.types.end();
        });
        if (rule == rules.end())
            return fmt::format("a custom message of unknown type \"{}\"", *type);
        countNotice(rule->counter);
        if (rule->posted)
            notices.post(rule->counter);
        updateTabBarBadge();
    }
    return std::nullopt;
}

// The completion runs after the routing whether the payload was used or dropped, and may be empty.
// The drop reason is not passed on or logged here; the overload without a completion does that.
void AppDelegate::didReceiveRemoteNotification(const nlohmann::json& payload, const FetchCompletion& completion)
{
    takeRemoteNotification(payload);
    if (completion)
        completion();
}

svc::push::DropReason AppDelegate::takeRemoteNotification(const nlohmann::json& payload)
{
    auto reason = payload.is_object() ? routeRemoteNotification(payload)
                                      : svc::push::DropReason("a remote notification that is not a dictionary");
    // The push client is handed every payload, also one that was dropped or is not a dictionary,
    // so a new early return belongs in routeRemoteNotification(), not before this call.
    svc::push::PushClient::shared().handleRemoteNotification(payload);
    return reason;
}

// A payload without "type" keeps the empty string and falls through to the chat branch, as does a
// type no branch knows. A "type" that is present but yields no text is dropped instead. The order
// of the checks matters: first the types that act or drop in any state, then the active-app test,
// then those that only open something.
svc::push::DropReason AppDelegate::routeRemoteNotification(const nlohmann::json& payload)
{
    constexpr std::string_view what = "remote notification";
    std::string type;
    if (payload.contains("type")) {
        const auto text = KvrModelMapper::textForKey(payload, "type");
        if (!text)
            return withoutText(what, "type");
        type = *text;
    }
    // Any state but Active is taken to mean that the user came in through the notification.
    const bool opened = ui::Application::shared().applicationState() != ui::Application::State::Active;
    if (type == "dongtai_replyed") {
        const auto avatar = KvrModelMapper::textForKey(payload, "avatar");
        if (!avatar)
            return withoutText(what, "avatar");
        storeNoticeText("notify_dongtai_replyed_avatar", *avatar);
        // The reply is counted and the badge refreshed in any state; only opening the message
        // screen depends on how the app was reached. The return below keeps this type from
        // reaching kOnlyOpens.
        countNotice("notify_dongtai_replyed");
        updateTabBarBadge();
        if (opened)
            openOrKeep(payload, [this] { openFeedMessages(); });
        return std::nullopt;
    }
    if (type == "reserve_warning")
        return "a reservation warning opens nothing";
    if (type == "webpage") {
        if (const auto missing = firstWithoutText(payload, {"title", "url", "share_img"}))
            return withoutText(what, *missing);
        // Runs before the active-app test, so a bad link is reported as such even when nothing
        // would have been opened. A link that checked() accepts but classifies as another kind is
        // dropped too.
        const auto link = KvrOutsideLink::checked(payload["url"].get<std::string>());
        if (!link || link->kind != OutsideLinkKind::WebPage)
            return "a web page notification whose link is not http or https";
    }
    // Past this point each branch only opens a screen or keeps the payload for later, so nothing
    // is lost from the counters by leaving here.
    if (!opened)
        return kOnlyOpens;
    if (type == "request_will_exprise")
        openOrKeep(payload, [this] { openSelectGod(); });
    else if (type == "webpage")
        openOrKeep(payload, [this, payload] { openWebPage(payload["title"], payload["url"], payload["share_img"]); });
    else if (const auto unusable = mainController() ? unusableChatNotification(payload) : svc::push::DropReason())
        return unusable; // kept before the tab bar exists, which then opens on the Message tab for it
    else
        openOrKeep(payload, [this, payload] { openNotificationInTabBar(payload); });
    return std::nullopt;
}

// With a tab bar `open` runs at once, before this returns, which is why the openers may use
// mainController() unchecked. Without one the payload waits in remoteUserInfo_, which has room for
// a single payload: a second one replaces the first. Callers report both outcomes as handled.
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
    // Cancelled by its userInfo after the tab bar has had its turn with it.
    ui::Application::shared().cancelLocalNotification(notification.userInfo);
}

// Same routing as the overload with a completion, but the drop reason is logged and returned to
// the caller.
svc::push::DropReason AppDelegate::didReceiveRemoteNotification(const nlohmann::json& payload)
{
    return logged(takeRemoteNotification(payload));
}

svc::push::DropReason AppDelegate::didReceiveCustomMessage(const nlohmann::json& userInfo)
{
    return logged(networkDidReceiveMessage(userInfo));
}

// Hands the reason back unchanged so that it can wrap a return value; a handled push, which has no
// reason, logs nothing.
svc::push::DropReason AppDelegate::logged(svc::push::DropReason reason)
{
    if (reason)
        KVR_LOGI("push ignored: {}", *reason);
    return reason;
}

} // namespace kvr
