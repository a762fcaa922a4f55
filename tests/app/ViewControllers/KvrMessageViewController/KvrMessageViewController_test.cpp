// The combined notice screen: the fetch with its stored cursor, the archive per user, the row of
// each notice kind with its action and height, the overdue rule, the answers where the notice
// stands now, a row's tap by kind, the pulse and deleting with a long press.
#include "ViewControllers/KvrMessageViewController/KvrMessageViewController.h"

#include "KvrServiceAccounts.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "ViewControllers/CouponListViewController/CouponListViewController.h"
#include "ViewControllers/GodPlayDetailsViewController/GodPlayDetailsViewController.h"
#include "ViewControllers/IDAuthenticationResultViewController/IDAuthenticationResultViewController.h"
#include "ViewControllers/InviteOrderDetailViewController/InviteOrderDetailViewController.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryPreferencesViewController.h"
#include "ViewControllers/RequestJoinGroupViewController/RequestJoinGroupViewController.h"
#include "ViewControllers/UnfinishedGodOrderDetailViewController/UnfinishedGodOrderDetailViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/KvrCommonTableViewCell/KvrCommonTableViewCell.h"
#include "Views/NoticeViews/KvrCouponTableViewCell.h"
#include "Views/NoticeViews/KvrGroupNoticeCells.h"
#include "Views/NoticeViews/KvrMessageKestroGuideCell.h"
#include "Views/NoticeViews/KvrWithdrawTableViewCell.h"
#include "Views/OrderViews/KvrPlayOrderCreateTableViewCell.h"
#include "app/ViewControllers/GodOrders/GodOrderTest.h"

