// The order-status channel: the fetch and its cursor, the archive per user, the rows' actions and
// their replies, the overdue rule, a row's tap, the pulse and deleting with a long press.
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"

#include "KvrServiceAccounts.h"
#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"
#include "ViewControllers/GodPlayDetailsViewController/GodPlayDetailsViewController.h"
#include "ViewControllers/GodRateBuyerViewController/GodRateBuyerViewController.h"
#include "ViewControllers/InviteOrderDetailViewController/InviteOrderDetailViewController.h"
#include "ViewControllers/PlayDetailsViewController/PlayDetailsViewController.h"
#include "ViewControllers/UnfinishedGodOrderDetailViewController/UnfinishedGodOrderDetailViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "Views/KvrCommonTableViewCell/KvrCommonTableViewCell.h"
#include "Views/OrderViews/KvrPlayOrderCreateTableViewCell.h"
#include "app/ViewControllers/GodOrders/GodOrderTest.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"
#include "ui/LayerAnimation.h"
#include "ui/RefreshControl.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kvr::test {
namespace {

/// A notice as "GetIncNotify" sends it; the test's now is 2017-07-14 10:40:00.
nlohmann::json notice(const std::string& id, const std::string& type, const std::string& updated,
                      nlohmann::json order = nlohmann::json::object())
{
    // A default order has status "1" and begins at 12:00, 80 minutes after the test's now, so it
    // is not overdue unless a test moves the time.
    nlohmann::json fields{{"id", "6001"}, {"status", "1"}, {"begin_time", "2017-07-14 12:00:00"}, {"hours", "2"},
                          {"unit", "小时"}, {"total_fee", "60"}};
    // Fields passed by the test replace the defaults by key and the rest stay. Since "out_id" is
    // written separately below, a test that passes {"id", "7001"} gets a notice whose two ids
    // differ.
    fields.update(order);
    return {{"id", id},           {"notify_type", type},  {"context", "通知" + id}, {"create_time", updated},
            {"update_time", updated}, {"out_id", "6001"}, {"play_order_model", fields}};
}

// Holds one channel at a time on top of the order fixture. A test queues its replies, calls
// open(), and reads the list, the rows and the sent requests through the helpers. leave() followed
// by open() gives a new channel that has just the archive and the next reply to build its list
// from.
class OrderStatusChannelTest : public GodOrderTest {
protected:
    void SetUp() override
    {
        GodOrderTest::SetUp();
        // This is the standing answer: a fetch with no replyOnce waiting for it succeeds with an
        // empty list. Tests that need later fetches to fail replace it.
        transport->reply("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array())));
    }

    void TearDown() override
    {
        // The channel goes first, while what the base fixture set up is still there.
        channel.reset();
        GodOrderTest::TearDown();
    }

    void open()
    {
        reset();
        channel = std::make_shared<MessageOrderStatusViewController>();
        push(channel);
        // The channel fetches on opening without being told to, so a test must queue the reply for
        // that fetch before calling open(). The second of test time also lets the pulse tick,
        // which is why the pulse test does not use this helper for the part it measures.
        advance(1);
        runUntilIdle();
    }

    void leave()
    {
        reset();
        channel.reset();
    }

    // Ids in the order the list shows them, so a comparison checks both content and order. A
    // notice without an id appears as an empty string.
    std::vector<std::string> ids() const
    {
        std::vector<std::string> shown;
        for (const auto& listed : channel->dataSource())
            shown.push_back(listed->id.value_or(""));
        return shown;
    }

    // One entry per fetch in sending order, gathered over all the channels a test opens: back() is
    // the latest fetch and at(2) the third. A request without the field gives "-", which cannot be
    // mistaken for a time.
    std::vector<std::string> cursors() const
    {
        std::vector<std::string> sent;
        for (const auto& request : transport->receivedFor("GetIncNotify"))
            sent.push_back(request.body.value("update_time", "-"));
        return sent;
    }

    // Null when the row is a plain cell, so this also tells the two kinds of row apart.
    std::shared_ptr<KvrPlayOrderCreateTableViewCell> row(long index)
    {
        return std::dynamic_pointer_cast<KvrPlayOrderCreateTableViewCell>(channel->tableView()->cellForRow({0, index}));
    }

    // A reference into the channel's own notice, so it shows changes made by a reply or a row
    // build. The notice must have an order; a bad index throws from at().
    PlayOrderModel& order(long index) { return *channel->dataSource().at(static_cast<size_t>(index))->play_order_model; }

    std::shared_ptr<MessageOrderStatusViewController> channel;
};

TEST_F(OrderStatusChannelTest, NoticesComeFromTheNewestTimeEverReceivedAndAResentIdReplacesItsCopy)
{
    transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array({notice("C", "play_order_god_pass", "2017-07-14 08:00:00")}))));
    open();
    EXPECT_EQ(channel->title(), "订单状态");
    EXPECT_EQ(cursors(), std::vector<std::string>{"1970-01-01 00:00:00"});
    EXPECT_EQ(transport->receivedFor("GetIncNotify").back().body["notify_category"], "order");

    // Both are newer than C, so they go in ahead of it, in the order of the reply.
    transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array({notice("A", "play_order_god_pass", "2017-07-14 09:00:00"),
                                                                 notice("B", "play_order_god_pass", "2017-07-14 08:30:00")}))));
    channel->getIncNotifyRequest();
    runUntilIdle();
    EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B", "C"}));

    // Deleting the newest does not bring it back: the cursor stays at the newest time received.
    auto press = channel->longPressGestureRecognizer();
    // The recognizer takes window coordinates; converting to nullptr turns the row's rectangle
    // from table to window coordinates.
    press->setLocationInWindow(channel->tableView()->convertRect(channel->tableView()->rectForRow({0, 0}), nullptr).center());
    press->moveTo(ui::GestureRecognizer::State::Began);
    press->moveTo(ui::GestureRecognizer::State::Ended);
    EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
    EXPECT_EQ(ids(), (std::vector<std::string>{"B", "C"}));
    // The 7 and the "x" are not notices. They must be skipped without losing the valid C beside
    // them.
    transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array({notice("C", "play_order_god_refuse", "2017-07-14 09:30:00"), 7, "x"}))));
    channel->getIncNotifyRequest();
    runUntilIdle();
    // Third fetch: A, received at 09:00, is deleted and the newest notice still shown is B at
    // 08:30. A cursor worked out from the shown list would send 08:30 and bring A back.
    EXPECT_EQ(cursors().at(2), "2017-07-14 09:00:00");
    EXPECT_EQ(ids(), (std::vector<std::string>{"C", "B"})); // the re-sent C goes in as new, its old copy leaves
    EXPECT_EQ(channel->dataSource().front()->notify_type, "play_order_god_refuse");

    // A refusal and a reply that is not a list change nothing.
    transport->replyOnce("GetIncNotify", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}));
    channel->getIncNotifyRequest();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*channel->view()), std::vector<std::string>{"稍后再试"});
    // The code is a success but the data is an object where a list is expected, so D must not
    // appear.
    transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json{{"id", "D"}})));
    channel->getIncNotifyRequest();
    runUntilIdle();
    EXPECT_EQ(ids(), (std::vector<std::string>{"C", "B"}));
    // The header has to stop refreshing even when the reply gave nothing to show; otherwise the
    // spinner would stay.
    EXPECT_FALSE(channel->tableView()->refreshHeader()->isRefreshing());
}

