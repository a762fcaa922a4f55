/*
 * Checks the blocks a message list hands out for opening chats. The fixture makes the list the
 * root of a message navigation controller and places that fourth, behind three plain tabs, so a
 * test can see both which tab ends up selected and which chat lies on top of the stack. The first
 * two tests call a block, let the queued work run and then read the opened chat's session and
 * fields. The last one calls a copied block after the fixture has let go of everything it could
 * act on.
 */
#include "ViewControllers/MessageListViewController/MessageListViewController.h"

#include "Navigation/HomePageNavigationController.h"
#include "Navigation/MessageNavigationController.h"
#include "Vender/CloudMessage/KvrMessage/MessageViewController.h"
#include "app/AppTest.h"
#include "ui/TabBarController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class MessageListViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        list = std::make_shared<MessageListViewController>();
        messages = std::make_shared<MessageNavigationController>(list);
        std::vector<ui::ViewControllerPtr> tabs;
        for (int index = 0; index < 3; ++index)
            tabs.push_back(std::make_shared<HomePageNavigationController>(std::make_shared<ui::ViewController>()));
        tabs.push_back(messages);
        tabBar = std::make_shared<ui::TabBarController>();
        tabBar->setViewControllers(tabs);
        window = show(tabBar);
    }

    std::shared_ptr<MessageViewController> openedChat() const
    {
        // The cast gives null while something other than a chat is on top, such as the list
        // itself, so the tests assert on the result before using it.
        return std::dynamic_pointer_cast<MessageViewController>(messages->topViewController());
    }

    std::shared_ptr<MessageListViewController> list;
    std::shared_ptr<MessageNavigationController> messages;
    std::shared_ptr<ui::TabBarController> tabBar;
    std::shared_ptr<ui::Window> window;
};

TEST_F(MessageListViewControllerTest, TheChatBlocksSwitchToTheMessageTabAndPushTheChat)
{
    list->messageViewControllerBlock()("team-9", "周末开黑", "group-token", "http://img/a.jpg", "", "",
                                       svc::im::SessionType::Team, false);
    runUntilIdle();

    EXPECT_EQ(tabBar->selectedIndex(), 3);
    auto chat = openedChat();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->session(), (svc::im::Session{"team-9", svc::im::SessionType::Team}));
    EXPECT_EQ(chat->chatName, "周末开黑");
    EXPECT_EQ(chat->chatToken, "group-token");
    EXPECT_EQ(chat->chatAvatar, "http://img/a.jpg");
    EXPECT_TRUE(chat->hidesBottomBarWhenPushed);
    EXPECT_EQ(chat->title(), "周末开黑");

    // Leaving the message tab first means index 3 below can come only from the second block.
    tabBar->setSelectedIndex(0);
    list->messageForFreeViewControllerBlock()("user-1", "小明", "user-1", "", "", "", svc::im::SessionType::P2P,
                                              true, nullptr);
    runUntilIdle();
    EXPECT_EQ(tabBar->selectedIndex(), 3);
    ASSERT_TRUE(openedChat());
    EXPECT_EQ(openedChat()->session(), (svc::im::Session{"user-1", svc::im::SessionType::P2P}));
}

TEST_F(MessageListViewControllerTest, SharingAFriendOpensAPersonChatCarryingTheCard)
{
    User chatFriend;
    chatFriend.user_token = "f-token";
    chatFriend.nickname = "阿杰";
    chatFriend.avatar = "http://img/f.jpg";
    auto card = std::make_shared<User>();
    card->user_token = "card-token";

    list->shareFriendBlock()(chatFriend, card);
    runUntilIdle();

    auto chat = openedChat();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->session(), (svc::im::Session{"f-token", svc::im::SessionType::P2P}));
    EXPECT_EQ(chat->chatName, "阿杰");
    EXPECT_EQ(chat->chatToken, "f-token");
    EXPECT_EQ(chat->chatAvatar, "http://img/f.jpg");
    EXPECT_EQ(chat->shareFriend, card);
}

TEST_F(MessageListViewControllerTest, ABlockKeptAfterTheListIsGoneDoesNothing)
{
    auto block = list->messageViewControllerBlock();
    // Equal addresses show that the accessor returns a reference to one stored block; the auto
    // above makes a copy, which is what outlives the list.
    EXPECT_EQ(&list->messageViewControllerBlock(), &list->messageViewControllerBlock());
    tabBar.reset();
    window.reset();
    messages.reset();
    list.reset();
    // There is no expectation here: the test passes if the call returns without touching the
    // released list.
    block("user-1", "小明", "user-1", "", "", "", svc::im::SessionType::P2P, false);
}

} // namespace
} // namespace kvr::test