#include "foundation/DataRoot.h"
#include "foundation/UserDefaults.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"
#include "ui/RefreshControl.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kvr::test {
namespace {

/// A notice as "GetIncNotify" sends it, with its order; the test's now is 2017-07-14 10:40:00.
nlohmann::json combinedNotice(const std::string& id, const std::string& type, const std::string& updated = "2017-07-14 09:00:00",
                              nlohmann::json extra = nlohmann::json::object())
{
    // The text is built from the id, which matters for the row heights measured from it. out_id is
    // 6001 while the order's own id is 7001, so a test can tell which of the two a request
    // carried.
    nlohmann::json notice{{"id", id},           {"notify_type", type}, {"context", "通知" + id},
                          {"create_time", updated}, {"update_time", updated}, {"out_id", "6001"},
                          {"play_order_model", {{"id", "7001"}, {"status", "1"}, {"begin_time", "2017-07-14 12:00:00"}, {"hours", "2"}}}};
    // This replaces whole top-level keys. Passing a play_order_model here would drop the default
    // order's other fields, so a test that changes one field sets it afterwards.
    notice.update(extra);
    return notice;
}

// Opens the notice screen on a stack, feeds it pages and reads back what it lists. The stored
// cursor and the archive outlive a screen within a test: open, leave and open again shows what was
// kept. A page queued with replyOnce is used once; further fetches get the empty list set in
// SetUp.
class CombinedNoticesTest : public GodOrderTest {
protected:
    void SetUp() override
    {
        GodOrderTest::SetUp();
        // A fixed measurer makes the text heights independent of the fonts on the machine.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        // The begin times in the notices are judged against this moment, so the default order at
        // 12:00 is still ahead.
        setNow(localTime("2017-07-14 10:40:00"));
        transport->reply("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array())));
    }

    void TearDown() override
    {
        // The screen is let go before the base fixture takes down the services underneath it.
        screen.reset();
        GodOrderTest::TearDown();
    }

    // The page is queued before the push, since the screen fetches when it appears.
    void open(nlohmann::json firstPage = nlohmann::json::array())
    {
        reset();
        transport->replyOnce("GetIncNotify", FakeTransport::json(ok(std::move(firstPage))));
        screen = std::make_shared<KvrMessageViewController>();
        push(screen);
        advance(1);
        runUntilIdle();
    }

    // Takes the screen off the stack and drops the fixture's reference to it. The next open()
    // makes a new one, which can know the old rows only from storage.
    void leave()
    {
        reset();
        screen.reset();
    }

    // Calls the pull-to-refresh handler directly, with one reply queued for it.
    void fetch(const FakeTransport::Reply& reply)
    {
        transport->replyOnce("GetIncNotify", reply);
        screen->tableViewHeaderRefresh();
        runUntilIdle();
    }

    // Lists the rows from the top as their ids, with the status after a colon when there is one:
    // an answered invitation reads "I:3001".
    std::vector<std::string> ids() const
    {
        std::vector<std::string> shown;
        for (const auto& listed : screen->dataSource())
            shown.push_back(listed->id.value_or("") + (listed->status ? ":" + *listed->status : ""));
        return shown;
    }

    // The cursor the latest request sent, or "-" when it sent none, which keeps a missing cursor
    // apart from an empty one.
    std::string lastCursor() const { return transport->receivedFor("GetIncNotify").back().body.value("update_time", "-"); }
    std::optional<std::string> storedCursor() const
    {
        return ns::UserDefaults::standardUserDefaults().stringForKey(KvrMessageViewController::cursorKey());
    }

    // Null when the cell at that row is of another type. The braces here give the section first
    // and then the row, the reverse of IndexPath::forRow.
    template <class Cell>
    std::shared_ptr<Cell> row(long index)
    {
        return std::dynamic_pointer_cast<Cell>(screen->tableView()->cellForRow({0, index}));
    }

    // The place is set before the press begins, because the row to delete is the one the press
    // began on.
    void press(ui::Point where)
    {
        auto recognizer = screen->longPressGestureRecognizer();
        recognizer->setLocationInWindow(where);
        recognizer->moveTo(ui::GestureRecognizer::State::Began);
        recognizer->moveTo(ui::GestureRecognizer::State::Ended);
    }

    // The table's rectangle is converted to window coordinates, which is what press() expects.
    ui::Point centreOfRow(long index) const
    {
        return screen->tableView()->convertRect(screen->tableView()->rectForRow({0, index}), nullptr).center();
    }

    std::shared_ptr<KvrMessageViewController> screen;
};

TEST_F(CombinedNoticesTest, PagesGoOnTopFromTheStoredCursorAndAResentNoticeIsListedOnce)
{
    // A cursor stored with no rows kept starts from the beginning.
    ns::UserDefaults::standardUserDefaults().setObject("2017-07-01 00:00:00", KvrMessageViewController::cursorKey());
    open(nlohmann::json::array({combinedNotice("X", "x", "2017-07-10 08:00:00"), combinedNotice("Y", "x", "2017-07-09 08:00:00")}));
    EXPECT_EQ(screen->title(), "消息通知");
    // The stored cursor of 2017-07-01 is passed over because no rows were kept; using it with an
    // empty list would leave the older notices out for good.
    EXPECT_EQ(lastCursor(), "1970-01-01 00:00:00");
    EXPECT_EQ(transport->receivedFor("GetIncNotify").back().body["notify_category"], "");
    EXPECT_TRUE(screen->isDataLoaded());

    fetch(FakeTransport::json(ok(nlohmann::json::array(
        {combinedNotice("A", "x", "2017-07-14 09:00:00"), combinedNotice("B", "x", "2017-07-13 09:00:00"), combinedNotice("C", "x", "2017-07-12 09:00:00")}))));
    // The request carried the time of X, the newest row at that moment. Only the page it brought
    // moves the cursor on to A's time.
    EXPECT_EQ(lastCursor(), "2017-07-10 08:00:00");
    EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B", "C", "X", "Y"}));
    EXPECT_EQ(storedCursor(), "2017-07-14 09:00:00");

    // An empty page, a reply that is not a list, a refusal and a failure change neither list nor cursor.
    fetch(FakeTransport::json(ok(nlohmann::json::array())));
    fetch(FakeTransport::json(ok(nlohmann::json{{"id", "D"}})));
    fetch(FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}));
    // Of the four replies only the refusal has a message to show; the empty page and the reply
    // that is no list pass silently.
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"稍后再试"});
    fetch(FakeTransport::failure());
    // A failed fetch clears the loaded flag and stops the refresh header, but the rows stay.
    EXPECT_FALSE(screen->isDataLoaded());
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
    EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B", "C", "X", "Y"}));
    EXPECT_EQ(storedCursor(), "2017-07-14 09:00:00");

    // The newest notice sent again, and one changed since: each replaces its copy.
    fetch(FakeTransport::json(ok(nlohmann::json::array({combinedNotice("C", "y", "2017-07-14 10:00:00"), combinedNotice("A", "x", "2017-07-14 09:00:00"), 7, "x"}))));
    // C and A leave their old places among A, B, C, X, Y, which leaves B, X, Y, and the new page
    // goes on top in its own order. The number and the string in the page are skipped.
    EXPECT_EQ(ids(), (std::vector<std::string>{"C", "A", "B", "X", "Y"}));
    EXPECT_EQ(screen->dataSource().front()->notify_type, "y");
}

