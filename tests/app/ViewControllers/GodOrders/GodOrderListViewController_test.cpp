// The god's received orders: pages and filters, a card's tap, accepting and refusing from a card,
// and buttons that no longer belong to a listed order.
#include "ViewControllers/GodOrderListViewController/GodOrderListViewController.h"

#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/CancelOrderViewController/CancelOrderViewController.h"
#include "ViewControllers/GodPlayDetailsViewController/GodPlayDetailsViewController.h"
#include "ViewControllers/GodRateBuyerViewController/GodRateBuyerViewController.h"
#include "ViewControllers/UnfinishedGodOrderDetailViewController/UnfinishedGodOrderDetailViewController.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "Views/OrderViews/OrderCenterTableViewCell.h"
#include "app/ViewControllers/GodOrders/GodOrderTest.h"

#include "ui/ImageView.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

/// A list row as "GetSellerOrderList" sends it: the buyer in the order's own keys.
nlohmann::json listRow(const std::string& id, nlohmann::json changes = nlohmann::json::object())
{
    // Each value is text, numbers and flags included. The result is a complete order, so a test
    // names only the keys in which its row differs.
    nlohmann::json order{{"id", id},          {"status", "1"},     {"nickname", "阿杰"}, {"user_token", "buyer"},
                         {"total_fee", "60"}, {"rate_money", "6"}, {"hours", "2"},     {"begin_time", "2017-07-14 12:00:00"},
                         {"is_free", "0"}};
    // Replaces whole values key by key and adds keys the row lacks, such as pre_status. The
    // argument has to be an object, since update() throws on other types.
    order.update(changes);
    return order;
}

// Ids are the prefix with a running number, "a0" to "a19" for twenty rows, so batches with
// different prefixes never share an id.
nlohmann::json rows(const std::string& prefix, int count)
{
    auto made = nlohmann::json::array();
    for (int index = 0; index < count; ++index)
        made.push_back(listRow(prefix + std::to_string(index)));
    return made;
}

// Keeps the list screen in a member, so the tests can reach its table and data while other screens
// lie on top of it.
class GodOrderListTest : public GodOrderTest {
protected:
    // Pushing the list already requests page 0, so a test scripts its replies before calling this.
    // Requests without a script fail, as the base fixture sets it.
    void open()
    {
        list = std::make_shared<GodOrderListViewController>();
        push(list);
        settle();
    }

    // A second passes before the queue is drained, so work that is put off for a moment, such as
    // the reload after an order was refused, has also run.
    void settle()
    {
        advance(1);
        runUntilIdle();
    }

    /// (order_status, pageno) of every list request so far.
    std::vector<std::pair<std::string, std::string>> listRequests() const
    {
        // A missing key is recorded as "-". That keeps it apart from the empty order_status, which
        // the unfiltered list really sends.
        std::vector<std::pair<std::string, std::string>> asked;
        for (const auto& sent : transport->receivedFor("GetSellerOrderList"))
            asked.emplace_back(sent.body.value("order_status", "-"), sent.body.value("pageno", "-"));
        return asked;
    }

    std::shared_ptr<OrderCenterTableViewCell> card(long section)
    {
        // Each order has a section of its own with a single row, so card(1) belongs to the second
        // order. The result is null when the table has no such cell.
        return std::dynamic_pointer_cast<OrderCenterTableViewCell>(list->tableView()->cellForRow({section, 0}));
    }

    std::shared_ptr<GodOrderListViewController> list;
};

