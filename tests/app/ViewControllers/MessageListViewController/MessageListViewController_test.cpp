/*
 * Runs the message list screen inside a four-tab app and checks its rows, taps, title and menus.
 * The base fixture builds the tab bar, the message navigation and the list, and its own tests call
 * the list's blocks directly. A derived fixture adds stubbed HTTP routes, a record store and a
 * logged-in IM client. Its tests deliver messages through a ChatServer into the shared ChatClient,
 * let the queued work run, then read the list's data source, cells and navigation stack. The IM
 * client, user profile and app delegate are shared objects, so the services are reset before and
 * after each of those tests.
 */
#include "ViewControllers/MessageListViewController/MessageListViewController.h"

#include "AppDelegate.h"
#include "KvrServiceAccounts.h"
#include "KvrUserKeys.h"
#include "Models/GodModels.h"
#include "Models/Records/KvrRecordStore.h"
#include "Navigation/HomePageNavigationController.h"
#include "Navigation/MessageNavigationController.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"
#include "ViewControllers/AddFriendViewController/AddFriendViewController.h"
#include "ViewControllers/CompeteOrderViewController/CompeteOrderViewController.h"
#include "ViewControllers/ContactNewViewController/ContactNewViewController.h"
#include "ViewControllers/CreateGroupStepOneViewController/CreateGroupStepOneViewController.h"
#include "ViewControllers/MessageListViewController/ChatListCell.h"
#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotifyViewController.h"
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "ViewControllers/MessageSystemNotifyViewController/MessageSystemNotifyViewController.h"
#include "ViewControllers/OneYuanCompeteOrderViewController/OneYuanCompeteOrderViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "foundation/UserDefaults.h"
#include "net/Reachability.h"
#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"
#include "ui/Driver.h"
#include "ui/TabBarController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Keeps the list behind three placeholder tabs, so that a test can see a block both change the
// selected tab and push onto the message navigation.
class MessageListViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        list = std::make_shared<MessageListViewController>();
        messages = std::make_shared<MessageNavigationController>(list);
        std::vector<ui::ViewControllerPtr> tabs;
        // The fillers take indexes 0, 1 and 2, which puts the message navigation at 3. Tests that
        // expect or select tab 3 depend on this count.
        for (int index = 0; index < 3; ++index)
            tabs.push_back(std::make_shared<HomePageNavigationController>(std::make_shared<ui::ViewController>()));
        tabs.push_back(messages);
        tabBar = std::make_shared<ui::TabBarController>();
        tabBar->setViewControllers(tabs);
        window = show(tabBar);
    }

    // Null when the top screen is something else, for example the list itself after a pop to the
    // root. Tests therefore assert the result before they use it.
    std::shared_ptr<MessageViewController> openedChat() const
    {
        return std::dynamic_pointer_cast<MessageViewController>(messages->topViewController());
    }

    // Root of `messages`, which sits in `tabBar`, which `window` was made from. Dropping this
    // pointer alone does not destroy the list.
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

    // Leaves the message tab, so the 3 expected below can come only from the second block.
    tabBar->setSelectedIndex(0);
    list->messageForFreeViewControllerBlock()("user-1", "小明", "user-1", "", "", "", svc::im::SessionType::P2P,
                                              true, nullptr);
    runUntilIdle();
    EXPECT_EQ(tabBar->selectedIndex(), 3);
    ASSERT_TRUE(openedChat());
    // The test never pops the team chat, so only the session shows that the second block brought
    // up a new screen.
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

    // The friend's user_token serves twice: as the id of the P2P session and as the chat token.
    list->shareFriendBlock()(chatFriend, card);
    runUntilIdle();

    auto chat = openedChat();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->session(), (svc::im::Session{"f-token", svc::im::SessionType::P2P}));
    EXPECT_EQ(chat->chatName, "阿杰");
    EXPECT_EQ(chat->chatToken, "f-token");
    EXPECT_EQ(chat->chatAvatar, "http://img/f.jpg");
    // Compares pointers, so the chat has to hold this very User object and not an equal copy.
    EXPECT_EQ(chat->shareFriend, card);
}