TEST_F(CombinedNoticesTest, EachUserKeepsTheListAndWithoutACursorTheNewestRowGivesIt)
{
    open(nlohmann::json::array({combinedNotice("A", "x", "2017-07-14 09:00:00")}));
    leave();
    logIn("other-user");
    open(nlohmann::json::array({combinedNotice("X", "x", "2017-07-14 10:00:00")}));
    // The second user has no rows, so the fetch starts from the beginning and not from the first
    // user's 09:00.
    EXPECT_EQ(lastCursor(), "1970-01-01 00:00:00");
    leave();

    // Without a stored cursor the first row's time is asked from.
    logIn(kUserToken);
    // Only the cursor is removed; the archived row A remains, and its time takes the cursor's
    // place.
    ns::UserDefaults::standardUserDefaults().removeObjectForKey(KvrMessageViewController::cursorKey());
    open();
    EXPECT_EQ(ids(), std::vector<std::string>{"A"});
    EXPECT_EQ(lastCursor(), "2017-07-14 09:00:00");
    leave();
    // The other user gets back their own row and its time, 10:00.
    logIn("other-user");
    open();
    EXPECT_EQ(ids(), std::vector<std::string>{"X"});
    EXPECT_EQ(lastCursor(), "2017-07-14 10:00:00");
    leave();

    // A successful fetch marks the combined account's conversation read.
    const svc::im::Session account{KvrServiceAccounts::accountId(KvrSystemAccount::CombinedNotice), svc::im::SessionType::P2P};
    // A text on the notice account makes its conversation unread.
    imServer().deliverText(account, account.sessionId, "新通知");
    runUntilIdle();
    auto& conversations = svc::im::ChatClient::sharedClient().conversationManager();
    // Without something unread here, the zero after the fetch would prove nothing.
    ASSERT_GT(conversations.allUnreadCount(), 0);
    open();
    EXPECT_EQ(conversations.allUnreadCount(), 0);
    leave();

    // A damaged archive reads as an empty list; the file names are the tokens made safe.
    const auto documents = ns::DataRoot::documents();
    // The archive is overwritten after leave(), so the departing screen cannot write over the
    // damage. The JSON breaks off in the middle of the list.
    std::ofstream(documents / (std::string(".kvrMessageArchiver") + "other-user")) << "[1, \"x\"";
    open();
    EXPECT_TRUE(ids().empty());
    leave();
    // A token with path separators must not carry the archive out of the documents directory, so
    // its parent is searched for the archive's name.
    logIn("../escape");
    open(nlohmann::json::array({combinedNotice("E", "x")}));
    leave();
    for (const auto& entry : std::filesystem::directory_iterator(documents.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".kvrMessageArchiver"), std::string::npos) << entry.path();
}