// Loads five pages' worth of replies first, then changes the filter while another load is still on
// its way.
TEST_F(GodOrderListTest, PagesAndFiltersAskTheirValuesAndAFailedPageIsAskedAgain)
{
    NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kGodOrder, 2);
    // The replies are used in this order: twenty rows for page 0, then a failure, a refusal and an
    // empty list for page 1, and three rows for page 2.
    transport->replyOnce("GetSellerOrderList", FakeTransport::json(ok(rows("a", 20))));
    transport->replyOnce("GetSellerOrderList", FakeTransport::failure());
    transport->replyOnce("GetSellerOrderList", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}));
    transport->replyOnce("GetSellerOrderList", FakeTransport::json(ok(nlohmann::json::array())));
    transport->replyOnce("GetSellerOrderList", FakeTransport::json(ok(rows("b", 3))));
    open();
    EXPECT_EQ(list->title(), localizedString("Order History"));
    EXPECT_EQ(list->dataSource().size(), 20u);
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kGodOrder), 0);
    // Each pull settles before the next one, so the page number has been decided by the time the
    // following request goes out.
    for (int pull = 0; pull < 4; ++pull) {
        list->tableViewFooterRefresh();
        settle();
    }
    // Page "1" is asked three times: the failure and the refusal leave the number alone, and the
    // empty reply moves it on to "2". The rows add up to 20 + 3 = 23.
    EXPECT_EQ(listRequests(), (std::vector<std::pair<std::string, std::string>>{{"", "0"}, {"", "1"}, {"", "1"}, {"", "1"}, {"", "2"}}));
    EXPECT_EQ(list->dataSource().size(), 23u);
    EXPECT_EQ(list->pageIndex(), 2);

    // A filter reloads from page 0; a reply to the load it replaced only ends its control.
    transport->replyOnce("GetSellerOrderList", FakeTransport::json(ok(rows("late", 2))).after(3));
    list->tableViewFooterRefresh();
    // Queued only after the pull has taken the late reply, so this one goes to the filter's
    // reload. A result that is no list counts as an empty page.
    transport->replyOnce("GetSellerOrderList", FakeTransport::json(ok("not a list")));
    list->filterBarButtonItemAction();
    advance(1);
    const auto sheet = ui::Driver().findFirst<KvrActionSheet>();
    ASSERT_TRUE(sheet);
    // The button at kCancelTag + 2 is the choice that leads to orderState 1 and the value
    // "unfinished".
    sheet->selectedButtons(*std::dynamic_pointer_cast<ui::Button>(ui::Driver().findTag(KvrActionSheet::kCancelTag + 2)));
    // The late reply was held back for 3 seconds, so by now it has arrived. The list must still be
    // empty afterwards, or its two rows would have landed under the wrong filter.
    advance(4);
    runUntilIdle();
    EXPECT_EQ(list->orderState(), 1u);
    EXPECT_EQ(listRequests().back(), (std::pair<std::string, std::string>{"unfinished", "0"}));
    EXPECT_TRUE(list->dataSource().empty());
    EXPECT_EQ(list->navigationItem().rightBarButtonItem()->image()->name(), "explor_shaixuan");
    // An empty list shows its picture through the table's background view.
    const auto placeholder = std::dynamic_pointer_cast<ui::ImageView>(list->tableView()->backgroundView());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->image()->name(), "jiedanjilu");
    // The footer belonged to the load that was replaced, and even an outdated reply has to stop it
    // from spinning.
    EXPECT_FALSE(list->tableView()->refreshFooter()->isRefreshing());
}