TEST_F(OrderStatusChannelTest, EachUserKeepsTheNoticesAndTheCursorAndAReplyAfterLeavingIsKept)
{
    transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array({notice("A", "play_order_god_pass", "2017-07-14 09:00:00")}))));
    open();
    leave();
    logIn("other-user");
    open();
    // A is archived under the first user, so the second one starts with an empty list and with the
    // cursor at the epoch.
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(cursors().back(), "1970-01-01 00:00:00");
    // The other user's reply lands after the channel was left: it is written down all the same.
    transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array({notice("X", "play_order_god_pass", "2017-07-14 10:00:00")}))).after(5));
    // The reply is due after 5 seconds and the channel is left at once, so it arrives during
    // advance(6) with the fixture's reference already dropped.
    channel->getIncNotifyRequest();
    leave();
    advance(6);
    runUntilIdle();

    logIn(kUserToken);
    open();
    // X must not leak in here: the late reply belongs to the user who was logged in when the fetch
    // was sent.
    EXPECT_EQ(ids(), std::vector<std::string>{"A"});
    EXPECT_EQ(cursors().back(), "2017-07-14 09:00:00");
    leave();
    logIn("other-user");
    open();
    // X was not shown by any channel so far; it can come only from what the late reply wrote to
    // the archive, and the same goes for the 10:00 cursor.
    EXPECT_EQ(ids(), std::vector<std::string>{"X"});
    EXPECT_EQ(cursors().back(), "2017-07-14 10:00:00");
    leave();

    // The file names are the tokens made safe; the log never shows a token.
    const auto documents = ns::DataRoot::documents();
    // The path is built from the raw token, so this also shows that an ordinary token passes into
    // the file name unchanged.
    EXPECT_TRUE(std::filesystem::exists(documents / (std::string(".messageOrderStatusArchive") + kUserToken)));
    logIn("../escape");
    open();
    leave();
    // Looks at the direct entries of the folder above documents; none of them may carry the
    // archive's name.
    for (const auto& entry : std::filesystem::directory_iterator(documents.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".messageOrderStatusArchive"), std::string::npos) << entry.path();
}