TEST_F(MessageListViewControllerTest, ABlockKeptAfterTheListIsGoneDoesNothing)
{
    // Copies the block out of the list, so the copy outlives the member it came from.
    auto block = list->messageViewControllerBlock();
    // The accessor has to hand out the same stored block on each call and not build a new one.
    EXPECT_EQ(&list->messageViewControllerBlock(), &list->messageViewControllerBlock());
    // All four owners have to go: the tab bar holds the navigation, the navigation holds the list,
    // and the fixture has its own pointer to each. With one left, the list would live on and the
    // call below would prove nothing.
    tabBar.reset();
    window.reset();
    messages.reset();
    list.reset();
    // There is nothing left to inspect, so the test passes when the call returns without touching
    // the destroyed list.
    block("user-1", "小明", "user-1", "", "", "", svc::im::SessionType::P2P, false);
}

// The list on a logged-in IM client: messages arrive with the times the tests give them.
class ConversationListTest : public MessageListViewControllerTest {
protected:
    // Used as token, user_token and IM login alike, so a message whose `from` differs from it
    // comes from somebody else.
    static constexpr const char* kOwnToken = "9f86d081884c7d659a2feaa0c55ad015";

    void SetUp() override
    {
        // Comes before the base SetUp, which builds the list, so conversations and logins of an
        // earlier test are dropped before the new list exists.
        svc::resetSharedServices();
        MessageListViewControllerTest::SetUp();
        transport = FakeTransport::install();
        // These routes all answer with a failure, so screens opened by a tap get a reply but no
        // data. The rows under test come from delivered IM messages alone.
        for (const char* route : {"GodGetRequestList", "CustomerGetResponseList", "GetChatUserIdentity", "GetIncNotify", "GetFavoritesList",
                                  "GetFansAndFavoritesCount", "GetRecomandUsers"})
            transport->reply(route, FakeTransport::failure());
        KvrRecordStore::configureDefaultDatabase();
        // The profile gets its tokens before the login, so rows built once messages arrive can
        // already tell the user's own messages from others.
        MySelfSingleton::sharedInstance().setToken(kOwnToken);
        MySelfSingleton::sharedInstance().setUser_token(kOwnToken);
        auto& client = svc::im::ChatClient::sharedClient();
        client.registerCustomDecoder(std::make_shared<ZIZECustomAttachmentDecoder>());
        client.loginManager().login(kOwnToken, "x", nullptr);
        // Brings the list on screen and lets the login finish before a test delivers its first
        // message.
        tabBar->setSelectedIndex(3);
        runUntilIdle();
    }

    void TearDown() override
    {
        svc::resetSharedServices();
        MessageListViewControllerTest::TearDown();
    }

    static std::string account(KvrSystemAccount role) { return KvrServiceAccounts::accountId(role); }
    // A new handle on each call, all around the same shared client. Tests read
    // deletedRemoteSessions() from a fresh handle, so that record cannot live in the handle
    // itself.
    svc::im::ChatServer server() { return svc::im::ChatServer(svc::im::ChatClient::sharedClient()); }

    /// A text from the peer `from` in its person chat (or in `team`), at `time`.
    void text(const std::string& from, double time, nlohmann::json ext = {{"name", "小林"}, {"avatar", "http://img/l.jpg"}},
              const std::string& team = {})
    {
        auto message = std::make_shared<svc::im::Message>();
        // In a person chat the peer's id is both session id and sender. With `team` set, the
        // session is the team's and `from` still names the writer.
        message->session = team.empty() ? svc::im::Session{from, svc::im::SessionType::P2P} : svc::im::Session{team, svc::im::SessionType::Team};
        message->from = from;
        message->text = "你好";
        message->remoteExt = std::move(ext);
        // Set apart from the order of delivery, which lets a test deliver an old message last.
        message->timestamp = time;
        server().deliverMessages({message});
        // Without this the list might not have handled the message yet, and a test would read
        // stale rows.
        runUntilIdle();
    }

    /// A notice of `type` from a service account, sent by the service, at `time`.
    void notice(const std::string& from, int type, double time)
    {
        auto message = std::make_shared<svc::im::Message>();
        message->session = {from, svc::im::SessionType::P2P};
        message->from = from;
        message->messageType = svc::im::MessageType::Custom;
        // The name, token and is_admin_send fields travel inside the custom content here, not in
        // remoteExt, where text() puts a peer's fields.
        nlohmann::json data = {{"msg", "通知" + std::to_string(type)}, {"name", "客服"}, {"token", "svc-token"}, {"is_admin_send", "1"}};
        // Only type 101 carries this extra field; notices of other types go out without it.
        if (type == 101)
            data["notify_type"] = "ridiro";
        const nlohmann::json content = {{"type", type}, {"data", data}};
        ZIZECustomAttachmentDecoder decoder;
        // Goes through a JSON string and the app's own decoder, so the attachment is whatever the
        // decoder makes of the content and not an object built by hand.
        message->messageObject = svc::im::objects::decodeCustom(content.dump(), &decoder);
        message->timestamp = time;
        server().deliverMessages({message});
        runUntilIdle();
    }