TEST_F(GodOrderListTest, ACardsTapOpensWhatItsStateCallsFor)
{
    // Six orders, one for each branch. Status "3" opens the rating while god_is_rate is "0" and
    // the play details once it is "1". Status "4" opens the play details with pre_status "13", but
    // the unfinished detail with "12" or without a pre_status, as does status "1".
    transport->reply("GetSellerOrderList",
                     FakeTransport::json(ok(nlohmann::json::array({listRow("1", {{"status", "3"}, {"god_is_rate", "0"}}), listRow("2", {{"status", "3"}, {"god_is_rate", "1"}}),
                                             listRow("3", {{"status", "4"}, {"pre_status", "13"}}), listRow("4", {{"status", "4"}, {"pre_status", "12"}}),
                                             listRow("5", {{"status", "4"}}), listRow("6", {{"status", "1"}})}))));
    // The detail request fails, so the choice of screen rests on the list row alone.
    transport->reply("GetPlayOrderDetail", FakeTransport::failure());
    open();
    // Taps a row, keeps the screen that opened, and goes back to the list so that the next tap
    // starts from there. The returned pointer keeps the screen alive after it has left the stack.
    const auto tapped = [this](long section) {
        ui::Driver().selectRow(*list->tableView(), {section, 0});
        runUntilIdle();
        auto top = navigation->topViewController();
        navigation->popToViewController(list.get(), false);
        settle();
        return top;
    };
    EXPECT_TRUE(std::dynamic_pointer_cast<GodRateBuyerViewController>(tapped(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<GodPlayDetailsViewController>(tapped(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<GodPlayDetailsViewController>(tapped(2)));
    for (long section : {3, 4, 5}) {
        const auto detail = std::dynamic_pointer_cast<UnfinishedGodOrderDetailViewController>(tapped(section));
        ASSERT_TRUE(detail) << section;
        // The ids were given as section + 1, so a tap that picked a neighbouring order would show
        // here.
        EXPECT_EQ(detail->orderId(), std::to_string(section + 1));
    }
    EXPECT_FALSE(list->selectedIndex()); // cleared once the list showed again

    // What the opened screens report reloads the list.
    const auto before = transport->receivedFor("GetSellerOrderList").size();
    ui::Driver().selectRow(*list->tableView(), {5, 0});
    runUntilIdle();
    const auto detail = std::dynamic_pointer_cast<UnfinishedGodOrderDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    // The word decides: "orderShensu" leaves the list alone, while "orderCancel" below has the
    // list loaded again.
    detail->done("orderShensu");
    settle();
    EXPECT_EQ(transport->receivedFor("GetSellerOrderList").size(), before);
    detail->done("orderCancel");
    detail->jieDanBlock();
    settle();
    // Two reports came before a single settle, so the count may grow by one load or by two.
    EXPECT_GT(transport->receivedFor("GetSellerOrderList").size(), before);
}

// Uses the second of two orders, so a button that always took the first one would be noticed.
TEST_F(GodOrderListTest, ACardsButtonsAcceptOrRefuseTheirOwnOrder)
{
    transport->reply("GetSellerOrderList", FakeTransport::json(ok(nlohmann::json::array({listRow("1"), listRow("2")}))));
    open();
    auto second = card(1);
    ASSERT_TRUE(second);
    // Calling an empty std::function throws, so the block is checked before it is used.
    ASSERT_TRUE(second->confirmOrderActionBlock);

    transport->replyOnce("ApprovePlayOrder", FakeTransport::json({{"code", "9003"}, {"msg", "订单已被拒绝"}}));
    // The block receives the button itself, and the list finds the order from the button's place
    // in the table: section 1, so id "2".
    second->confirmOrderActionBlock(*second->finishOrderOrRateButton);
    EXPECT_EQ(list->godPlayOrderViewModel()->id, "2");
    EXPECT_EQ(alerts(), std::vector<std::string>{"提示|确定接单?"});
    EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
    runUntilIdle();
    auto sent = transport->receivedFor("ApprovePlayOrder").back().body;
    EXPECT_EQ(sent["play_order_id"], "2");
    EXPECT_EQ(sent["agree"], "1");
    EXPECT_FALSE(sent.contains("cancel_reason"));
    EXPECT_EQ(hudTexts(*list->view()), std::vector<std::string>{"订单已被拒绝"});
    // Counted after the server has turned the acceptance down. Settling adds no load, so this
    // refusal only shows its message and leaves the list as it was.
    const auto loads = transport->receivedFor("GetSellerOrderList").size();
    settle();
    EXPECT_EQ(transport->receivedFor("GetSellerOrderList").size(), loads);

    transport->replyOnce("ApprovePlayOrder", FakeTransport::json(ok(nullptr)));
    // Asked for again, because the table may have put another cell in this place since.
    second = card(1);
    // Refusing leads through the reasons screen first. The reason then goes out with agree "0" in
    // the same request that accepts with "1".
    second->rejectOrderActionBlock(*second->shensuOrAgainOrderButton);
    runUntilIdle();
    const auto reasons = std::dynamic_pointer_cast<GodCancelOrderViewController>(navigation->topViewController());
    ASSERT_TRUE(reasons);
    reasons->cancelOrder("时间冲突");
    EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
    runUntilIdle();
    sent = transport->receivedFor("ApprovePlayOrder").back().body;
    EXPECT_EQ(sent["agree"], "0");
    EXPECT_EQ(sent["cancel_reason"], "时间冲突");
    EXPECT_EQ(hudTexts(*list->view()), std::vector<std::string>{"订单已拒绝"});
    // The reload is put off: after 0.4 seconds none has been sent, and it follows while settle()
    // runs. Until then the message stays over the old list.
    advance(0.4);
    EXPECT_EQ(transport->receivedFor("GetSellerOrderList").size(), loads);
    settle();
    EXPECT_GT(transport->receivedFor("GetSellerOrderList").size(), loads);
}

// A card's block can outlive the moment it was made for. It has to check that its button still
// sits on a listed order before it asks the user anything.
TEST_F(GodOrderListTest, AButtonOffItsCardOrOfAnOrderNoLongerListedDoesNothing)
{
    transport->replyOnce("GetSellerOrderList", FakeTransport::json(ok(nlohmann::json::array({listRow("1"), listRow("2")}))));
    open();
    const auto stale = card(0);
    // Copied out of the cell, so the same block can be called again after the list has been
    // replaced.
    const auto block = stale->confirmOrderActionBlock;
    // This button lies in no cell, so there is no order to find: no alert appears and no order is
    // chosen.
    ui::Button elsewhere;
    block(elsewhere);
    EXPECT_TRUE(alerts().empty());
    EXPECT_FALSE(list->godPlayOrderViewModel());

    // From now on the list holds only order "3". The test's own pointer keeps the old card and its
    // button alive through the reload.
    transport->reply("GetSellerOrderList", FakeTransport::json(ok(nlohmann::json::array({listRow("3")}))));
    list->refresh();
    settle();
    // Section 0 now shows order "3". Going by the old position alone would offer to accept an
    // order this card never showed.
    block(*stale->finishOrderOrRateButton);
    EXPECT_TRUE(alerts().empty());
    EXPECT_FALSE(list->godPlayOrderViewModel());
}

} // namespace
} // namespace kvr::test