TEST_F(OrderStatusChannelTest, ADamagedOrOlderArchiveReads)
{
    const auto path = ns::DataRoot::documents() / (std::string(".messageOrderStatusArchive") + kUserToken);
    std::filesystem::create_directories(path.parent_path());
    // Four ways to be unreadable: no JSON at all, an object whose list is a number, a bare string,
    // and an array whose items are not notices. All must read as an empty archive with the epoch
    // cursor instead of failing.
    for (const char* text : {"not json", "{\"list\": 5}", "\"text\"", "[1, 2]"}) {
        // The stream is a temporary, closed and flushed at the end of this statement, so the text
        // is on disk before open() reads it. Opening it also truncates whatever the previous round
        // left.
        std::ofstream(path) << text;
        open();
        EXPECT_TRUE(ids().empty()) << text;
        EXPECT_EQ(cursors().back(), "1970-01-01 00:00:00") << text;
        leave();
    }
    // A file of an earlier build held the list alone: its newest notice gives the cursor.
    const auto older = KvrModelMapper::modelsFromJson<KvrMessage>(nlohmann::json::array(
        {notice("A", "play_order_god_pass", "2017-07-14 07:00:00"), notice("B", "play_order_god_pass", "2017-07-14 09:00:00")}));
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(older, path));
    open();
    EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B"}));
    // A at 07:00 stands first in the file and B at 09:00 second, so the cursor must be the
    // greatest time and not that of the first notice.
    EXPECT_EQ(cursors().back(), "2017-07-14 09:00:00");
}

TEST_F(OrderStatusChannelTest, ASuccessfulFetchMarksTheAccountsConversationRead)
{
    const svc::im::Session account{KvrServiceAccounts::accountId(KvrSystemAccount::OrderStatus), svc::im::SessionType::P2P};
    imServer().deliverText(account, account.sessionId, "订单状态有变化");
    runUntilIdle();
    auto& conversations = svc::im::ChatClient::sharedClient().conversationManager();
    // The two later checks mean something only if there is an unread message to begin with.
    ASSERT_GT(conversations.allUnreadCount(), 0);
    // The fetch made by open() is refused, which must leave the conversation unread.
    transport->replyOnce("GetIncNotify", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}));
    open();
    EXPECT_GT(conversations.allUnreadCount(), 0);
    // This fetch gets the standing empty list: a success marks the conversation read even when it
    // brings no notice.
    channel->getIncNotifyRequest();
    runUntilIdle();
    EXPECT_EQ(conversations.allUnreadCount(), 0);
}

TEST_F(OrderStatusChannelTest, TakingANewOrderWritesWhatTheReplySays)
{
    struct Case {
        std::string code;
        std::string status;
        std::optional<std::string> preStatus;
    };
    // Codes 8000 and 8085 both give status "2"; 8083 gives "5" and 8084 gives "0". 9003 also gives
    // "0" but adds the earlier status "12". 8001 stands for a plain refusal: the order stays at
    // "1" and the server's message is shown.
    for (const auto& c : std::vector<Case>{{"8000", "2", std::nullopt},
                                           {"8085", "2", std::nullopt},
                                           {"8083", "5", std::nullopt},
                                           {"8084", "0", std::nullopt},
                                           {"9003", "0", "12"},
                                           {"8001", "1", std::nullopt}}) {
        transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array({notice("N", "play_order_create", "2017-07-14 09:00:00")}))));
        open();
        ASSERT_FALSE(row(0)->isComplete()) << c.code;
        transport->replyOnce("ApprovePlayOrder", FakeTransport::json({{"code", c.code}, {"msg", "已被抢"}}));
        // Calls the row's block directly, as its button would; the order changes once the reply
        // has been handled in runUntilIdle().
        row(0)->takeOrderBlock();
        runUntilIdle();
        // Requests from earlier rounds are still recorded, so the last one is this round's.
        const auto sent = transport->receivedFor("ApprovePlayOrder").back().body;
        EXPECT_EQ(sent["play_order_id"], "6001");
        EXPECT_EQ(sent["agree"], "1");
        EXPECT_EQ(sent["cancel_reason"], "");
        EXPECT_EQ(order(0).status, c.status) << c.code;
        EXPECT_EQ(order(0).pre_status, c.preStatus) << c.code;
        // Completeness follows the new status: the row stays open for taking while the status is
        // "1", which here is just the 8001 case.
        EXPECT_EQ(row(0)->isComplete(), c.status != "1") << c.code;
        EXPECT_EQ(hudTexts(*channel->view()), c.code == "8001" ? std::vector<std::string>{"已被抢"} : std::vector<std::string>{});
        leave();
        // Removes the archive so the next round does not start from this round's notice and
        // cursor.
        std::filesystem::remove_all(ns::DataRoot::documents());
    }
}