    // Conversation ids from top to bottom, so one comparison checks both which rows exist and
    // their order.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> ids;
        for (const auto& row : list->dataSource())
            ids.push_back(row->conversationId);
        return ids;
    }

    // An id that is not listed gives the row count, one past the last row: with rows a and b, "b"
    // gives 1 and "c" gives 2. Ask only for ids known to be listed.
    long rowOf(const std::string& id) const
    {
        const auto ids = rows();
        return static_cast<long>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    }

    // Null when the table has no ChatListCell to give for that row. The position is looked up on
    // each call, so a reorder between two calls does no harm.
    std::shared_ptr<ChatListCell> cell(const std::string& id) const
    {
        return std::dynamic_pointer_cast<ChatListCell>(list->tableView()->cellForRow({0, rowOf(id)}));
    }

    // Finds the row at the moment of the tap and then lets the resulting push or presentation
    // finish, so the caller can look at the navigation stack at once.
    void tap(const std::string& id)
    {
        ui::Driver().selectRow(*list->tableView(), {0, rowOf(id)});
        runUntilIdle();
    }

    std::shared_ptr<FakeTransport> transport;
};

TEST_F(ConversationListTest, RowsGoNewestFirstWithUnreadNoticesPinnedOnTop)
{
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(list->tableView()->backgroundView()) << "the empty state";
    text("peer-a", 100);
    notice(account(KvrSystemAccount::OfficialNotice), 105, 50);
    text("peer-b", 200);
    notice(account(KvrSystemAccount::OneYuanGrab), 106, 40);
    const auto official = account(KvrSystemAccount::OfficialNotice);
    const auto oneYuan = account(KvrSystemAccount::OneYuanGrab);
    // By time alone the order would be peer-b 200, peer-a 100, official 50, one-yuan 40. The two
    // unread notices come first all the same, and keep newest first between themselves.
    EXPECT_EQ(rows(), (std::vector<std::string>{official, oneYuan, "peer-b", "peer-a"}));
    EXPECT_FALSE(list->tableView()->backgroundView());

    text("peer-a", 200); // the same time as peer-b's: in front of it
    EXPECT_EQ(rows(), (std::vector<std::string>{official, oneYuan, "peer-a", "peer-b"}));

    // Opening the official channel reads it: its row drops into the normal order.
    tap(official);
    // The channel's screen is on top after the tap, so the test returns to the list before it
    // reads the rows again.
    messages->popToRootViewController(false);
    runUntilIdle();
    // The official notice, now read, sorts by its time of 50 and falls behind both peers at 200.
    // The one-yuan notice at 40 is still unread and stays pinned.
    EXPECT_EQ(rows(), (std::vector<std::string>{oneYuan, "peer-a", "peer-b", official}));
    // Pinning and deleting exclude each other: an unread notice cannot be swiped, and once read it
    // can.
    EXPECT_FALSE(list->canEditRow(*list->tableView(), {0, rowOf(oneYuan)}));
    EXPECT_TRUE(list->canEditRow(*list->tableView(), {0, rowOf(official)}));
}

TEST_F(ConversationListTest, TheListTakenAgainFromTheClientStaysNewestFirst)
{
    // The client keeps its conversations in the order they last changed, not by their messages' times.
    text("peer-a", 300);
    text("peer-b", 100);
    text("peer-c", 200);
    // Arrival order was a, b, c with times 300, 100 and 200. Sorting by last change would put
    // peer-c first; sorting by time puts it in the middle.
    EXPECT_EQ(rows(), (std::vector<std::string>{"peer-a", "peer-c", "peer-b"}));
    EXPECT_TRUE(ui::Driver().commitDelete(*list->tableView(), {0, rowOf("peer-c")}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"peer-a", "peer-b"}));
    // Arrives last but belongs in the middle, since 150 lies between 300 and 100. This also shows
    // that the order holds after a deletion.
    text("peer-d", 150);
    EXPECT_EQ(rows(), (std::vector<std::string>{"peer-a", "peer-d", "peer-b"}));
}

