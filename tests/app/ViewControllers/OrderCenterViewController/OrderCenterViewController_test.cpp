// The buyer's order centre: paging and filters, the archive, a card's tap, deleting and completing.
#include "ViewControllers/OrderCenterViewController/OrderCenterViewController.h"

#include "Models/KvrModelMapper.h"
#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"
#include "ViewControllers/InviteOrderDetailViewController/InviteOrderDetailViewController.h"
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewController.h"
#include "ViewControllers/PlayDetailsViewController/PlayDetailsViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "Views/OrderViews/OrderCenterTableViewCell.h"
#include "app/TabBar/MainTabBarTest.h"

#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// The defaults are an already rated order of type 1 in status 3. Any key in `changes` replaces the
// default of the same name or is added, so listOrder("x", {{"status", "0"}}) differs from the
// default in its id and status only. Numbers are sent as strings.
nlohmann::json listOrder(const std::string& id, nlohmann::json changes = nlohmann::json::object())
{
    nlohmann::json order{{"id", id},         {"status", "3"},      {"order_type", "1"}, {"is_rate", "1"},
                         {"nickname", "小鹿"}, {"pay_fee", "30"},    {"hours", "1"},      {"begin_time", "2017-07-13 20:00:00"},
                         {"is_free", "0"},    {"god_token", "god"}};
    order.update(changes);
    return order;
}

// An empty vector gives an empty `order_list` under the success code, which the screen must treat
// differently from a refusal.
nlohmann::json orderListPage(const std::vector<nlohmann::json>& orders)
{
    return {{"code", "8000"}, {"result", {{"order_list", orders}}}};
}

// The prefix and a running number make up the id, so orders("a", 3) gives a0, a1 and a2 and a
// row's id tells which scripted reply it came from.
std::vector<nlohmann::json> orders(const std::string& prefix, int count)
{
    std::vector<nlohmann::json> made;
    for (int index = 0; index < count; ++index)
        made.push_back(listOrder(prefix + std::to_string(index)));
    return made;
}