TEST_F(OrderStatusChannelTest, CompletingAnOrderAsksThenHidesTheCompleteStamp)
{
    // 9002 counts as completed just like 8000, while 8001 leaves both the flag and the stamp as
    // they were.
    for (const auto& [code, completed] : std::vector<std::pair<std::string, bool>>{{"8000", true}, {"9002", true}, {"8001", false}}) {
        transport->replyOnce("GetIncNotify",
                             FakeTransport::json(ok(nlohmann::json::array({notice("R", "play_order_auto_remind", "2017-07-14 09:00:00", {{"is_show_complete", "1"}})}))));
        open();
        EXPECT_EQ(row(0)->stampName(), "kvrMessageShowComplete");
        transport->replyOnce("BuyerConfirmPlayOrder", FakeTransport::json({{"code", code}, {"msg", "无法完成"}}));
        row(0)->completeOrderBlock();
        EXPECT_EQ(alerts(), std::vector<std::string>{"|是否完成订单？"});
        // The block by itself just asks; the request checked below follows the confirmation.
        EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
        runUntilIdle();
        EXPECT_EQ(transport->receivedFor("BuyerConfirmPlayOrder").back().body["play_order_id"], "6001");
        EXPECT_EQ(order(0).is_show_complete, completed ? "0" : "1") << code;
        // An empty stamp name means no stamp, so the cell is checked as well as the order: the row
        // has to be rebuilt after the reply.
        EXPECT_EQ(row(0)->stampName(), completed ? "" : "kvrMessageShowComplete") << code;
        leave();
        std::filesystem::remove_all(ns::DataRoot::documents());
    }
}

TEST_F(OrderStatusChannelTest, ANewOrderPastItsBeginTimeReadsOverdueAndIsKeptSo)
{
    // The extra 0.9 seconds test the rounding: now is 10:40:00.9, and an order beginning at
    // 10:40:00 must still not be overdue. Comparing with the fraction included would turn it to
    // "5".
    const auto now = ns::Date(localTime("2017-07-14 10:40:00").timeIntervalSince1970() + 0.9);
    struct Case {
        std::string status, begin, after;
    };
    // One second earlier, 10:39:59, is overdue. 今晚 cannot be read as a time and gives "5" as well.
    // The last case began a day ago but has status "2", and the rule touches orders with status
    // "1" alone.
    for (const auto& c : std::vector<Case>{{"1", "2017-07-14 10:39:59", "5"},
                                           {"1", "2017-07-14 10:40:00", "1"},
                                           {"1", "2017-07-14 10:41:00", "1"},
                                           {"1", "今晚", "5"},
                                           {"1", "2017-07-14 10:39", "5"},
                                           {"2", "2017-07-13 10:00:00", "2"}}) {
        auto made = KvrModelMapper::modelFromJson<KvrMessage>(
            notice("N", "play_order_create", "2017-07-14 09:00:00", {{"status", c.status}, {"begin_time", c.begin}}));
        // Changes the notice in place, and takes now as an argument so the boundary can be tested
        // exactly.
        MessageOrderStatusViewController::dealWithCreateOrder(*made, now);
        EXPECT_EQ(made->play_order_model->status, c.after) << c.begin;
    }
    // Each build of the row applies it, and the changed order reaches the archive.
    transport->replyOnce("GetIncNotify",
                         FakeTransport::json(ok(nlohmann::json::array({notice("1", "play_order_create", "2017-07-14 09:00:00", {{"begin_time", "2017-07-14 10:00:00"}}),
                                                                       notice("2", "play_order_create", "2017-07-14 09:00:00", {{"begin_time", "2017-07-15 10:00:00"}})}))));
    // The test's now is 10:40, so the order of 10:00 turns to "5" when its row is built and the
    // one of the next day stays at "1".
    open();
    EXPECT_EQ(row(0)->stampName(), "kvrMessageTimeout");
    EXPECT_EQ(order(0).status, "5");
    EXPECT_EQ(order(1).status, "1");
    leave();
    // With the fetch failing, the second channel has the archive as its one source, so a "5" there
    // proves the changed status was saved.
    transport->reply("GetIncNotify", FakeTransport::failure());
    open();
    EXPECT_EQ(order(0).status, "5");
}