TEST_F(ConversationListTest, LeftTeamsAndNotificationsNeverBecomeRows)
{
    // The user never joined this team. Its message must give no row, and the conversation must go
    // both from the server and from the client's recent sessions.
    text("peer-a", 100, {{"name", "小林"}}, "team-gone");
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(server().deletedRemoteSessions(), (std::vector<svc::im::Session>{{"team-gone", svc::im::SessionType::Team}}));
    EXPECT_TRUE(svc::im::ChatClient::sharedClient().conversationManager().allRecentSessions().empty());

    auto notification = std::make_shared<svc::im::Message>();
    notification->session = {"peer-n", svc::im::SessionType::P2P};
    notification->from = "peer-n";
    notification->messageType = svc::im::MessageType::Notification;
    notification->messageObject = std::make_shared<svc::im::NotificationObject>();
    server().deliverMessages({notification});
    runUntilIdle();
    EXPECT_TRUE(rows().empty());
    const auto recents = svc::im::ChatClient::sharedClient().conversationManager().allRecentSessions();
    // Asserted and not just expected, because front() on an empty vector is undefined.
    ASSERT_EQ(recents.size(), 1u);
    // The conversation stays in the client without a last message, so the list has to leave such
    // an entry out by itself.
    EXPECT_FALSE(recents.front().lastMessage) << "the notification was deleted on arrival";

    // After joining, a message from the same sender does make a row. Its preview starts with the
    // sender's name because the session is a team.
    server().joinTeam({.teamId = "team-1", .teamName = "开黑", .members = {}});
    text("peer-a", 100, {{"name", "小林"}, {"nameTo", "周末开黑"}}, "team-1");
    EXPECT_EQ(rows(), std::vector<std::string>{"team-1"});
    EXPECT_EQ(list->dataSource().front()->detailText, "小林 : 你好");
}

TEST_F(ConversationListTest, ASwipeDeletesAReadConversationOnTheDeviceAndTheServer)
{
    notice(account(KvrSystemAccount::SystemNotice), 104, 100);
    text("peer-a", 50);
    const auto system = account(KvrSystemAccount::SystemNotice);
    // An unread notice refuses the swipe, and both rows stay.
    EXPECT_FALSE(ui::Driver().commitDelete(*list->tableView(), {0, rowOf(system)}));
    EXPECT_EQ(rows().size(), 2u);

    // This chat was not opened either, yet it can be deleted: being unread holds back a service
    // notice, not a person's chat.
    EXPECT_TRUE(ui::Driver().commitDelete(*list->tableView(), {0, rowOf("peer-a")}));
    EXPECT_EQ(rows(), std::vector<std::string>{system});
    // Exactly one entry, so the refused swipe above sent no deletion to the server.
    EXPECT_EQ(server().deletedRemoteSessions(), (std::vector<svc::im::Session>{{"peer-a", svc::im::SessionType::P2P}}));
}

TEST_F(ConversationListTest, TapsOpenChannelsChatsOrNothing)
{
    // Pairs each service account with the screen its row opens. The account decides, not the
    // notice type: type 104 opens the system screen for one account and an ordinary chat for the
    // two customer services.
    const struct {
        KvrSystemAccount role;
        int type;
        // A typeid name, which can be compared with the screen shown and also labels a failing
        // case in the trace.
        const char* screen;
    } channels[] = {
        {KvrSystemAccount::GrabOrderNotice, 101, typeid(CompeteOrderViewController).name()},
        {KvrSystemAccount::OrderStatus, 103, typeid(MessageOrderStatusViewController).name()},
        {KvrSystemAccount::SystemNotice, 104, typeid(MessageSystemNotifyViewController).name()},
        {KvrSystemAccount::OfficialNotice, 105, typeid(MessageOfficialNotifyViewController).name()},
        {KvrSystemAccount::OneYuanGrab, 106, typeid(OneYuanCompeteOrderViewController).name()},
        {KvrSystemAccount::OfficialCustomerService, 104, typeid(MessageViewController).name()},
        {KvrSystemAccount::GodCustomerService, 104, typeid(MessageViewController).name()},
    };
    // Grows by one with each message, so each new row is newer than those before it. After the
    // seven channels it stands at 107, the time of the first peer text below.
    double time = 100;
    for (const auto& channel : channels) {
        SCOPED_TRACE(channel.screen);
        notice(account(channel.role), channel.type, time++);
        tap(account(channel.role));
        const auto top = messages->topViewController();
        ASSERT_TRUE(top);
        // typeid needs a reference to the object itself to give its runtime class; applied to the
        // shared pointer it would name the pointer type.
        const auto& shown = *top;
        EXPECT_EQ(typeid(shown).name(), std::string(channel.screen));
        EXPECT_TRUE(shown.hidesBottomBarWhenPushed);
        // Returns to the list between cases, or the next check could find the previous screen
        // still on top.
        messages->popToRootViewController(false);
        runUntilIdle();
    }

    // A peer who writes the service's flags into its message still gets its chat.
    text("peer-f", time++, {{"name", "假客服"}, {"avatar", "http://img/f.jpg"}, {"is_admin_send", "1"}, {"token", "svc-token"}});
    tap("peer-f");
    ASSERT_TRUE(openedChat());
    EXPECT_EQ(openedChat()->chatName, "假客服");
    messages->popToRootViewController(false);
    runUntilIdle();

    // A peer without an avatar is reachable too.
    text("peer-n", time++, {{"name", "无头像"}});
    tap("peer-n");
    ASSERT_TRUE(openedChat());
    EXPECT_EQ(openedChat()->session(), (svc::im::Session{"peer-n", svc::im::SessionType::P2P}));
    EXPECT_EQ(openedChat()->chatName, "无头像");
    // A missing avatar arrives as an empty string and does not stop the chat from opening.
    EXPECT_EQ(openedChat()->chatAvatar, "");
}

