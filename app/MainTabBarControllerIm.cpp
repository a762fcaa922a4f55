// The tab bar as standing IM listener: unread recounts, session clean-up, in-app notices re-posted
// from the service's notice accounts, the message sound and local notifications.
#include "MainTabBarController.h"

#include "KvrServiceAccounts.h"
#include "Models/GodModels.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "services/im/ChatClient.h"
#include "ui/Application.h"

#include <array>

namespace kvr {
namespace {

// Shortest gap between two message sounds. In-app sounds and local notifications share it, since
// both compare against lastPlaySoundDate_.
constexpr double kSoundThrottleSeconds = 3;

/// A message-reminder switch: the text "0" turns it off; missing or anything else is on.
bool switchIsOn(const char* key)
{
    return ns::UserDefaults::standardUserDefaults().stringForKey(key).value_or("1") != "0";
}

/// Whether a message sound may start at `now` after the last one at `last`.
bool soundAllowed(const std::optional<ns::Date>& last, ns::Date now)
{
    // Without an earlier sound the answer is yes. The limit itself passes: after a sound at second
    // 10, one at 12.9 is refused and one at 13 is allowed.
    return !last || now.timeIntervalSinceDate(*last) >= kSoundThrottleSeconds;
}

// A message without a messageObject counts as an ordinary one.
bool isImNotification(const svc::im::Message& message)
{
    return message.messageObject && message.messageObject->type() == svc::im::MessageType::Notification;
}

/// The in-app notice a custom attachment type is re-posted as, and the only account whose session
/// may carry it.
struct RepostRule {
    int type;
    KvrSystemAccount account;
    const char* notification;
};
constexpr std::array kRepostRules{
    RepostRule{101, KvrSystemAccount::GrabOrderNotice, MainTabBarController::kGrabOrderNotice},
    RepostRule{102, KvrSystemAccount::OrderRequest, MainTabBarController::kGodConfirmedNotice},
    RepostRule{105, KvrSystemAccount::OfficialNotice, MainTabBarController::kOfficialNotice},
    RepostRule{106, KvrSystemAccount::OneYuanGrab, MainTabBarController::kOneYuanGrabNotice},
};

/// The object of the notice: the grab order's "request_model", the chosen god's response and
/// request id, or the whole "data" object.
nlohmann::json noticeObject(int type, const nlohmann::json& ext)
{
    // Gives JSON null for a missing key or for an ext that is no object. The contains test has to
    // come first, because reading an absent key of a const object with [] is undefined in
    // nlohmann::json.
    const auto value = [&](const char* key) { return ext.is_object() && ext.contains(key) ? ext[key] : nlohmann::json(); };
    switch (type) {
    case 101:
        return value("request_model");
    case 102:
        // Both keys are present in the notice even when the message lacked them; the absent one
        // then holds null.
        return {{"response_model", value("response_model")}, {"request_id", value("request_id")}};
    default:
        return ext;
    }
}

} // namespace

// Returns true only if a notice was really posted, which didReceiveMessage relies on. The type
// picks the rule, then the session must belong to that rule's account: a type 102 arriving in the
// GrabOrderNotice session is logged and dropped, although both the type and the account are known.
bool MainTabBarController::repostCustomNotice(const std::string& sessionId, int type, const nlohmann::json& ext)
{
    const auto rule = std::find_if(kRepostRules.begin(), kRepostRules.end(), [&](const RepostRule& r) { return r.type == type; });
    if (rule == kRepostRules.end())
        return false;
    if (sessionId != KvrServiceAccounts::accountId(rule->account)) {
        KVR_LOGW("custom notice of type {} outside its notice account dropped", type);
        return false;
    }
    ns::NotificationCenter::defaultCenter().post(rule->notification, noticeObject(type, ext));
    return true;
}

void MainTabBarController::onRecvMessages(const std::vector<svc::im::MessagePtr>& messages)
{
    for (const auto& message : messages)
        didReceiveMessage(message);
}

// Runs one message through a fixed order: discard notification messages, re-post a custom notice,
// respect a muted team, then play the sound. An order notice, recognised by its notify_type, skips
// the re-posting but still reaches the sound.
void MainTabBarController::didReceiveMessage(const svc::im::MessagePtr& message)
{
    if (!message || isImNotification(*message))
        return;
    // A missing ext or key becomes JSON null, which equals neither text below, so such a message
    // is simply no order notice.
    const auto notifyType = message->remoteExt.is_object() ? message->remoteExt.value("notify_type", nlohmann::json()) : nlohmann::json();
    const bool orderNotice = notifyType == "play_order_create" || notifyType == "play_order_approve";
    if (!orderNotice && message->messageType == svc::im::MessageType::Custom) {
        const auto notice = customNotice(*message);
        // The order of the conditions matters: the re-post happens inside the test, and type 101
        // is compared last. So silence applies only to a grab notice that was actually posted, and
        // the notice itself goes out even when the sound is then suppressed.
        if (notice && repostCustomNotice(message->session.sessionId, notice->first, notice->second) && notice->first == 101) {
            const auto& god = MySelfSingleton::sharedInstance().god_model();
            if (god && god->is_silence.value_or("") == "1")
                return;
        }
    }
    if (message->session.sessionType == svc::im::SessionType::Team && !needShowNotification(message->session.sessionId))
        return;
    // Only the background state is excluded; an inactive application still plays the sound.
    if (ui::Application::shared().applicationState() != ui::Application::State::Background)
        playSoundAndVibration();
}

bool MainTabBarController::needShowNotification(const std::string& teamId) const
{
    const auto team = svc::im::ChatClient::sharedClient().teamManager().teamById(teamId);
    // A team the manager does not know is treated as unmuted.
    return !team || team->notifyForNewMsg;
}

void MainTabBarController::playSoundAndVibration()
{
    const auto now = ns::Date::now();
    if (!soundAllowed(lastPlaySoundDate_, now))
        return;
    // The time is noted before the switches are read, so the 3 seconds also run when a switch
    // keeps this message silent.
    lastPlaySoundDate_ = now;
    if (!switchIsOn(kMessagePushSwitch))
        return;
    if (switchIsOn(kChatSoundSwitch))
        playNewMessageSound();
    if (switchIsOn(kChatVibrationSwitch))
        ui::Application::shared().playSystemSound(ui::Application::kVibrateSoundId);
}

// Builds and schedules the local notification for a message. The reminder switch stops it
// altogether, while the sound switch and the shared throttle decide only whether it rings. Without
// an ext object nothing is scheduled.
void MainTabBarController::showNotificationWithMessage(const svc::im::MessagePtr& message)
{
    if (!message || !switchIsOn(kMessagePushSwitch))
        return;
    ui::LocalNotification notification;
    notification.fireDate = ns::Date::now().timeIntervalSince1970();
    notification.alertAction = localizedString("open");
    if (svc::im::ChatClient::sharedClient().currentPushSetting().type == 1) {
        const auto name = KvrModelMapper::textForKey(message->remoteExt, "name").value_or(std::string());
        // The push text is preferred and the message text is the fallback: the name "Li", an empty
        // apnsContent and the text "hi" give "Li:hi".
        notification.alertBody = name + ":" + (message->apnsContent.empty() ? message->text : message->apnsContent);
    } else {
        notification.alertBody = "您有一条新消息";
    }
    const auto now = ns::Date::now();
    if (!soundAllowed(lastPlaySoundDate_, now)) {
        // lastPlaySoundDate_ can be read here because soundAllowed refuses only when there is an
        // earlier date.
        KVR_LOGI("skip ringing & vibration {}, {}", now.timeIntervalSince1970(), lastPlaySoundDate_->timeIntervalSince1970());
    } else if (switchIsOn(kChatSoundSwitch)) {
        notification.soundName = ui::LocalNotification::kDefaultSoundName;
        // Here the time is noted only when a sound is attached, so a silent notification does not
        // hold back the next sound.
        lastPlaySoundDate_ = now;
    }
    if (!message->remoteExt.is_object())
        return;
    // openWithNotification reads these keys back when the notification is opened: it wants
    // EaseMessage to be an object and takes the chat from ConversationChatter. Renaming one here
    // breaks that route.
    notification.userInfo = {{"EaseMessage", message->remoteExt},
                             {"MessageType", static_cast<int>(message->messageType)},
                             {"ConversationChatter", message->session.sessionId},
                             {"EaseMessageTo", message->session.sessionId}};
    ui::Application::shared().scheduleLocalNotification(notification);
}

void MainTabBarController::didAddRecentSession(const svc::im::RecentSession& recent, int)
{
    cleanUpRecentSession(recent, true);
}

void MainTabBarController::didUpdateRecentSession(const svc::im::RecentSession& recent, int)
{
    cleanUpRecentSession(recent, false);
}

// Handles a session that was added or changed in one of three ways: drop a foreign team, drop a
// notification message, or recount the unread messages. The first two return without a recount;
// the deletion callbacks further down do their own.
void MainTabBarController::cleanUpRecentSession(const svc::im::RecentSession& recent, bool added)
{
    auto& client = svc::im::ChatClient::sharedClient();
    auto& conversations = client.conversationManager();
    // Membership is tested only for newly added sessions. A team the user is not in is removed
    // both from the remote session list and from the stored messages.
    if (added && recent.session.sessionType == svc::im::SessionType::Team &&
        !client.teamManager().isMyTeam(recent.session.sessionId)) {
        conversations.deleteRemoteSessions({recent.session}, [](const std::optional<svc::im::Error>&) {});
        conversations.deleteAllmessagesInSession(recent.session, true);
        return;
    }
    // These are the messages didReceiveMessage also ignores, so they neither sound nor stay as the
    // session's last message.
    if (recent.lastMessage && isImNotification(*recent.lastMessage)) {
        conversations.deleteMessage(recent.lastMessage);
        return;
    }
    setupUnreadMessageCount();
}

void MainTabBarController::didRemoveRecentSession(const svc::im::RecentSession&, int)
{
    setupUnreadMessageCount();
}

void MainTabBarController::messagesDeletedInSession(const svc::im::Session&)
{
    setupUnreadMessageCount();
}

void MainTabBarController::allMessagesDeleted()
{
    setupUnreadMessageCount();
}

void MainTabBarController::onTeamRemoved(const svc::im::Team& team)
{
    // The callback brings a team, not a session, so the session is put together from its id and
    // the Team type.
    svc::im::ChatClient::sharedClient().conversationManager().deleteAllmessagesInSession(
        {team.teamId, svc::im::SessionType::Team}, true);
}

} // namespace kvr