TEST_F(CombinedNoticesTest, EachKindGetsItsRowItsActionAndItsHeight)
{
    // Which one of the three blocks an order row is given; at most one is set for each kind.
    enum Hook { none, take, complete, evaluate };
    struct Case {
        std::string type;
        std::function<bool(const std::shared_ptr<ui::TableViewCell>&)> isRow;
        Hook hook;
        double height;
    };
    const auto orderRow = [](const std::shared_ptr<ui::TableViewCell>& cell) {
        return std::dynamic_pointer_cast<KvrPlayOrderCreateTableViewCell>(cell) != nullptr;
    };
    // The order row's height follows the text, which is "通知N" for the whole page below.
    const double orderHeight = KvrPlayOrderCreateTableViewCell::rowHeight("通知N");
    // The plain row's height is taken from the view model, so this checks that the screen passes
    // it on, not the number itself.
    const double plainHeight = KvrMessageViewModel(KvrModelMapper::modelFromJson<KvrMessage>(combinedNotice("N", "x"))).feedCellHeight;
    // Two kinds let the god take the order, one lets it be completed and four let it be evaluated;
    // the other order kinds only inform. The invitation, the application and the coupon have fixed
    // heights of 155, 195 and 147.
    const std::vector<Case> cases{
        {"customer_yue_success", orderRow, take, orderHeight},
        {"play_order_create", orderRow, take, orderHeight},
        {"invite_join_group", [](auto cell) { return std::dynamic_pointer_cast<KvrInviteJoinGroupTableViewCell>(cell) != nullptr; }, none, 155},
        {"group_apply", [](auto cell) { return std::dynamic_pointer_cast<KvrGroupApplyTableViewCell>(cell) != nullptr; }, none, 195},
        {"created_withdraw", [](auto cell) { return std::dynamic_pointer_cast<KvrWithdrawTableViewCell>(cell) != nullptr; }, none,
         WithdrawViewModel(KvrModelMapper::modelFromJson<KvrMessage>(combinedNotice("N", "created_withdraw"))).cellHeight},
        {"play_order_create_to_user", orderRow, none, orderHeight},
        {"play_order_god_pass", orderRow, none, orderHeight},
        {"play_order_god_refuse", orderRow, none, orderHeight},
        {"play_order_exprised", orderRow, none, orderHeight},
        {"buyer_canceled_order_to_buyer", orderRow, none, orderHeight},
        {"buyer_canceled_order", orderRow, none, orderHeight},
        {"order_time_end", orderRow, evaluate, orderHeight},
        {"play_order_auto_finish_user", orderRow, evaluate, orderHeight},
        {"request_order_canceled", orderRow, none, orderHeight},
        {"request_exprised", orderRow, none, orderHeight},
        {"customer_choosed_god", orderRow, none, orderHeight},
        {"play_order_auto_finish_god", orderRow, evaluate, orderHeight},
        {"buyer_finished_order", orderRow, evaluate, orderHeight},
        {"coupon_user_receive", [](auto cell) { return std::dynamic_pointer_cast<KvrCouponTableViewCell>(cell) != nullptr; }, none, 147},
        {"play_order_auto_remind", orderRow, complete, orderHeight},
        {"play_order_approve", [](auto cell) { return std::dynamic_pointer_cast<KvrCommonTableViewCell>(cell) != nullptr; }, none, plainHeight},
        {"new_god_pass", [](auto cell) { return std::dynamic_pointer_cast<KvrCommonTableViewCell>(cell) != nullptr; }, none, plainHeight},
    };
    nlohmann::json page = nlohmann::json::array();
    // The kind replaces the id, because notices that share an id would be listed as one. The text
    // stays "通知N", so one expected height fits the order rows.
    for (const auto& c : cases)
        page.push_back(combinedNotice("N", c.type, "2017-07-14 09:00:00", {{"id", c.type}}));
    open(page);
    // A row's index is used as its case's index below, so a dropped notice would shift the ones
    // after it.
    ASSERT_EQ(screen->dataSource().size(), cases.size());
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const auto& c = cases[index];
        // The screen is asked for the cell directly, which also works for rows beyond the visible
        // part of the table.
        const auto cell = screen->cellForRow(*screen->tableView(), {0, static_cast<long>(index)});
        EXPECT_TRUE(c.isRow(cell)) << c.type;
        EXPECT_NEAR(*screen->heightForRow(*screen->tableView(), {0, static_cast<long>(index)}), c.height, 1e-9) << c.type;
        // The other cell types have no such blocks.
        if (const auto order = std::dynamic_pointer_cast<KvrPlayOrderCreateTableViewCell>(cell)) {
            EXPECT_EQ(order->takeOrderBlock != nullptr, c.hook == take) << c.type;
            EXPECT_EQ(order->completeOrderBlock != nullptr, c.hook == complete) << c.type;
            EXPECT_EQ(order->evaluateOrderBlock != nullptr, c.hook == evaluate) << c.type;
        }
    }
    // An order kind without its order is a plain row; an empty text is measured as "哈哈".
    auto bare = combinedNotice("B", "play_order_god_pass");
    bare.erase("play_order_model");
    leave();
    // The rows of the first part are still in the archive, but a new page goes on top, so rows 0
    // and 1 are these two.
    open(nlohmann::json::array({bare, combinedNotice("E", "play_order_god_pass", "2017-07-14 09:00:00", {{"context", ""}})}));
    EXPECT_TRUE(std::dynamic_pointer_cast<KvrCommonTableViewCell>(screen->cellForRow(*screen->tableView(), {0, 0})));
    EXPECT_DOUBLE_EQ(*screen->heightForRow(*screen->tableView(), {0, 1}), KvrPlayOrderCreateTableViewCell::rowHeight("哈哈"));
    // No notice has no height.
    EXPECT_DOUBLE_EQ(KvrMessageViewController::messageHeightForMessageModel(nullptr), 0);
}