// Runs the screen in a shown window against scripted replies. The list reply has to be scripted
// before open(), because opening already sends the first request.
class OrderCenterTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        // A route that a test leaves unscripted answers with a failure, so no request succeeds by
        // accident.
        transport->replyToUnscripted(FakeTransport::failure());
    }

    void TearDown() override
    {
        // The screens are let go before the base fixture takes down the environment they ran in.
        centre.reset();
        navigation.reset();
        MainTabBarTest::TearDown();
    }

    // A plain root controller lies under the centre, so that popping can take the centre off the
    // stack. Each call builds a new centre and a new stack, which lets a test reopen the screen
    // and see what it reads from the archive.
    void open()
    {
        centre = std::make_shared<OrderCenterViewController>();
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(centre, false);
        settle();
    }

    // Moves the clock on by one second, then runs what has become due. A reply delayed by more
    // than a second is therefore still outstanding after one call.
    void settle()
    {
        advance(1);
        runUntilIdle();
    }

    // A row without an id shows up as an empty string instead of being left out, so the length of
    // the result equals the number of rows.
    std::vector<std::string> ids() const
    {
        std::vector<std::string> shown;
        for (const auto& row : centre->dataSource())
            shown.push_back(row->id.value_or(""));
        return shown;
    }

    /// (order_status, pageno) of every list request so far.
    std::vector<std::pair<std::string, std::string>> listRequests() const
    {
        std::vector<std::pair<std::string, std::string>> asked;
        // The "-" stands for a key that was not sent, which keeps it apart from the empty
        // order_status of the unfiltered list. value() also throws if the key holds something
        // other than a string, so a page number sent as a number would fail the test.
        for (const auto& sent : transport->receivedFor("GetBuyerOrderList"))
            asked.emplace_back(sent.body.value("order_status", "-"), sent.body.value("pageno", "-"));
        return asked;
    }

    // The index is the button's offset from the sheet's cancel tag: 1 is the whole list, 2 the
    // unfinished and 3 the finished orders. The handler of the sheet is called directly with that
    // button. A failed ASSERT leaves only this helper, and the test goes on.
    void chooseFilter(long index)
    {
        centre->filterButtonAction();
        advance(1);
        const auto sheet = ui::Driver().findFirst<KvrActionSheet>();
        ASSERT_TRUE(sheet);
        sheet->selectedButtons(*std::dynamic_pointer_cast<ui::Button>(ui::Driver().findTag(KvrActionSheet::kCancelTag + index)));
        settle();
    }

    // Gives an empty string when there is no background view, when it is not an image view, or
    // when its image is absent or unnamed, so a search for a picture's name fails in each of these
    // cases.
    std::string placeholderName() const
    {
        const auto placeholder = std::dynamic_pointer_cast<ui::ImageView>(centre->tableView()->backgroundView());
        return placeholder && placeholder->image() ? placeholder->image()->name().value_or("") : "";
    }

    std::shared_ptr<OrderCenterViewController> centre;
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(OrderCenterTest, FiltersAndPagesAskTheirValuesAndAFailedPageIsAskedAgain)
{
    // The single replies are used up in order before the standing one applies. Page 0 brings a0 to
    // a19. The five pulls then get a failure, a refusal, b0 to b19 for page 1, an empty page 2,
    // and c0 to c2 for page 3, which makes 20 + 20 + 0 + 3 = 43 rows.
    transport->replyOnce("GetBuyerOrderList", FakeTransport::json(orderListPage(orders("a", 20))));
    transport->replyOnce("GetBuyerOrderList", FakeTransport::failure());
    transport->replyOnce("GetBuyerOrderList", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}));
    transport->replyOnce("GetBuyerOrderList", FakeTransport::json(orderListPage(orders("b", 20))));
    transport->replyOnce("GetBuyerOrderList", FakeTransport::json(orderListPage({})));
    transport->reply("GetBuyerOrderList", FakeTransport::json(orderListPage(orders("c", 3))));
    open();
    EXPECT_EQ(centre->title(), localizedString("Invite Record"));
    EXPECT_EQ(centre->dataSource().size(), 20u);
    // The header's room is given back: the list stands at its top.
    EXPECT_EQ(centre->tableView()->contentInset().top, 0);
    EXPECT_EQ(centre->tableView()->contentOffset().y, 0);
    for (int pull = 0; pull < 5; ++pull) {
        centre->tableViewFooterRefresh();
        settle();
    }
    // The failed and the refused page are asked again; an empty page moves on and adds nothing.
    EXPECT_EQ(listRequests(), (std::vector<std::pair<std::string, std::string>>{
                                  {"", "0"}, {"", "1"}, {"", "1"}, {"", "1"}, {"", "2"}, {"", "3"}}));
    EXPECT_EQ(centre->dataSource().size(), 43u);
    // The index names the page loaded last, not the next one to ask for.
    EXPECT_EQ(centre->pageIndex(), 3);
    EXPECT_FALSE(centre->tableView()->refreshFooter()->isRefreshing());

    // A filter starts again at page 0 and the following pull keeps that filter with page 1. The
    // pull is sent although the page before it held only three orders, so a short page does not
    // end the paging.
    chooseFilter(2);
    centre->tableViewFooterRefresh();
    settle();
    chooseFilter(3);
    chooseFilter(1);
    const auto asked = listRequests();
    // Only the last four requests are compared, since the six from opening and pulling come before
    // them. The parentheses matter: they choose the constructor that takes a range of iterators.
    EXPECT_EQ(std::vector(asked.end() - 4, asked.end()),
              (std::vector<std::pair<std::string, std::string>>{{"unfinished", "0"}, {"unfinished", "1"}, {"finished", "0"}, {"", "0"}}));
    // Choosing a filter replaces the rows. Had they been appended, c0 to c2 would stand here more
    // than once.
    EXPECT_EQ(ids(), (std::vector<std::string>{"c0", "c1", "c2"}));
    const auto sent = transport->receivedFor("GetBuyerOrderList").back().body;
    EXPECT_EQ(sent["pagesize"], "20");
    EXPECT_EQ(sent["token"], kUserToken);
}

// Page 1 of the whole list is still on its way when the finished filter asks for its page 0. The
// older reply then arrives last, and its twenty rows must not be added to the filtered list.
TEST_F(OrderCenterTest, AReplyOvertakenByAFilterChangeChangesNothing)
{
    transport->replyOnce("GetBuyerOrderList", FakeTransport::json(orderListPage(orders("all", 2))));
    transport->replyOnce("GetBuyerOrderList", FakeTransport::json(orderListPage(orders("late", 20))).after(5));
    transport->replyOnce("GetBuyerOrderList", FakeTransport::json(orderListPage(orders("done", 1))));
    open();
    centre->tableViewFooterRefresh(); // its reply comes in 5 s
    chooseFilter(3);
    // chooseFilter() uses up two of the five seconds, so the filtered list is already shown when
    // the late reply comes in. Six more seconds carry the clock past it.
    advance(6);
    runUntilIdle();
    EXPECT_EQ(ids(), std::vector<std::string>{"done0"});
    // The footer's spinner belonged to the request that was overtaken, so it has to stop even
    // though the reply is dropped.
    EXPECT_FALSE(centre->tableView()->refreshFooter()->isRefreshing());
    EXPECT_FALSE(centre->tableView()->refreshHeader()->isRefreshing());
}

