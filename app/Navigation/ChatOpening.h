#pragma once
// Opening a person-to-person chat from a screen outside the Message tab, through the conversation
// list at the root of that tab (its chat-opening block selects the tab and pushes the chat there).
// A group's team chat opens the same way.
#include <cstddef>
#include <memory>
#include <string>

namespace ui {
class TabBarController;
class ViewController;
} // namespace ui

namespace kvr {

class MessageListViewController;

namespace ChatOpening {

/// The other side of the chat.
struct ChatPartner {
    std::string token; // also the chat's session id
    std::string name;
    std::string avatar;
};

/// Which of the conversation list's chat-opening blocks opens the chat: the usual one, or the one a
/// free order opens the chat with its god through.
enum class ChatBlock { message, forFree };

/// The conversation list at the root of the Message tab of `tabs`; none when the tab or its list is
/// missing.
std::shared_ptr<MessageListViewController> conversationList(const ui::TabBarController* tabs);

/// Opens the chat with `partner` through the conversation list of `tabs`; false when there is none.
bool openChat(const ui::TabBarController* tabs, const ChatPartner& partner, ChatBlock block = ChatBlock::message);

/// Opens the chat with `partner` through `screen`'s own tab bar and takes `screen`'s navigation
/// stack back to its root without animation: before the chat opens when that stack is the Message
/// tab's, after it otherwise. Nothing happens without a conversation list.
void openChatFromScreen(ui::ViewController& screen, const ChatPartner& partner, ChatBlock block = ChatBlock::message);

/// The same for the team chat `teamId` of a group: `group` names the chat's token (the group's id),
/// name and avatar.
void openTeamChatFromScreen(ui::ViewController& screen, const std::string& teamId, const ChatPartner& group);

/// Whether the screen `screensBelow` places under the top of `screen`'s stack is a chat (1: the
/// one directly below the top).
bool chatLiesBelowTop(const ui::ViewController& screen, std::size_t screensBelow);

/// What an order screen's send-message button does: with `fromChat`, one animated step back to that
/// chat; otherwise openChatFromScreen.
void returnToChatOrOpen(ui::ViewController& screen, bool fromChat, const ChatPartner& partner);

} // namespace ChatOpening
} // namespace kvr