TEST_F(OrderStatusChannelTest, ARowsTapOpensTheCurrentStateOfItsOrder)
{
    // A buyer's order with status "3", unrated and without "is_shensu" set. A case passes just the
    // fields in which it differs.
    const auto buyerOrder = [](nlohmann::json changes) {
        nlohmann::json order{{"id", "6001"}, {"status", "3"}, {"is_rate", "0"}, {"is_shensu", "0"}, {"god_model", {{"nickname", "小鹿"}}}};
        // buyerOrder({}) passes a null value and not an empty object, and update() throws when
        // given null.
        if (changes.is_object())
            order.update(changes);
        return order;
    };
    struct Case {
        std::string type;
        nlohmann::json reply;
        std::string opened;
    };
    // The notice's own order stays at status "1" in all cases, so the screen has to be chosen from
    // the fetched order. For the buyer, "2" opens the detail and an unrated "3" the rating;
    // "is_shensu" or "is_rate" at "1" turns that into the play details. The god's side does the
    // same with "god_is_rate".
    const std::vector<Case> cases{
        {"request_exprised", nullptr, "published"},
        {"play_order_approve", buyerOrder({{"status", "2"}}), "buyer detail"},
        {"order_time_end", buyerOrder({}), "buyer rating"},
        {"order_time_end", buyerOrder({{"is_shensu", "1"}}), "buyer play details"},
        {"play_order_god_pass", buyerOrder({{"is_rate", "1"}}), "buyer play details"},
        {"customer_choosed_god", godOrder({{"status", "2"}}), "god detail"},
        {"buyer_finished_order", godOrder({{"status", "3"}, {"god_is_rate", "0"}}), "god rating"},
        {"play_order_create", godOrder({{"status", "3"}, {"god_is_rate", "1"}}), "god play details"},
        {"user_auth_pass", nullptr, "nothing"},
    };
    for (const auto& c : cases) {
        // The order's id is 7001 while "out_id" stays 6001, so the checks below can tell which of
        // the two was used.
        transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array({notice("T", c.type, "2017-07-14 09:00:00", {{"id", "7001"}})}))));
        if (!c.reply.is_null())
            transport->replyOnce("GetPlayOrderDetail", FakeTransport::json(ok(c.reply)));
        open();
        // Counted before the tap, so at(asked) below is the first detail request the tap causes
        // and not one from an earlier case.
        const auto asked = transport->receivedFor("GetPlayOrderDetail").size();
        ui::Driver().selectRow(*channel->tableView(), {0, 0});
        runUntilIdle();
        const auto top = navigation->topViewController();
        std::string opened = "nothing";
        if (const auto published = std::dynamic_pointer_cast<InviteOrderDetailViewController>(top)) {
            opened = "published";
            // 6001 is the notice's "out_id"; the id of its order would be 7001.
            EXPECT_EQ(published->playOrderId, "6001");
            EXPECT_EQ(published->title(), "订单详情");
        } else if (std::dynamic_pointer_cast<UnfinishedOrderDetailViewController>(top)) {
            opened = "buyer detail";
        } else if (std::dynamic_pointer_cast<BuyerRateGodViewController>(top)) {
            opened = "buyer rating";
        } else if (std::dynamic_pointer_cast<PlayDetailsViewController>(top)) {
            opened = "buyer play details";
        } else if (std::dynamic_pointer_cast<UnfinishedGodOrderDetailViewController>(top)) {
            opened = "god detail";
        } else if (std::dynamic_pointer_cast<GodRateBuyerViewController>(top)) {
            opened = "god rating";
        } else if (std::dynamic_pointer_cast<GodPlayDetailsViewController>(top)) {
            opened = "god play details";
        }
        EXPECT_EQ(opened, c.opened) << c.type;
        if (opened != "nothing" && opened != "published") {
            EXPECT_TRUE(top->hidesBottomBarWhenPushed) << c.type;
            // The buyer's side asks by the notice order's id, the god's by "out_id".
            const bool godSide = opened.rfind("god", 0) == 0;
            // The label tells the side: rfind() with position 0 matches only at the start of the
            // string, so "god rating" counts and "buyer rating" does not.
            EXPECT_EQ(transport->receivedFor("GetPlayOrderDetail").at(asked).body["play_order_id"], godSide ? "6001" : "7001") << c.type;
        }
        leave();
        std::filesystem::remove_all(ns::DataRoot::documents());
    }
    // "play_order_approve" is a plain row; so is an order notice without its order, which opens nothing.
    auto bare = notice("U", "play_order_god_pass", "2017-07-14 09:00:00");
    bare.erase("play_order_model");
    transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array({notice("P", "play_order_approve", "2017-07-14 09:00:00"), bare}))));
    open();
    // Plain concerns the look alone: in the cases above a tap on this type still opens the buyer's
    // detail.
    EXPECT_TRUE(std::dynamic_pointer_cast<KvrCommonTableViewCell>(channel->tableView()->cellForRow({0, 0})));
    EXPECT_TRUE(std::dynamic_pointer_cast<KvrCommonTableViewCell>(channel->tableView()->cellForRow({0, 1})));
    const auto asked = transport->receivedFor("GetPlayOrderDetail").size();
    ui::Driver().selectRow(*channel->tableView(), {0, 1});
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), channel);
    // The count is unchanged, so the tap on the notice without an order did not even ask the
    // server.
    EXPECT_EQ(transport->receivedFor("GetPlayOrderDetail").size(), asked);
}