TEST_F(OrderCenterTest, TheArchiveShowsFirstAndARefusedRefreshKeepsTheRows)
{
    // The file is written before the screen opens and the service refuses every list request, so
    // the row "kept" can come from the archive only.
    ns::KeyedArchiver::archiveRootObject(
        std::vector<std::shared_ptr<PlayOrderViewModel>>{std::make_shared<PlayOrderViewModel>(
            KvrModelMapper::modelFromJson<PlayOrder>(listOrder("kept")), true)},
        OrderCenterViewController::archivePath());
    transport->reply("GetBuyerOrderList", FakeTransport::json({{"code", "8001"}, {"msg", "服务繁忙"}}));
    open();
    EXPECT_EQ(ids(), std::vector<std::string>{"kept"});
    centre->refresh();
    // The clock is not moved here, so the message is read as soon as the refusal has been handled.
    runUntilIdle();
    EXPECT_EQ(hudTexts(*centre->view()), std::vector<std::string>{"服务繁忙"});
    EXPECT_EQ(ids(), std::vector<std::string>{"kept"});

    // Bad files read as an empty list.
    for (const std::string bytes : {"{broken", R"({"a": 1})", R"([1, "x", {"id": "ok"}])"}) {
        // The three contents are text that does not parse, an object where a list is expected, and
        // a list with one usable element. In the last, 1 and "x" are skipped and the order "ok"
        // stays, hence one row when the first byte is a bracket.
        ns::Files::writeAtomically(OrderCenterViewController::archivePath(), bytes);
        navigation->popToRootViewController(false);
        open();
        EXPECT_EQ(centre->dataSource().size(), bytes.front() == '[' ? 1u : 0u) << bytes;
    }
}

TEST_F(OrderCenterTest, ABadListReplyIsAnEmptyPageAndWrongElementsAreSkipped)
{
    // The list mixes an order with a number and a string. Only the order becomes a row, and the
    // wrong elements do not spoil the page.
    transport->replyOnce("GetBuyerOrderList", FakeTransport::json({{"code", "8000"}, {"result", {{"order_list", {listOrder("x"), 7, "y"}}}}}));
    transport->replyOnce("GetBuyerOrderList", FakeTransport::json({{"code", "8000"}, {"result", {{"order_list", "none"}}}}));
    open();
    EXPECT_EQ(ids(), std::vector<std::string>{"x"});
    // The second reply has the success code but a string for its list. It counts as an empty page,
    // so row x goes and the placeholder appears, whereas a refused refresh would have kept the
    // row.
    centre->refresh();
    settle();
    EXPECT_TRUE(ids().empty());
    EXPECT_NE(placeholderName().find("nodingdan"), std::string::npos);
}

