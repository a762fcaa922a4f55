#include "ViewControllers/MessageListViewController/MessageListViewController.h"

#include "Vender/CloudMessage/KvrMessage/MessageViewController.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"

namespace kvr {

namespace {
constexpr long kMessageTabIndex = 3;
} // namespace

std::shared_ptr<MessageListViewController> MessageListViewController::inTabBar(const ui::TabBarController& tabBar)
{
    const auto& tabs = tabBar.viewControllers();
    const auto index = static_cast<size_t>(kMessageTabIndex);
    const auto messages = tabs.size() > index ? std::dynamic_pointer_cast<ui::NavigationController>(tabs[index]) : nullptr;
    return messages && !messages->viewControllers().empty()
               ? std::dynamic_pointer_cast<MessageListViewController>(messages->viewControllers().front())
               : nullptr;
}

std::weak_ptr<MessageListViewController> MessageListViewController::weakSelf()
{
    return std::static_pointer_cast<MessageListViewController>(shared_from_this());
}

const MessageListViewController::MessageViewControllerBlock& MessageListViewController::messageViewControllerBlock()
{
    if (!messageViewControllerBlock_) {
        messageViewControllerBlock_ = [weak = weakSelf()](const std::string& sessionId, const std::string& chatName,
                                                          const std::string& chatToken, const std::string& chatAvatar,
                                                          const std::string&, const std::string&,
                                                          svc::im::SessionType sessionType, bool) {
            if (auto self = weak.lock())
                self->openChat(makeChat(sessionId, sessionType, chatName, chatToken, chatAvatar));
        };
    }
    return messageViewControllerBlock_;
}

const MessageListViewController::MessageForFreeViewControllerBlock&
MessageListViewController::messageForFreeViewControllerBlock()
{
    if (!messageForFreeViewControllerBlock_) {
        messageForFreeViewControllerBlock_ = [weak = weakSelf()](const std::string& sessionId,
                                                                 const std::string& chatName,
                                                                 const std::string& chatToken,
                                                                 const std::string& chatAvatar, const std::string&,
                                                                 const std::string&, svc::im::SessionType sessionType,
                                                                 bool, const std::shared_ptr<InvitePlay>&) {
            if (auto self = weak.lock())
                self->openChat(makeChat(sessionId, sessionType, chatName, chatToken, chatAvatar));
        };
    }
    return messageForFreeViewControllerBlock_;
}

const MessageListViewController::ShareFriendBlock& MessageListViewController::shareFriendBlock()
{
    if (!shareFriendBlock_) {
        shareFriendBlock_ = [weak = weakSelf()](const User& chatFriend, const std::shared_ptr<User>& card) {
            auto self = weak.lock();
            if (!self)
                return;
            const auto token = chatFriend.user_token.value_or("");
            auto chat = makeChat(token, svc::im::SessionType::P2P, chatFriend.nickname.value_or(""), token,
                                 chatFriend.avatar.value_or(""));
            chat->shareFriend = card;
            self->openChat(chat);
        };
    }
    return shareFriendBlock_;
}

std::shared_ptr<MessageViewController> MessageListViewController::makeChat(const std::string& sessionId,
                                                                           svc::im::SessionType type,
                                                                           const std::string& chatName,
                                                                           const std::string& chatToken,
                                                                           const std::string& chatAvatar)
{
    auto chat = std::make_shared<MessageViewController>(svc::im::Session{sessionId, type});
    chat->chatName = chatName;
    chat->chatToken = chatToken;
    chat->chatAvatar = chatAvatar;
    return chat;
}

void MessageListViewController::openChat(const std::shared_ptr<MessageViewController>& chat)
{
    if (auto* tabBar = tabBarController())
        tabBar->setSelectedIndex(kMessageTabIndex);
    chat->hidesBottomBarWhenPushed = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(chat, true);
}

} // namespace kvr
