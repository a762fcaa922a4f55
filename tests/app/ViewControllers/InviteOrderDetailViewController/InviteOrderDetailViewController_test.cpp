// The published order's detail: its rows, the countdown note and the cancel at 0.
#include "ViewControllers/InviteOrderDetailViewController/InviteOrderDetailViewController.h"

#include "Models/KvrModelMapper.h"
#include "Resources/LocalizedString.h"
#include "app/TabBar/MainTabBarTest.h"

#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

/// The test's now is 2017-07-14 10:40:00 in Shanghai.
nlohmann::json request(nlohmann::json changes = nlohmann::json::object())
{
    // The base request is offline, at 19:30 on the test's own day, so its time reads as "今天" and
    // it has a place row.
    nlohmann::json order{{"request_id", "881"},       {"play_category", "12"},   {"play_category_name", "王者荣耀"},
                         {"search_level", "钻石"},     {"request_god_gender", "0"}, {"begin_time", "2017-07-14 19:30:00"},
                         {"hours", "2"},               {"unit", "小时"},           {"play_poi_name", "星海网咖"},
                         {"is_online", "0"}};
    // Keys in `changes` replace those of the base order and the rest stay, so a case names just
    // the fields it varies.
    order.update(changes);
    return order;
}

class InviteOrderDetailTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
    }

    void TearDown() override
    {
        // Fixture members would otherwise live until the fixture's destructor, which runs after
        // TearDown, so the screen and its stack are let go before the base takes its own state
        // down.
        detail.reset();
        navigation.reset();
        MainTabBarTest::TearDown();
    }

    void open(std::shared_ptr<InviteOrderDetailViewController> screen, nlohmann::json reply = ok(request()))
    {
        // The reply, the order id and the cancel block are in place before the push, because the
        // screen asks for the order as part of being shown and sends the id it holds at that time.
        transport->reply("GetRequestOrderDetail", FakeTransport::json(reply));
        detail = std::move(screen);
        detail->setPlayOrderId("881");
        // The counter belongs to the fixture and `open` does not reset it, so it adds up the
        // cancels of several screens opened in one test.
        detail->setOrderCancelBlock([this] { ++cancels; });
        navigation->pushViewController(detail, false);
        runUntilIdle();
    }

    std::vector<std::string> rowValues()
    {
        std::vector<std::string> values;
        // The rows are asked of the screen itself, not read from drawn cells, so a screen without
        // rows gives an empty list.
        auto& table = *detail->tableView();
        for (long row = 0; row < detail->numberOfRows(table, 0); ++row)
            values.push_back(detail->cellForRow(table, {0, row})->detailTextLabel()->text());
        return values;
    }

    std::string note() const { return detail->waitMoreLabel()->text(); }

    int cancels = 0;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<InviteOrderDetailViewController> detail;
};

TEST_F(InviteOrderDetailTest, RowsShowTheRequest)
{
    open(std::make_shared<InviteOrderDetailViewController>(false, false));
    EXPECT_EQ(detail->title(), localizedString("Details about playing"));
    const auto sent = transport->receivedFor("GetRequestOrderDetail");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body["request_id"], "881");
    // Gender "0" reads "女", and the fourth row joins the day, the time, the hours and the unit:
    // 19:30 today for "2" and "小时" becomes "今天 19:30 2小时".
    EXPECT_EQ(rowValues(), (std::vector<std::string>{"王者荣耀", "钻石", "女", "今天 19:30 2小时", "星海网咖"}));
    EXPECT_FALSE(detail->waitMoreLabel()->isHidden());

    struct Case {
        nlohmann::json changes;
        std::vector<std::string> values;
        double levelHeight;
    };
    // An online order has no place row, so four values remain. An empty level keeps its row, with
    // an empty text and height 0, so the later rows keep their indexes. A gender other than "0" or
    // "1" reads "全部", and a start that is no date shows the error text with the duration still
    // behind it. Without a play category there are no rows, though the level row's height still
    // answers 45.
    for (const auto& c : std::vector<Case>{
             {{{"is_online", "1"}, {"request_god_gender", "1"}}, {"王者荣耀", "钻石", "男", "今天 19:30 2小时"}, 45},
             {{{"search_level", ""}, {"request_god_gender", "2"}}, {"王者荣耀", "", "全部", "今天 19:30 2小时", "星海网咖"}, 0},
             {{{"request_god_gender", "9"}, {"begin_time", "tomorrow"}},
              {"王者荣耀", "钻石", "全部", localizedString("Server Error") + " 2小时", "星海网咖"},
              45},
             {{{"play_category", ""}}, {}, 45}}) {
        // Takes the previous case's screen off the stack first, so the new one is again pushed
        // straight onto the root.
        navigation->popToRootViewController(false);
        open(std::make_shared<InviteOrderDetailViewController>(false, false), ok(request(c.changes)));
        auto& table = *detail->tableView();
        EXPECT_EQ(rowValues(), c.values) << c.changes;
        EXPECT_EQ(detail->heightForRow(table, {0, 1}), c.levelHeight) << c.changes;
    }
}