TEST_F(OrderStatusChannelTest, APlainRowEndsUnderItsTextCardWhileAnOrderRowHoldsItsOrder)
{
    auto bare = notice("U", "play_order_god_pass", "2017-07-14 09:00:00");
    bare.erase("play_order_model");
    transport->replyOnce("GetIncNotify",
                         FakeTransport::json(ok(nlohmann::json::array({notice("P", "play_order_approve", "2017-07-14 09:30:00"), bare,
                                                                       notice("O", "play_order_god_pass", "2017-07-14 08:00:00")}))));
    open();
    auto& table = *channel->tableView();
    for (const long plainRow : {0L, 1L}) {
        const auto cell = std::dynamic_pointer_cast<KvrCommonTableViewCell>(table.cellForRow({0, plainRow}));
        ASSERT_TRUE(cell) << plainRow;
        // The card's frame is read right after this, so any pending layout must be done first or
        // the old frame would be measured.
        cell->layoutIfNeeded();
        const double rowHeight = table.rectForRow({0, plainRow}).height();
        const double cardBottom = cell->containerView->frame().maxY();
        // The card is as high as its text (rounded up to whole points) and the row ends under it.
        EXPECT_GE(rowHeight, cardBottom) << plainRow;
        // Together with the check above, the gap must be at least 0 and less than 1 point: less
        // would cut the card off, more would show as an empty band.
        EXPECT_LT(rowHeight - cardBottom, 1) << plainRow << ": a band of " << rowHeight - cardBottom << " pt under the card";
    }
    ASSERT_TRUE(row(2));
    // 通知O is the text notice() makes for id "O"; an order row's height is worked out from that
    // text.
    EXPECT_DOUBLE_EQ(table.rectForRow({0, 2}).height(), KvrPlayOrderCreateTableViewCell::rowHeight("通知O")) << "an order row keeps its order's box";
}

TEST_F(OrderStatusChannelTest, ARefusedDetailFetchShowsTheServersWordOnBothSides)
{
    // One type for each side: the first is fetched as the buyer's order, the second as the god's.
    for (const char* type : {"play_order_god_pass", "customer_choosed_god"}) {
        SCOPED_TRACE(type);
        transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array({notice("R", type, "2017-07-14 09:00:00")}))));
        transport->replyOnce("GetPlayOrderDetail", FakeTransport::json({{"code", "8020"}, {"msg", "订单不存在"}}));
        open();
        ui::Driver().selectRow(*channel->tableView(), {0, 0});
        runUntilIdle();
        EXPECT_EQ(navigation->topViewController(), channel);
        EXPECT_EQ(hudTexts(*channel->view()), std::vector<std::string>{"订单不存在"});
        // The message is still there 1.4 seconds on and gone at 2.4, so it lasts long enough to be
        // read and then hides by itself.
        advance(1.4);
        EXPECT_EQ(hudTexts(*channel->view()), std::vector<std::string>{"订单不存在"});
        advance(1);
        EXPECT_TRUE(hudTexts(*channel->view()).empty());
        leave();
        std::filesystem::remove_all(ns::DataRoot::documents());
    }
}