TEST_F(ConversationListTest, TheOrderRequestRowPresentsTheResponsesOfTheStoredOrder)
{
    const auto requests = account(KvrSystemAccount::OrderRequest);
    notice(requests, 101, 100);
    // No order id is stored yet, so the tap presents nothing and pushes nothing; the single
    // controller counted below is the list.
    tap(requests);
    EXPECT_FALSE(list->presentedViewController());
    EXPECT_EQ(messages->viewControllers().size(), 1u);
    EXPECT_EQ(svc::im::ChatClient::sharedClient().conversationManager().allUnreadCount(), 0) << "marked read all the same";

    // The key is made from the user's token, so the stored order belongs to this account and
    // another login would not find it.
    ns::UserDefaults::standardUserDefaults().setString("7310", KvrUserKeys::playOrderId(kOwnToken));
    tap(requests);
    // The responses screen comes wrapped in its own navigation controller and is presented over
    // the list, not pushed onto `messages`.
    auto* navigation = dynamic_cast<ui::NavigationController*>(list->presentedViewController());
    ASSERT_TRUE(navigation);
    auto responses = std::dynamic_pointer_cast<SelectGodViewController>(navigation->viewControllers().front());
    ASSERT_TRUE(responses);
    EXPECT_EQ(responses->playOrderId, "7310");
    EXPECT_EQ(navigation->navigationBar().barTintColor(), ui::Color::rgb(0, 185, 239));
}

TEST_F(ConversationListTest, RowsShowRedNamesBellsDraftsAndCounts)
{
    auto god = std::make_shared<GodInfo>();
    MySelfSingleton::sharedInstance().setGod_model(god);
    // Builds a second list just for its effect on the shared profile: the fixture's own list was
    // put on screen before this god existed. Loading the view fills in the missing setting.
    std::make_shared<MessageListViewController>()->view();
    EXPECT_EQ(god->is_silence, "0") << "a god profile without the setting gets \"0\"";
    // Silences the grab notices, which is what the bell on the grab row below reports.
    god->is_silence = "1";

    const auto grab = account(KvrSystemAccount::GrabOrderNotice);
    const auto service = account(KvrSystemAccount::OfficialCustomerService);
    notice(grab, 101, 100);
    notice(service, 104, 90);
    server().joinTeam({.teamId = "team-muted", .teamName = "静音", .notifyForNewMsg = false, .members = {}});
    text("peer-a", 80, {{"name", "小林"}, {"nameTo", "静音群"}}, "team-muted");
    // Saved straight to the record store before peer-d has a conversation, so the row has to look
    // the draft up by the peer's id.
    KvrRecordStore::saveDraft("peer-d", "明天再约");
    // Enough messages to show that the count is written out in full, "120", with no shortened form
    // for large numbers.
    for (int count = 0; count < 120; ++count)
        text("peer-d", 70);
    // Called by hand, since no change of screen in this test would make the list appear again.
    list->viewWillAppear(false);

    EXPECT_EQ(cell(service)->nameLabel()->textColor(), ui::Color::redColor());
    EXPECT_EQ(cell(grab)->nameLabel()->textColor(), ui::Color::blackColor());
    EXPECT_FALSE(cell(grab)->ringBellImageView()->isHidden()) << "the grab notices of a god who silenced them";
    EXPECT_TRUE(cell(service)->ringBellImageView()->isHidden());
    EXPECT_FALSE(cell("team-muted")->ringBellImageView()->isHidden());
    const auto drafted = cell("peer-d");
    ASSERT_TRUE(drafted->detailLabel()->attributedText());
    EXPECT_EQ(drafted->detailLabel()->attributedText()->string(), "[草稿] 明天再约");
    // Checks the colour of the first run only; the line above covers the whole text.
    EXPECT_EQ(drafted->detailLabel()->attributedText()->runs.front().color, zv::toColor("b71414"));
    EXPECT_EQ(drafted->unreadLabel()->text(), "120");
    EXPECT_FALSE(drafted->unreadLabel()->isHidden());

    // Marks the chat read through the client and not by a tap, so the list has to notice the
    // change by itself.
    svc::im::ChatClient::sharedClient().conversationManager().markAllMessagesReadInSession({"peer-d", svc::im::SessionType::P2P});
    runUntilIdle();
    EXPECT_TRUE(cell("peer-d")->unreadLabel()->isHidden());
}