TEST_F(CombinedNoticesTest, TheWelcomeCardIsAsHighAsItsGuideRows)
{
    const auto guides = nlohmann::json::array({{{"title", "新手必读"}, {"guides_index", "0"}, {"link", "https://a.test/a"}},
                                               {{"title", "接单指南"}, {"guides_index", "1"}, {"link", "https://a.test/b"}}});
    struct Case {
        std::string source;
        bool withGuides;
        double height;
    };
    // The card is 375.614 high by itself. The source "vurn" adds 60 and the two guides add 120, so
    // both together give 555.614.
    for (const auto& c : std::vector<Case>{{"", false, 375.614}, {"vurn", false, 435.614}, {"", true, 495.614}, {"vurn", true, 555.614}}) {
        // The source is set before the screen opens, since it decides both the height and the
        // recharge block of the card.
        MySelfSingleton::sharedInstance().setSource(c.source);
        auto welcome = combinedNotice("W", "new_user_register");
        if (c.withGuides)
            welcome["user_guides"] = guides;
        open(nlohmann::json::array({welcome}));
        EXPECT_NEAR(*screen->heightForRow(*screen->tableView(), {0, 0}), c.height, 0.001) << c.source << c.withGuides;
        const auto card = row<KvrMessageKestroGuideCell>(0);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->reuseIdentifier(), "KvrMessageKestroGuideCellID");
        EXPECT_EQ(card->firstRechargeGuideBlock != nullptr, c.source == "vurn");
        leave();
        // With the archive gone, the next case starts without this one's card.
        std::filesystem::remove_all(ns::DataRoot::documents());
    }
}