TEST_F(OrderStatusChannelTest, TheGodsAnswersAndRatingsReloadTheRowWhereTheNoticeStandsNow)
{
    transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array({notice("G", "customer_choosed_god", "2017-07-14 09:00:00"),
                                                                 notice("H", "play_order_god_pass", "2017-07-14 08:00:00")}))));
    // Status "1" makes the tap open the god's unfinished detail, whose blocks the test then calls
    // by hand.
    transport->replyOnce("GetPlayOrderDetail", FakeTransport::json(ok(godOrder({{"status", "1"}}))));
    open();
    ui::Driver().selectRow(*channel->tableView(), {0, 0});
    runUntilIdle();
    const auto detail = std::dynamic_pointer_cast<UnfinishedGodOrderDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    detail->rejectOrderBlock();
    // The god's refusal writes the same pair as code 9003 does when an order is taken: status "0"
    // with the earlier status "12".
    EXPECT_EQ(order(0).status, "0");
    EXPECT_EQ(order(0).pre_status, "12");
    EXPECT_EQ(row(0)->stampName(), "kvrMessageDaifuwu"); // the god layout's stamp of its kind
    // Keeps the notice alive after it is deleted from the list, so the late write-back can still
    // be seen.
    const auto noticeG = channel->dataSource().front();
    // Deleted meanwhile: the write-back still reaches the notice, yet no row is reloaded.
    navigation->popToViewController(channel.get(), false);
    runUntilIdle();
    auto press = channel->longPressGestureRecognizer();
    press->setLocationInWindow(channel->tableView()->convertRect(channel->tableView()->rectForRow({0, 0}), nullptr).center());
    press->moveTo(ui::GestureRecognizer::State::Began);
    EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
    // Row 0 now belongs to H. A write-back that remembered its row number would reload or change
    // the wrong notice; it has to look up where its own notice stands, and here it finds no place.
    detail->jieDanBlock();
    EXPECT_EQ(noticeG->play_order_model->status, "2");
    EXPECT_EQ(ids(), std::vector<std::string>{"H"});
}

TEST_F(OrderStatusChannelTest, TheRateActionsOpenThePlayDetailsSetToJumpWithoutAnimation)
{
    transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array({notice("E", "order_time_end", "2017-07-14 09:00:00"),
                                                                 notice("F", "buyer_finished_order", "2017-07-14 08:00:00")}))));
    // All detail fetches fail, so the pushed screens are checked as the channel set them up,
    // before any order has arrived.
    transport->reply("GetPlayOrderDetail", FakeTransport::failure());
    open();
    row(0)->evaluateOrderBlock();
    runUntilIdle();
    const auto buyer = std::dynamic_pointer_cast<PlayDetailsViewController>(navigation->topViewController());
    ASSERT_TRUE(buyer);
    EXPECT_TRUE(buyer->shouldJumpToBuyerRate);
    // The screen gets the channel's own notice, the same object and not a copy, so what it changes
    // there shows in the list.
    EXPECT_EQ(buyer->yKvrMessage(), channel->dataSource().at(0));
    EXPECT_TRUE(buyer->shouldReloadUnevaluateCellBlock);
    // Back to the channel, so the next push is again made from there.
    navigation->popToViewController(channel.get(), false);
    runUntilIdle();
    // The same block on a god's notice leads to the god's screen with its own jump flag; the
    // notice's type decides the side.
    row(1)->evaluateOrderBlock();
    runUntilIdle();
    const auto god = std::dynamic_pointer_cast<GodPlayDetailsViewController>(navigation->topViewController());
    ASSERT_TRUE(god);
    EXPECT_TRUE(god->shouldJumpToGodRate);
    EXPECT_TRUE(god->hidesBottomBarWhenPushed);
    EXPECT_EQ(god->yKvrMessage(), channel->dataSource().at(1));
}