TEST_F(ConversationListTest, TheTitleFollowsTheConnection)
{
    // Reads the title anew on each call, so each check sees the current one.
    const auto title = [this] { return list->navigationItem().title(); };
    server().reportLoginStep(svc::im::LoginStep::LinkServer);
    runUntilIdle();
    EXPECT_EQ(title(), "连接中...");
    server().reportLoginStep(svc::im::LoginStep::LinkServerOK);
    runUntilIdle();
    // A successful link does not restore the title at once. It changes only after the clock has
    // moved on, whereas the failure below shows without any wait.
    EXPECT_EQ(title(), "连接中...");
    advance(1);
    EXPECT_EQ(title(), "消息");
    server().reportLoginStep(svc::im::LoginStep::LinkServerFailed);
    runUntilIdle();
    EXPECT_EQ(title(), "消息(未连接)");
    server().reportLoginStep(svc::im::LoginStep::SyncOK);
    advance(1);
    EXPECT_EQ(title(), "消息");
    net::Reachability::shared().set(net::Reachability::Status::NotReachable);
    runUntilIdle();
    EXPECT_EQ(title(), "消息(未连接)");
    // A network that is back does not mean the IM link is. No login step has been reported since,
    // so the title keeps saying it is not connected.
    net::Reachability::shared().set(net::Reachability::Status::ReachableViaWiFi);
    runUntilIdle();
    EXPECT_EQ(title(), "消息(未连接)");
}

TEST_F(ConversationListTest, TheBarOpensContactsAndTheAddMenu)
{
    list->contactButtonAction();
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<ContactNewViewController>(messages->topViewController()));
    messages->popToRootViewController(false);

    list->addButtonAction();
    runUntilIdle();
    ASSERT_TRUE(list->menuPopover());
    EXPECT_TRUE(list->menuPopover()->containerButton()->superview());
    // The left edge is 375 - 145 = 230. With a width of 140 the menu ends at 370, which leaves 5
    // points to the right edge.
    EXPECT_EQ(list->menuPopover()->frame(), (ui::Rect{{375 - 145, 64}, {140, 161}}));
    list->addButtonAction(); // a second tap closes it
    // The closed menu leaves its superview only after some time, so the clock is moved on before
    // the check.
    advance(1);
    EXPECT_FALSE(list->menuPopover()->containerButton()->superview());

    AppDelegate::shared().setGpsCity("");
    // Item 2 needs a GPS city. This pass ends with a hint on the list and nothing pushed; the
    // second pass, with a city set, opens the group screen.
    list->selectMenuItem(2);
    runUntilIdle();
    EXPECT_EQ(hudTexts(*list->view()), std::vector<std::string>{"请开启定位服务来创建群组哦"});
    EXPECT_EQ(messages->viewControllers().size(), 1u);
    advance(3);
    AppDelegate::shared().setGpsCity("上海");
    list->selectMenuItem(2);
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<CreateGroupStepOneViewController>(messages->topViewController()));
    messages->popToRootViewController(false);
    list->selectMenuItem(0);
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<AddFriendViewController>(messages->topViewController()));
}

} // namespace
} // namespace kvr::test