TEST_F(OrderCenterTest, ATapOpensWhatTheOrdersStateCallsFor)
{
    struct Case {
        nlohmann::json changes;
        std::function<bool(ui::ViewController*)> opened;
        const char* name;
    };
    // The argument is a null pointer that only carries the type to test for. The inner lambda uses
    // it in decltype alone, so nothing has to be captured.
    const auto is = [](auto* typed) { return [](ui::ViewController* top) { return dynamic_cast<decltype(typed)>(top) != nullptr; }; };
    // Each entry changes the defaults of listOrder(), so the event order is also in status 3 and
    // rated: its type decides before its status does. For type 3 the centre itself must remain on
    // top. An appealed order opens its detail although it is unrated, so the appeal is looked at
    // before the rating.
    const std::vector<Case> cases{
        {{{"order_type", "3"}}, is(static_cast<OrderCenterViewController*>(nullptr)), "type 3: nothing"},
        {{{"order_type", "4"}}, is(static_cast<KvrEventOrderDetailViewController*>(nullptr)), "event"},
        {{{"order_type", "2"}, {"status", "8"}}, is(static_cast<InviteOrderDetailViewController*>(nullptr)), "closed request"},
        {{{"order_type", "1"}, {"status", "8"}}, is(static_cast<UnfinishedOrderDetailViewController*>(nullptr)), "status 8 type 1"},
        {{{"status", "6"}}, is(static_cast<SelectGodViewController*>(nullptr)), "6"},
        {{{"status", "7"}}, is(static_cast<SelectGodViewController*>(nullptr)), "7"},
        {{{"status", "1"}}, is(static_cast<UnfinishedOrderDetailViewController*>(nullptr)), "1"},
        {{{"status", "2"}}, is(static_cast<UnfinishedOrderDetailViewController*>(nullptr)), "2"},
        {{{"status", "3"}, {"is_rate", "1"}}, is(static_cast<PlayDetailsViewController*>(nullptr)), "rated"},
        {{{"status", "3"}, {"is_rate", "0"}, {"is_shensu", "1"}}, is(static_cast<UnfinishedOrderDetailViewController*>(nullptr)), "appealed"},
        {{{"status", "3"}, {"is_rate", "0"}}, is(static_cast<BuyerRateGodViewController*>(nullptr)), "unrated"},
    };
    for (const auto& c : cases) {
        transport->reply("GetBuyerOrderList", FakeTransport::json(orderListPage({listOrder("7", c.changes)})));
        // There is no centre yet in the first round. Later rounds take the previous one off its
        // stack before open() replaces both.
        if (centre)
            navigation->popToRootViewController(false);
        open();
        ui::Driver().selectRow(*centre->tableView(), {0, 0});
        runUntilIdle();
        EXPECT_TRUE(c.opened(navigation->topViewController().get())) << c.name;
    }
}

TEST_F(OrderCenterTest, ClosedOrdersAreDeletedAfterAskingAndTheArchiveFollows)
{
    std::vector<nlohmann::json> listed;
    // The orders are listed by status from 0 to 9 and each has a section of its own, so the
    // section number equals the status.
    for (const char* status : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
        listed.push_back(listOrder(std::string("s") + status, {{"status", status}}));
    transport->reply("GetBuyerOrderList", FakeTransport::json(orderListPage(listed)));
    open();
    auto& table = *centre->tableView();
    // Collects the status of each row that offers deletion, which puts the whole rule into one
    // string: statuses 0, 3, 4, 5 and 8 can be deleted, the others cannot.
    std::string deletable;
    for (long section = 0; section < static_cast<long>(listed.size()); ++section)
        if (centre->editingStyleForRow(table, {section, 0}) == ui::TableViewCellEditingStyle::Delete)
            deletable += centre->dataSource()[static_cast<size_t>(section)]->status.value_or("");
    EXPECT_EQ(deletable, "03458");

    // Cancelled: nothing sent. Confirmed: the order goes, from the screen and from the file.
    transport->reply("UserDeletePlayOrder", FakeTransport::json({{"code", "8000"}}));
    ui::Driver driver;
    // Section 3 holds order s3. The swipe alone sends nothing, because the request waits for the
    // alert's confirm button.
    ASSERT_TRUE(driver.commitDelete(table, {3, 0}));
    EXPECT_TRUE(driver.pressAlertButton("取消"));
    runUntilIdle();
    EXPECT_TRUE(transport->receivedFor("UserDeletePlayOrder").empty());
    ASSERT_TRUE(driver.commitDelete(table, {3, 0}));
    EXPECT_TRUE(driver.pressAlertButton("确定"));
    runUntilIdle();
    ASSERT_EQ(transport->receivedFor("UserDeletePlayOrder").size(), 1u);
    // The id goes out in an array even when a single order is deleted.
    EXPECT_EQ(transport->receivedFor("UserDeletePlayOrder")[0].body["play_order_id_list"], nlohmann::json::array({"s3"}));
    EXPECT_EQ(centre->dataSource().size(), 9u);
    EXPECT_EQ(table.numberOfSections(), 9);
    // With s3 gone, section 3 holds s4, so an index kept from the deletion would point at a
    // different order.
    EXPECT_FALSE(centre->selectedIndex());
    // Reads the file back to show that the deletion was stored, not just drawn. Otherwise the
    // order would reappear from the archive at the next opening.
    const auto archived = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<std::shared_ptr<PlayOrderViewModel>>>(
        OrderCenterViewController::archivePath());
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->size(), 9u);

    // A refusal keeps the order.
    transport->reply("UserDeletePlayOrder", FakeTransport::json({{"code", "8001"}, {"msg", "不能删除"}}));
    // Section 0 is s0, whose status allows deletion, so it is the refusal that keeps the count at
    // nine.
    ASSERT_TRUE(driver.commitDelete(table, {0, 0}));
    EXPECT_TRUE(driver.pressAlertButton("确定"));
    runUntilIdle();
    EXPECT_EQ(centre->dataSource().size(), 9u);
}