TEST_F(OrderStatusChannelTest, ThePulseSweepsTheWaitingRingsForthAndBackAndStopsOnLeaving)
{
    transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array({notice("N", "play_order_create", "2017-07-14 09:00:00"),
                                                                 notice("M", "customer_choosed_god", "2017-07-14 08:00:00")}))));
    // This first visit just fills the archive. The second channel then shows both rows at once,
    // with its fetch failing and nothing inserted while the ticks are counted.
    open();
    leave();
    transport->reply("GetIncNotify", FakeTransport::failure());
    // Built by hand because open() lets a whole second pass, which is four ticks of 0.25 seconds.
    channel = std::make_shared<MessageOrderStatusViewController>();
    push(channel);
    runUntilIdle(); // the first tick fires at once
    const auto waiting = row(0);
    const auto taken = row(1);
    ASSERT_FALSE(waiting->isComplete());
    ASSERT_TRUE(taken->isComplete());
    std::vector<double> values{waiting->mbCircularProgressBarView->value()};
    // A negative a in the transform means the ring is mirrored left to right, which is how the way
    // back is drawn.
    std::vector<bool> mirrored{waiting->mbCircularProgressBarView->transform().a < 0};
    for (int tick = 1; tick < 29; ++tick) {
        advance(0.25);
        values.push_back(waiting->mbCircularProgressBarView->value());
        mirrored.push_back(waiting->mbCircularProgressBarView->transform().a < 0);
    }
    // 29 values, one per tick from 0 to 28. Steps of 5 reach 60 at tick 11, which is held through
    // tick 13; the way down reaches 0 at tick 25, held through tick 27, and tick 28 starts again
    // at 5.
    const std::vector<double> expected{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 60, 60, 55, 50, 45, 40, 35,
                                       30, 25, 20, 15, 10, 5, 0, 0, 0, 5};
    EXPECT_EQ(values, expected);
    for (size_t tick = 0; tick < mirrored.size(); ++tick)
        EXPECT_EQ(mirrored[tick], tick >= 13 && tick <= 26) << tick; // from the third 60 to the second 0
    EXPECT_TRUE(waiting->mbCircularProgressBarView->animationForKey("value"));
    // The second row counts as complete, so the pulse passes it by and its ring stays at 0.
    EXPECT_DOUBLE_EQ(taken->mbCircularProgressBarView->value(), 0);

    navigation->popToRootViewController(false);
    runUntilIdle();
    EXPECT_FALSE(channel->isPulsing());
    // No time passes after tick 28, so the count still stands at that tick's 5.
    EXPECT_EQ(channel->count(), 5);
    const double last = waiting->mbCircularProgressBarView->value();
    // Two seconds would be eight more ticks; the ring must not move once the channel has left the
    // screen.
    advance(2);
    EXPECT_DOUBLE_EQ(waiting->mbCircularProgressBarView->value(), last);
}

TEST_F(OrderStatusChannelTest, ALongPressAsksOnceAtItsStartAndDeletesTheRowItBeganOn)
{
    transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array({notice("A", "play_order_god_pass", "2017-07-14 09:00:00"),
                                                                 notice("B", "play_order_god_pass", "2017-07-14 08:00:00")}))));
    open();
    auto press = channel->longPressGestureRecognizer();
    // Worked out anew at each call, so after a delete centre(0) is the middle of the row that
    // moved up.
    const auto centre = [this](long index) {
        return channel->tableView()->convertRect(channel->tableView()->rectForRow({0, index}), nullptr).center();
    };
    press->setLocationInWindow(centre(0));
    press->moveTo(ui::GestureRecognizer::State::Began);
    // The finger slides to B before lifting. The row is fixed when the press begins, so confirming
    // deletes A.
    press->setLocationInWindow(centre(1));
    press->moveTo(ui::GestureRecognizer::State::Changed);
    press->moveTo(ui::GestureRecognizer::State::Ended);
    // Exactly one question for the whole press: neither the move nor the end asks again.
    EXPECT_EQ(alerts(), std::vector<std::string>{"提示|确定删除此消息么?"});
    EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
    EXPECT_EQ(ids(), std::vector<std::string>{"B"});

    // B has moved up to row 0; cancelling must leave it in the list.
    press->setLocationInWindow(centre(0));
    press->moveTo(ui::GestureRecognizer::State::Began);
    EXPECT_TRUE(ui::Driver().pressAlertButton("取消"));
    EXPECT_EQ(ids(), std::vector<std::string>{"B"});

    press->setLocationInWindow({10, 600}); // below the rows
    press->moveTo(ui::GestureRecognizer::State::Began);
    // The question appears even where there is no row, and confirming it then has nothing to
    // delete.
    EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
    EXPECT_EQ(ids(), std::vector<std::string>{"B"});
}

} // namespace
} // namespace kvr::test
