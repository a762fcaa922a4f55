// Routing of opened pushes and local notifications to their tab and screen.
//
// Who sent a notice is decided only by the session it arrived in ("ConversationChatter", the IM
// session id): the fields inside "EaseMessage" are written by the sender and serve for display.
#include "MainTabBarController.h"

#include "KvrServiceAccounts.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/CommonWebViewController/CommonWebViewController.h"
#include "ViewControllers/CompeteOrderViewController/CompeteOrderViewController.h"
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesViewController.h"
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "ViewControllers/MessageSystemNotifyViewController/MessageSystemNotifyViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"

#include "foundation/Log.h"
#include "services/im/ChatClient.h"
#include "ui/Application.h"

namespace kvr {
namespace {

/// The text under `key` of a JSON object; empty when it is missing or not a text.
std::string textOf(const nlohmann::json& object, const char* key)
{
    return KvrModelMapper::textForKey(object, key).value_or(std::string());
}

void pushHidingTabBar(ui::NavigationController& navigation, const ui::ViewControllerPtr& screen, bool animated)
{
    // Must be set before the push, since the navigation reads the flag while pushing.
    screen->hidesBottomBarWhenPushed = true;
    navigation.pushViewController(screen, animated);
}

} // namespace

void MainTabBarController::didReceiveLocalNotification(const ui::LocalNotification& notification)
{
    // An empty or non-object userInfo is ignored. What showNotificationWithMessage writes has no
    // "type", so it ends in the EaseMessage branch.
    if (notification.userInfo.is_object() && !notification.userInfo.empty())
        openWithNotification(notification.userInfo);
}

void MainTabBarController::popSelectedTab()
{
    // Not animated, so a push that follows starts from the root screen at once. A tab without a
    // navigation controller is left as it is.
    if (auto* navigation = selectedNavigationController())
        navigation->popToRootViewController(false);
}

// Chooses the screen by "type" first and looks at "EaseMessage" only when no known type matches. A
// payload with the type "reserve_warning" therefore opens nothing, even if it also carries a
// message. An unknown type without a message is ignored too.
void MainTabBarController::openWithNotification(const nlohmann::json& payload)
{
    if (!payload.is_object())
        return;
    const auto type = textOf(payload, "type");
    if (type == "dongtai_replyed") {
        // Popping first puts the new screen directly above the tab's root, so going back does not
        // lead through whatever was open before.
        popSelectedTab();
        if (auto* navigation = selectedNavigationController())
            pushHidingTabBar(*navigation,
                             std::make_shared<FeedMessagesViewController>(MySelfSingleton::sharedInstance().token(),
                                                                          FeedMessagesViewController::kRepliesType, ns::Date::now()),
                             false);
    } else if (type == "request_will_exprise") {
        popSelectedTab();
        if (auto* navigation = selectedNavigationController()) {
            // Styles the bar of the tab's own navigation, so the colours belong to that bar and
            // not just to the pushed screen.
            styleResponsesBar(navigation->navigationBar());
            pushHidingTabBar(*navigation, std::make_shared<SelectGodViewController>(), false);
        }
    } else if (type == "webpage") {
        popSelectedTab();
        if (auto* navigation = selectedNavigationController())
            pushHidingTabBar(*navigation,
                             std::make_shared<CommonWebViewController>(textOf(payload, "title"), textOf(payload, "url"),
                                                                       textOf(payload, "share_img")),
                             false);
    } else if (type == "reserve_warning") {
        return;
    } else if (payload.contains("EaseMessage") && payload["EaseMessage"].is_object()) {
        // The session id alone separates a notice account from a chat. Names or tokens inside
        // EaseMessage have no say in it.
        const auto chatter = textOf(payload, "ConversationChatter");
        if (KvrServiceAccounts::isNoticeChannel(chatter))
            openNoticeChannel(chatter);
        else
            jumpToChatList(payload);
    }
}

// Marks the notice session as read, clears the current tab and opens the screen of that account.
// Call it only with an id that isNoticeChannel accepts, because the account lookup below is
// dereferenced without a test.
void MainTabBarController::openNoticeChannel(const std::string& chatter)
{
    svc::im::ChatClient::sharedClient().conversationManager().markAllMessagesReadInSession(
        {chatter, svc::im::SessionType::P2P});
    // Applies to the tab selected on entry, so it has to run before the switch to the message tab.
    popSelectedTab();
    // Pushes on the message tab's navigation whichever tab was selected before. If that navigation
    // is not set, only the tab changes.
    const auto onMessageTab = [this](const ui::ViewControllerPtr& screen) {
        setSelectedIndex(kMessageTab);
        if (messageNavigation_)
            pushHidingTabBar(*messageNavigation_, screen, false);
    };
    // Pushes on the navigation of the screen on top. When a screen of the same kind is there
    // already, the selected tab stays and the new one goes above it; otherwise the message tab is
    // selected first.
    const auto onTopScreen = [this](const ui::ViewControllerPtr& screen, bool alreadyOnTop) {
        if (!alreadyOnTop)
            setSelectedIndex(kMessageTab);
        // Looked up after the possible tab switch, so the push goes to the screen that is on top
        // then and not to the one left behind.
        auto* top = ui::currentViewController();
        if (auto* navigation = top ? top->navigationController() : nullptr)
            pushHidingTabBar(*navigation, screen, true);
    };
    switch (*KvrServiceAccounts::accountOfId(chatter)) {
    case KvrSystemAccount::GrabOrderNotice:
        onMessageTab(std::make_shared<CompeteOrderViewController>());
        break;
    case KvrSystemAccount::OrderRequest:
        onMessageTab(std::make_shared<SelectGodViewController>());
        break;
    case KvrSystemAccount::OrderStatus:
        // The type test is evaluated before onTopScreen changes the tab, but after the pop above,
        // so it sees what remained on top.
        onTopScreen(std::make_shared<MessageOrderStatusViewController>(),
                    dynamic_cast<MessageOrderStatusViewController*>(ui::currentViewController()) != nullptr);
        break;
    case KvrSystemAccount::SystemNotice:
        onTopScreen(std::make_shared<MessageSystemNotifyViewController>(),
                    dynamic_cast<MessageSystemNotifyViewController*>(ui::currentViewController()) != nullptr);
        break;
    // Other notice accounts, such as OfficialNotice, have no screen here: their session is marked
    // read and the current tab is popped, nothing more.
    default:
        break;
    }
}

void MainTabBarController::jumpToChatList(const nlohmann::json& payload)
{
    if (!payload.is_object() || !payload.contains("EaseMessage") || !payload["EaseMessage"].is_object())
        return;
    const auto& easeMessage = payload["EaseMessage"];
    const auto chatter = textOf(payload, "ConversationChatter");
    // The order differs on purpose. On the message tab the pop must come first, or it would remove
    // the chat just pushed. From another tab the pop clears that tab, while the chat waits on the
    // message navigation until the tab is selected.
    if (selectedIndex() == kMessageTab) {
        popSelectedTab();
        openMessageViewController(easeMessage, chatter);
    } else {
        openMessageViewController(easeMessage, chatter);
        popSelectedTab();
        setSelectedIndex(kMessageTab);
    }
}

// Builds the chat screen and pushes it on the message navigation. A non-empty groupAvatar makes it
// a team chat, otherwise it is one to one. Without a navigation or a session id nothing opens.
void MainTabBarController::openMessageViewController(const nlohmann::json& easeMessage, const std::string& conversationChatter)
{
    if (!messageNavigation_ || conversationChatter.empty())
        return;
    std::shared_ptr<MessageViewController> chat;
    if (const auto groupAvatar = textOf(easeMessage, "groupAvatar"); !groupAvatar.empty()) {
        chat = std::make_shared<MessageViewController>(svc::im::Session{conversationChatter, svc::im::SessionType::Team});
        chat->chatName = textOf(easeMessage, "nameTo");
        chat->chatToken = textOf(easeMessage, "grouptoken");
        chat->chatAvatar = groupAvatar;
    } else {
        // The user sent the first message: the names of the other side are the "To" ones.
        const bool ownFirst = textOf(easeMessage, "token") == MySelfSingleton::sharedInstance().user_token();
        // If the message's "token" is the user's own, "avatar" would show the user, so "avatarTo"
        // and "nameTo" are taken; for a message from the other side it is "avatar" and "name".
        const auto avatar = textOf(easeMessage, ownFirst ? "avatarTo" : "avatar");
        // No avatar means no chat screen, yet jumpToChatList still brings up the message tab.
        if (avatar.empty())
            return;
        chat = std::make_shared<MessageViewController>(svc::im::Session{conversationChatter, svc::im::SessionType::P2P});
        chat->chatName = textOf(easeMessage, ownFirst ? "nameTo" : "name");
        // In a one-to-one chat the session id serves as the token, not the "token" field of the
        // message.
        chat->chatToken = conversationChatter;
        chat->chatAvatar = avatar;
    }
    pushHidingTabBar(*messageNavigation_, chat, true);
}

} // namespace kvr