TEST_F(CombinedNoticesTest, ANewOrderWaitingPastItsBeginTimeReadsOverdueAndIsKeptSo)
{
    // The extra 0.9 seconds shows that whole seconds are compared: an order that begins at
    // 10:40:00 is not overdue at 10:40:00.9, while one from 10:39:59 is.
    const auto now = ns::Date(localTime("2017-07-14 10:40:00").timeIntervalSince1970() + 0.9);
    struct Case {
        std::string status, begin, after;
    };
    // Only status "1" with a readable begin time in the past turns to "5". A time that cannot be
    // read leaves the order as it is, and so does any status past waiting, here "2".
    for (const auto& c : std::vector<Case>{{"1", "2017-07-14 10:39:59", "5"},
                                           {"1", "2017-07-14 10:40:00", "1"},
                                           {"1", "2017-07-14 10:40:01", "1"},
                                           {"1", "今晚", "1"},
                                           {"2", "2017-07-13 10:00:00", "2"}}) {
        auto made = KvrModelMapper::modelFromJson<KvrMessage>(combinedNotice("N", "play_order_create"));
        made->play_order_model->status = c.status;
        made->play_order_model->begin_time = c.begin;
        KvrMessageViewController::dealWithCreatOrder(*made, now);
        EXPECT_EQ(made->play_order_model->status, c.after) << c.begin;
    }
    auto past = combinedNotice("P", "play_order_create");
    // The one field is set in the finished notice, which keeps the rest of its order.
    past["play_order_model"]["begin_time"] = "2017-07-14 10:00:00";
    open(nlohmann::json::array({past}));
    EXPECT_EQ(screen->dataSource().front()->play_order_model->status, "5");
    leave();
    // With the fetch failing, the row comes from the archive alone and must still read overdue.
    transport->reply("GetIncNotify", FakeTransport::failure());
    open();
    EXPECT_EQ(screen->dataSource().front()->play_order_model->status, "5");
}

TEST_F(CombinedNoticesTest, AnswersActOnTheirNoticeWhereItStandsWhenTheReplyLands)
{
    const auto invitation = combinedNotice("I", "invite_join_group", "2017-07-14 09:00:00", {{"invite_group_model", {{"invite_id", "7"}, {"group_id", "88"}}}});
    const auto request = combinedNotice("R", "group_apply", "2017-07-14 08:00:00", {{"group_apply_model", {{"group_member_id", "9"}}}});
    // The rows start as T, I, R, O. The indexes below shift as rows are deleted, so the order of
    // the steps matters.
    open(nlohmann::json::array({combinedNotice("T", "x", "2017-07-14 09:30:00"), invitation, request, combinedNotice("O", "customer_yue_success")}));

    // The row above is deleted while the answer is out: the invitation's own row is redrawn.
    transport->replyOnce("ApproveJoinGroupInvite", FakeTransport::json(ok("")).after(gcd::Seconds(2)));
    // The invitation is at row 1 when it is answered. T is deleted during the two seconds the
    // reply takes, and the invitation stands at row 0 when it lands; writing to row 1 would mark
    // R.
    row<KvrInviteJoinGroupTableViewCell>(1)->approveButton->tap();
    press(centreOfRow(0));
    EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
    advance(2);
    runUntilIdle();
    EXPECT_EQ(ids(), (std::vector<std::string>{"I:3001", "R", "O"}));

    // "8081": the request is gone on the server; its row leaves and the server's word shows.
    transport->replyOnce("AuditJoinGroupApply", FakeTransport::json({{"code", "8081"}, {"msg", "申请已失效"}}));
    // R has moved up to row 1 since T was deleted.
    row<KvrGroupApplyTableViewCell>(1)->approveButton->tap();
    runUntilIdle();
    EXPECT_EQ(ids(), (std::vector<std::string>{"I:3001", "O"}));
    EXPECT_EQ(hudTexts(*screen->view()).back(), "申请已失效");

    // Joining the invitation's group asks to join it, over the tab bar.
    row<KvrInviteJoinGroupTableViewCell>(0)->joinGroupButton->tap();
    runUntilIdle();
    const auto join = std::dynamic_pointer_cast<RequestJoinGroupViewController>(navigation->topViewController());
    ASSERT_TRUE(join);
    EXPECT_FALSE(join->hidesBottomBarWhenPushed);
    // The rows below are read from the notice screen, so the pushed screen is removed first.
    navigation->popToViewController(screen.get(), false);
    runUntilIdle();

    // A paid order's notice takes the order as the god's answer says.
    struct Case {
        std::string code, status;
        std::optional<std::string> preStatus;
        bool message;
    };
    // "8000" takes the order and "8083" marks it overdue. "9003" and "8001" both set it to "0"
    // with "12" as its earlier status, but only "8001" shows the server's message. One notice
    // serves the four cases, so the two that expect no earlier status come before those that set
    // it.
    for (const auto& c : std::vector<Case>{{"8000", "2", std::nullopt, false},
                                           {"8083", "5", std::nullopt, false},
                                           {"9003", "0", "12", false},
                                           {"8001", "0", "12", true}}) {
        transport->replyOnce("ApprovePlayOrder", FakeTransport::json({{"code", c.code}, {"msg", "已被抢"}}));
        row<KvrPlayOrderCreateTableViewCell>(1)->takeOrderBlock();
        runUntilIdle();
        // The request carries the notice's out_id, not the order's own id 7001.
        EXPECT_EQ(transport->receivedFor("ApprovePlayOrder").back().body["play_order_id"], "6001");
        const auto& order = *screen->dataSource().at(1)->play_order_model;
        EXPECT_EQ(order.status, c.status) << c.code;
        EXPECT_EQ(order.pre_status, c.preStatus) << c.code;
        // The check for an empty list comes first, because back() must not be called on one.
        EXPECT_EQ(!hudTexts(*screen->view()).empty() && hudTexts(*screen->view()).back() == "已被抢", c.message) << c.code;
        // Two seconds let a message disappear before the next case looks for one.
        advance(2);
    }
}