TEST_F(InviteOrderDetailTest, TheNoteCountsMinutesThenSecondsAndAtZeroCancelsOnceAndGoesToTheRoot)
{
    // This extra screen stands between the root and the detail. With three on the stack, going
    // back one step would leave two, so the final size of 1 proves the return to the root.
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    open(std::make_shared<InviteOrderDetailViewController>(false, false));
    // From 60 seconds up the note shows whole minutes, rounded down: 125 / 60 gives 2 and the 5
    // seconds left over are dropped. Below 60 it changes to seconds.
    for (const auto& [left, shown] : std::vector<std::pair<uint64_t, const char*>>{
             {125, "请尽快选好大神，将在2分钟后取消订单。"},
             {60, "请尽快选好大神，将在1分钟后取消订单。"},
             {59, "请尽快选好大神，将在59秒后取消订单。"}}) {
        detail->countDown(left);
        EXPECT_EQ(note(), shown) << left;
    }
    EXPECT_EQ(cancels, 0);
    // The app's countdown reaches the screen; another order's ticks do not.
    auto& cache = KvrNestCacheManager::defaultManager();
    // Order "999" ticks for a second, but the note keeps the 59 seconds from the last direct call.
    cache.orderStartTimeCount(30, "999");
    advance(1);
    EXPECT_EQ(note(), "请尽快选好大神，将在59秒后取消订单。");
    // Two seconds of countdown against five of advanced time runs past zero with time to spare, so
    // a repeated cancel would raise the count above 1.
    cache.orderStartTimeCount(2, "881");
    advance(5);
    runUntilIdle();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // The detail has left the stack by now. The fixture's pointer keeps it alive, so its last note
    // can still be read.
    EXPECT_EQ(note(), "请尽快选好大神，将在0秒后取消订单。");
}

TEST_F(InviteOrderDetailTest, AfterLeavingNoTickReachesTheScreenAndTheScreenBelowHearsAgain)
{
    std::vector<uint64_t> below;
    auto& cache = KvrNestCacheManager::defaultManager();
    // Installed before the detail opens and for the same order id, this handler stands for a
    // screen further down the stack that also listens.
    const auto belowHandler = cache.installOrderTimeCountDownBlock("881", [&](const std::string&, uint64_t left) { below.push_back(left); });
    open(std::make_shared<InviteOrderDetailViewController>(false, false));
    cache.orderStartTimeCount(10, "881");
    advance(1);
    // While the detail is open it alone hears the order's ticks; the earlier handler is held back,
    // not removed.
    EXPECT_TRUE(below.empty());
    navigation->popViewController(false);
    runUntilIdle();
    // Read after the pop has settled, so the comparison below covers just the ticks that come
    // after leaving.
    const auto noteWhenLeft = note();
    // One of the ten seconds is used up, so ten more carry the countdown past zero. With no cancel
    // counted, the tick at zero did not reach the popped screen either.
    advance(10);
    runUntilIdle();
    EXPECT_EQ(note(), noteWhenLeft);
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(below.empty());
    // The handler writes to the local `below` by reference and the manager outlives this test, so
    // it has to be taken out before the local goes away.
    cache.removeOrderTimeCountDownBlock(belowHandler);
}

TEST_F(InviteOrderDetailTest, EndedRequestsAndClosedOrdersReadCancelledAndNeverCount)
{
    // With the first flag true the note reads cancelled from the start, and the three-second
    // countdown for this very order, run past its end, neither changes it nor cancels.
    open(std::make_shared<InviteOrderDetailViewController>(true, false));
    KvrNestCacheManager::defaultManager().orderStartTimeCount(3, "881");
    advance(5);
    EXPECT_EQ(note(), localizedString("Canceled"));
    EXPECT_EQ(cancels, 0);

    navigation->popToRootViewController(false);
    const auto model = std::make_shared<PlayOrderViewModel>(
        KvrModelMapper::modelFromJson<PlayOrder>(nlohmann::json{{"id", "5041"},
                                                                {"status", "8"},
                                                                {"order_type", "2"},
                                                                {"play_category_name", "王者荣耀"},
                                                                {"search_level", ""},
                                                                {"request_god_gender", "1"},
                                                                {"begin_time", "2017-07-14 19:30:00"},
                                                                {"hours", "1"},
                                                                {"unit", "局"},
                                                                {"is_online", "1"}}),
        true);
    // The first screen in this test may already have asked for its order, so the count is compared
    // before and after instead of with zero.
    const auto before = transport->receivedFor("GetRequestOrderDetail").size();
    // A screen made from a model already has its order: the reply that `open` scripts goes unused
    // and no request is sent.
    open(std::make_shared<InviteOrderDetailViewController>(model));
    EXPECT_EQ(transport->receivedFor("GetRequestOrderDetail").size(), before);
    EXPECT_EQ(note(), localizedString("Canceled"));
    EXPECT_FALSE(detail->waitMoreLabel()->isHidden());
    // The model is an online order, hence no place row. The level row still counts among the four
    // although its text is empty and its height is 0.
    EXPECT_EQ(rowValues().size(), 4u);
    EXPECT_EQ(rowValues()[2], "男");
    EXPECT_EQ(detail->heightForRow(*detail->tableView(), {0, 1}), 0);
}

TEST_F(InviteOrderDetailTest, ARefusalShowsItsMessageAndNoRows)
{
    // The reply is passed as it is, without `ok`, so its code is the refusal's own. The message
    // shows on the detail's view, the table stays empty and the note stays hidden, since there is
    // no order to count down for.
    open(std::make_shared<InviteOrderDetailViewController>(false, false), {{"code", "8020"}, {"msg", "订单不存在"}});
    EXPECT_EQ(hudTexts(*detail->view()), std::vector<std::string>{"订单不存在"});
    EXPECT_TRUE(rowValues().empty());
    EXPECT_TRUE(detail->waitMoreLabel()->isHidden());
}

} // namespace
} // namespace kvr::test