TEST_F(OrderCenterTest, DeletingTheLastOrderShowsTheEmptyPicture)
{
    // Status 0 is one of the deletable ones. The list has to show its placeholder after a local
    // removal too, without a new list reply.
    transport->reply("GetBuyerOrderList", FakeTransport::json(orderListPage({listOrder("only", {{"status", "0"}})})));
    transport->reply("UserDeletePlayOrder", FakeTransport::json({{"code", "8000"}}));
    open();
    ui::Driver driver;
    ASSERT_TRUE(driver.commitDelete(*centre->tableView(), {0, 0}));
    EXPECT_TRUE(driver.pressAlertButton("确定"));
    runUntilIdle();
    EXPECT_TRUE(centre->dataSource().empty());
    EXPECT_NE(placeholderName().find("nodingdan"), std::string::npos);
}

TEST_F(OrderCenterTest, CompletingOffersTheRedEnvelopeAndReloads)
{
    transport->reply("GetBuyerOrderList",
                     FakeTransport::json(orderListPage(
                         {listOrder("5021", {{"status", "2"}, {"is_show_complete", "1"}, {"is_show_share", "0"}})})));
    transport->reply("BuyerConfirmPlayOrder", FakeTransport::json({{"code", "8000"}}));
    open();
    const auto cell = std::dynamic_pointer_cast<OrderCenterTableViewCell>(centre->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    ui::Driver driver;
    EXPECT_TRUE(driver.tap(*cell->finishOrderOrRateButton));
    EXPECT_TRUE(driver.pressAlertButton("确定"));
    settle();
    ASSERT_EQ(transport->receivedFor("BuyerConfirmPlayOrder").size(), 1u);
    EXPECT_EQ(transport->receivedFor("BuyerConfirmPlayOrder")[0].body["play_order_id"], "5021");
    EXPECT_FALSE(centre->orderRedEnvelope()->orderRedEnvelopeView()->isHidden());
    // One request comes from opening and one from the reload. The count is the proof, since the
    // standing reply returns the same order both times.
    EXPECT_EQ(transport->receivedFor("GetBuyerOrderList").size(), 2u);
}

// The detail screen tells the centre what happened by calling `done` with a word. The four known
// words each cause one reload and an unknown word causes none.
TEST_F(OrderCenterTest, WhatTheOpenedScreensReportReloadsTheList)
{
    transport->reply("GetBuyerOrderList", FakeTransport::json(orderListPage({listOrder("9", {{"status", "2"}})})));
    open();
    ui::Driver().selectRow(*centre->tableView(), {0, 0});
    runUntilIdle();
    // Holding the pointer keeps the detail screen alive for all five calls, whatever happens to
    // the stack meanwhile.
    const auto detail = std::dynamic_pointer_cast<UnfinishedOrderDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    for (const char* word : {"orderCancel", "orderRate", "orderShensu", "orderComplete", "other"}) {
        const auto before = transport->receivedFor("GetBuyerOrderList").size();
        detail->done(word);
        settle();
        EXPECT_EQ(transport->receivedFor("GetBuyerOrderList").size(), before + (std::string(word) == "other" ? 0 : 1)) << word;
    }
}

TEST_F(OrderCenterTest, LeavingTakesThePopupOffTheWindowAndClearsTheOrderNotice)
{
    // The count of 3 has to fall to 0 on opening, even though the list that comes back is empty.
    NotifyMessageManager::updateNotifyMessage(NotifyMessageManager::kBuyerOrder, 3);
    transport->reply("GetBuyerOrderList", FakeTransport::json(orderListPage({})));
    open();
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kBuyerOrder), 0);
    // The popup is held separately so that its superview can still be asked for after the centre
    // is gone.
    const auto popup = centre->orderRedEnvelope()->orderRedEnvelopeView();
    EXPECT_TRUE(popup->superview());
    navigation->popViewController(false);
    // The fixture's own reference would keep the centre alive after the pop. The check follows
    // both steps, so the popup may be removed when the screen leaves or when it is destroyed.
    centre.reset();
    runUntilIdle();
    EXPECT_FALSE(popup->superview());
}

} // namespace
} // namespace kvr::test