TEST_F(CombinedNoticesTest, ARowsTapOpensWhatItsKindLeadsToWithTheTabBarAsItSays)
{
    struct Case {
        std::string type;
        nlohmann::json extra;
        std::function<bool(ui::ViewController*)> opens;
        const char* asksFor; // the order asked for, when one is
        nlohmann::json detail; // its detail
        bool keepsTabBar;
    };
    const nlohmann::json buyersOrder{{"id", "7001"}, {"status", "2"}, {"god_model", {{"nickname", "小鹿"}}}};
    // Builds a check for a controller type. The null pointer passed in only names the type and is
    // never read.
    const auto is = [](auto* kind) {
        return [](ui::ViewController* shown) { return dynamic_cast<decltype(kind)>(shown) != nullptr; };
    };
    // For the kinds that lead nowhere, the notice screen itself must still be on top.
    const auto here = [this](ui::ViewController* shown) { return shown == screen.get(); };
    // The buyer's kinds ask for the order by its own id, 7001, and the god's kinds by the notice's
    // out_id, 6001. Kinds without an id open their screen, if any, with no order request.
    const std::vector<Case> cases{
        {"request_exprised", {}, is(static_cast<InviteOrderDetailViewController*>(nullptr)), nullptr, {}, false},
        {"customer_yue_success", {}, is(static_cast<UnfinishedOrderDetailViewController*>(nullptr)), "7001", buyersOrder, false},
        {"play_order_approve", {}, is(static_cast<UnfinishedOrderDetailViewController*>(nullptr)), "7001", buyersOrder, false},
        {"play_order_create", {}, is(static_cast<UnfinishedGodOrderDetailViewController*>(nullptr)), "6001", godOrder({{"status", "2"}}), false},
        // A finished order's screens for the god keep the tab bar.
        {"buyer_finished_order", {}, is(static_cast<GodPlayDetailsViewController*>(nullptr)), "6001",
         godOrder({{"status", "3"}, {"god_is_rate", "1"}}), true},
        {"coupon_user_receive", {{"coupon_model", {{"coupon_type", "2"}}}}, is(static_cast<CouponListViewController*>(nullptr)), nullptr, {}, false},
        {"group_apply", {{"group_apply_model", {{"user_token", "u9"}}}}, is(static_cast<UserProfileDetailViewController*>(nullptr)), nullptr, {}, false},
        {"user_auth_no_pass", {}, is(static_cast<IDAuthenticationResultViewController*>(nullptr)), nullptr, {}, true},
        {"god_item_apply_pass", {}, is(static_cast<MyselfGodCategoryPreferencesViewController*>(nullptr)), nullptr, {}, true},
        // A category coupon leads to the order form, with no tab bar here: nothing.
        {"coupon_user_receive", {{"coupon_model", {{"coupon_type", "1"}}}}, here, nullptr, {}, false},
        {"platform_upgrade", {}, here, nullptr, {}, false},
    };
    for (const auto& c : cases) {
        // A reply is queued only for kinds that ask, since an unused one would be left over for a
        // later case.
        if (c.asksFor)
            transport->replyOnce("GetPlayOrderDetail", FakeTransport::json(ok(c.detail)));
        auto tapped = combinedNotice("T", c.type);
        // An extra written as {} is a null value, not an object, and update() accepts only
        // objects.
        if (c.extra.is_object())
            tapped.update(c.extra);
        open(nlohmann::json::array({tapped}));
        // The count before the tap is the index of the request the tap makes; at() throws if none
        // was made.
        const auto asked = transport->receivedFor("GetPlayOrderDetail").size();
        ui::Driver().selectRow(*screen->tableView(), {0, 0});
        runUntilIdle();
        const auto top = navigation->topViewController();
        EXPECT_TRUE(c.opens(top.get())) << c.type;
        // When nothing was opened there is no pushed screen whose tab bar setting could be read.
        if (top != screen)
            EXPECT_EQ(top->hidesBottomBarWhenPushed, !c.keepsTabBar) << c.type;
        if (c.asksFor)
            EXPECT_EQ(transport->receivedFor("GetPlayOrderDetail").at(asked).body["play_order_id"], c.asksFor) << c.type;
        leave();
        // Each case starts without the rows of the one before, so the tapped notice stands alone
        // at row 0.
        std::filesystem::remove_all(ns::DataRoot::documents());
    }
    // A notice without its kind, and an empty list, take no tap.
    auto untyped = combinedNotice("U", "x");
    untyped.erase("notify_type");
    open(nlohmann::json::array({untyped}));
    // The handler is called directly because row 3 does not exist and could not be tapped; an
    // index past the end must be ignored.
    screen->didSelectRow(*screen->tableView(), {0, 0});
    screen->didSelectRow(*screen->tableView(), {0, 3});
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(CombinedNoticesTest, TheRingsPulseWhileShownAndALongPressDeletesTheRowItBeganOn)
{
    open(nlohmann::json::array({combinedNotice("N", "play_order_create"), combinedNotice("M", "play_order_god_pass")}));
    const auto waiting = row<KvrPlayOrderCreateTableViewCell>(0);
    // The default order begins at 12:00, so its ring is still running.
    ASSERT_FALSE(waiting->isComplete());
    EXPECT_TRUE(screen->isPulsing());
    const double before = waiting->mbCircularProgressBarView->value();
    advance(0.25);
    // A quarter of a second moves the ring on by 5.
    EXPECT_DOUBLE_EQ(waiting->mbCircularProgressBarView->value(), before + 5);

    press(centreOfRow(1));
    EXPECT_EQ(alerts(), std::vector<std::string>{"提示|确定删除此消息么?"});
    ASSERT_FALSE(ui::visibleMessages().empty());
    EXPECT_EQ(ui::visibleMessages().back()->tag(), 1001);
    // Cancelling leaves the list as it was.
    EXPECT_TRUE(ui::Driver().pressAlertButton("取消"));
    EXPECT_EQ(ids(), (std::vector<std::string>{"N", "M"}));
    // A press that begins on no row still asks, but confirming it deletes nothing.
    press({10, 600}); // below the rows
    EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
    EXPECT_EQ(ids(), (std::vector<std::string>{"N", "M"}));
    press(centreOfRow(1));
    EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
    EXPECT_EQ(ids(), std::vector<std::string>{"N"});

    // Leaving stops the pulse and keeps the deletion.
    reset();
    EXPECT_FALSE(screen->isPulsing());
    EXPECT_EQ(screen->count(), 5);
    screen.reset();
    // No page can arrive now, so the list shows what the archive kept: N, without the deleted M.
    transport->reply("GetIncNotify", FakeTransport::failure());
    open();
    EXPECT_EQ(ids(), std::vector<std::string>{"N"});
}

} // namespace
} // namespace kvr::test
