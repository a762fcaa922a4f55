#pragma once
// The root screen of the Message tab: the user's recent conversations. Other screens open a chat
// through its three blocks, which switch to the Message tab and push the chat screen there.
#include "Models/UserModels.h"
#include "services/im/ChatTypes.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class TabBarController;
}

namespace kvr {

struct InvitePlay;
class MessageViewController;

class MessageListViewController : public ui::ViewController {
public:
    /// (session id, chat name, chat token, chat avatar, two texts not used, session type, a flag not used)
    using MessageViewControllerBlock =
        std::function<void(const std::string& sessionId, const std::string& chatName, const std::string& chatToken,
                           const std::string& chatAvatar, const std::string&, const std::string&,
                           svc::im::SessionType sessionType, bool)>;
    /// The same, followed by an invitation that is not used.
    using MessageForFreeViewControllerBlock =
        std::function<void(const std::string& sessionId, const std::string& chatName, const std::string& chatToken,
                           const std::string& chatAvatar, const std::string&, const std::string&,
                           svc::im::SessionType sessionType, bool, const std::shared_ptr<InvitePlay>&)>;
    /// (the friend to chat with, the user to send as a card)
    using ShareFriendBlock = std::function<void(const User& chatFriend, const std::shared_ptr<User>& card)>;

    /// The conversation list of a tab bar: the first screen of its Message tab; none when missing.
    static std::shared_ptr<MessageListViewController> inTabBar(const ui::TabBarController& tabBar);

    // Each block is made on first request and kept; it holds the screen weakly.
    const MessageViewControllerBlock& messageViewControllerBlock();
    const MessageForFreeViewControllerBlock& messageForFreeViewControllerBlock();
    const ShareFriendBlock& shareFriendBlock();

private:
    /// Selects the Message tab and pushes `chat`, animated, with the tab bar hidden.
    void openChat(const std::shared_ptr<MessageViewController>& chat);
    static std::shared_ptr<MessageViewController> makeChat(const std::string& sessionId, svc::im::SessionType type,
                                                           const std::string& chatName, const std::string& chatToken,
                                                           const std::string& chatAvatar);
    std::weak_ptr<MessageListViewController> weakSelf();

    MessageViewControllerBlock messageViewControllerBlock_;
    MessageForFreeViewControllerBlock messageForFreeViewControllerBlock_;
    ShareFriendBlock shareFriendBlock_;
};

} // namespace kvr
