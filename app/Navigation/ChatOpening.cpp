/*
 * Finds the conversation list inside the tab bar and has its blocks open chats, so no chat screen
 * is built here. The person-to-person and team entry points share one helper, which looks up the
 * list first and then opens the chat and unwinds the calling screen's stack in an order that
 * depends on the tab. When the list can't be found, they leave the navigation untouched.
 */
#include "Navigation/ChatOpening.h"

#include "MainTabBarController.h"
#include "Navigation/MessageNavigationController.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"

#include <functional>

namespace kvr::ChatOpening {

std::shared_ptr<MessageListViewController> conversationList(const ui::TabBarController* tabs)
{
    const auto messageTab = static_cast<size_t>(MainTabBarController::kMessageTab);
    if (!tabs || tabs->viewControllers().size() <= messageTab)
        return nullptr;
    // Both casts yield null for another type, so a tab without a navigation controller, or a stack
    // with a different root, counts as having no list.
    const auto messages = std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[messageTab]);
    if (!messages || messages->viewControllers().empty())
        return nullptr;
    return std::dynamic_pointer_cast<MessageListViewController>(messages->viewControllers().front());
}

bool openChat(const ui::TabBarController* tabs, const ChatPartner& partner, ChatBlock block)
{
    const auto list = conversationList(tabs);
    if (!list) {
        KVR_LOGW("no conversation list to open a chat in");
        return false;
    }
    // The partner's token is passed twice, as session id and as the chat's token; the free-order
    // block takes one more argument, left null here.
    if (block == ChatBlock::forFree)
        list->messageForFreeViewControllerBlock()(partner.token, partner.name, partner.token, partner.avatar, "", "",
                                                  svc::im::SessionType::P2P, false, nullptr);
    else
        list->messageViewControllerBlock()(partner.token, partner.name, partner.token, partner.avatar, "", "",
                                           svc::im::SessionType::P2P, false);
    return true;
}

namespace {

/// Takes `screen`'s stack back to its root around `open`, which opens the chat through `list`.
void openChatAroundScreen(ui::ViewController& screen, const std::function<void(MessageListViewController& list)>& open)
{
    const auto list = conversationList(screen.tabBarController());
    if (!list)
        return;
    // Popping may take `screen` off its stack: both stay alive until the chat is open.
    const auto keepScreen = screen.shared_from_this();
    // Read before anything is popped, because a popped screen may no longer report its stack.
    auto* own = screen.navigationController();
    const auto keepStack = own ? own->shared_from_this() : nullptr;
    // The chat is pushed on the Message tab's stack, so popping that stack afterwards would remove
    // the new chat; any other stack can be unwound once the chat is open.
    const bool inMessageTab = dynamic_cast<MessageNavigationController*>(own) != nullptr;
    if (own && inMessageTab)
        own->popToRootViewController(false);
    open(*list);
    if (own && !inMessageTab)
        own->popToRootViewController(false);
}

} // namespace

void openChatFromScreen(ui::ViewController& screen, const ChatPartner& partner, ChatBlock block)
{
    const auto* tabs = screen.tabBarController();
    // Capturing `partner` by reference is fine because the helper runs the lambda before it
    // returns.
    openChatAroundScreen(screen, [tabs, &partner, block](MessageListViewController&) { openChat(tabs, partner, block); });
}

void openTeamChatFromScreen(ui::ViewController& screen, const std::string& teamId, const ChatPartner& group)
{
    // Unlike a person's chat, the session id (`teamId`) differs from the token (`group.token`).
    openChatAroundScreen(screen, [&teamId, &group](MessageListViewController& list) {
        list.messageViewControllerBlock()(teamId, group.name, group.token, group.avatar, "", "", svc::im::SessionType::Team, false);
    });
}

bool chatLiesBelowTop(const ui::ViewController& screen, std::size_t screensBelow)
{
    const auto* navigation = screen.navigationController();
    if (!navigation)
        return false;
    const auto& stack = navigation->viewControllers();
    // The size check comes first because the unsigned subtraction would wrap: 3 screens with
    // `screensBelow` 1 test index 1, while 1 screen with 1 gives false.
    return stack.size() > screensBelow && dynamic_cast<const MessageViewController*>(stack[stack.size() - 1 - screensBelow].get());
}

void returnToChatOrOpen(ui::ViewController& screen, bool fromChat, const ChatPartner& partner)
{
    if (!fromChat) {
        openChatFromScreen(screen, partner);
        return;
    }
    if (auto* navigation = screen.navigationController())
        navigation->popViewController(true);
}

} // namespace kvr::ChatOpening
