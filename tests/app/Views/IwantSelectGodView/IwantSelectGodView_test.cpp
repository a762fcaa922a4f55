// The map's waiting panel: its states, loads and live responses, the countdown line and bar,
// cancelling, confirming, and where it pushes.
#include "Views/IwantSelectGodView/IwantSelectGodView.h"

#include "KvrNestCacheManager.h"
#include "KvrUserKeys.h"
#include "MainTabBarController.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewController.h"
#include "Views/IwantSelectGodView/MapSelectGodCell.h"
#include "app/TabBar/MainTabBarTest.h"

#include "foundation/UserDefaults.h"
#include "ui/LayerAnimation.h"
#include "ui/NavigationController.h"
#include "ui/Renderer.h"

#include "support/DrawnPixels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

// The id also goes into the nickname and the god token, so each response made here can be told
// apart. Numbers travel as strings.
nlohmann::json panelResponse(const std::string& id, const char* category = "201")
{
    return {{"response_id", id}, {"hours", "2"}, {"play_category", category},
            {"god_info_in_response", {{"nickname", "神" + id}, {"cat_price", "30"}, {"god_token", "g" + id}}}};
}

// The time left is exprise_time minus now_time, both taken from the reply, so the real clock plays
// no part. By default 300 s remain of a 10-minute window, exactly half.
nlohmann::json panelList(std::vector<nlohmann::json> list, const char* isFree = "0", long long left = 300, const char* minutes = "10")
{
    return {{"code", "8000"},
            {"result", {{"request_id", "881"}, {"exprise_minutes", minutes}, {"exprise_time", 1000000 + left}, {"now_time", 1000000},
                        {"is_free", isFree}, {"play_category", "201"}, {"response_list", list}}}};
}

class IwantSelectGodViewTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        // The screens these open load their own content; it does not matter here.
        transport->replyToUnscripted(FakeTransport::failure());
        // The stored id matches the request_id in the replies. Live responses and countdowns
        // carrying another id are expected to be ignored.
        ns::UserDefaults::standardUserDefaults().setString("881", KvrUserKeys::playOrderId(kUserToken));
        // This is the standing answer for list loads: two responses, not free. Tests put a single
        // different answer in front of it with replyOnce, or replace it before calling open.
        transport->reply("CustomerGetResponseList", FakeTransport::json(panelList({panelResponse("a"), panelResponse("b")})));
        transport->reply("CancelRidIro", FakeTransport::json({{"code", "8000"}, {"msg", ""}}));
        owner = std::make_shared<ui::ViewController>();
        navigation = std::make_shared<ui::NavigationController>(owner);
        window = show(navigation);
    }


    /// A panel over the owner's view, its blocks counted.
    void open()
    {
        // The panel starts 64 points down, which matters for where the payment sheet is placed
        // later.
        panel = IwantSelectGodView::initWithFrame({{0, 64}, {375, 667}});
        panel->setPaySuccessBlock([this](const std::string& id, bool free) { paid.emplace_back(id, free); });
        panel->setReceivingBlock([this] { ++receiving; });
        panel->setResetBlock([this] { ++resets; });
        owner->view()->addSubview(panel);
        // The blocks are in place before the first load is allowed to finish, so whatever that
        // load triggers is counted. The counters are not reset here, so a test that opens several
        // panels must do it.
        runUntilIdle();
    }

    static void live(nlohmann::json object)
    {
        // Posts the notice that carries a live response, so the panel is reached the same way as
        // in the app and not through a direct call.
        ns::NotificationCenter::defaultCenter().post(MainTabBarController::kGodConfirmedNotice, std::move(object));
    }

    std::size_t sent(const char* method) const { return transport->receivedFor(method).size(); }
    std::string storedId() const
    {
        // The fallback text keeps a missing key apart from an empty string, which is what an ended
        // request leaves behind.
        return ns::UserDefaults::standardUserDefaults().stringForKey(KvrUserKeys::playOrderId(kUserToken)).value_or("<none>");
    }
    // A panel that closes itself leaves its superview, but the fixture's pointer keeps it alive,
    // so it can still be examined afterwards.
    bool onScreen() const { return panel->superview() != nullptr; }
    void tapRow(long row) { panel->didSelectRow(*panel->tableView(), {0, row}); }

    std::shared_ptr<ui::ViewController> owner;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<IwantSelectGodView> panel;
    std::vector<std::pair<std::string, bool>> paid;
    int receiving = 0;
    int resets = 0;
};

TEST_F(IwantSelectGodViewTest, NoResponsesPulseTheWaveAndResponsesShowTheListWithItsBar)
{
    transport->replyOnce("CustomerGetResponseList", FakeTransport::json(panelList({})));
    open();
    EXPECT_FALSE(panel->waveBtn()->isHidden());
    EXPECT_TRUE(panel->waveBtn()->isWaving());
    EXPECT_TRUE(panel->tableView()->isHidden());
    EXPECT_TRUE(panel->orderCountDownLabel()->isHidden());
    EXPECT_EQ(receiving, 0);

    // The first response arrives live: list, line and bar; the owner hears of it.
    live({{"response_model", panelResponse("a")}, {"request_id", "881"}});
    // Nothing is run between the post and these checks, so the panel has to update itself while
    // the notice is being delivered.
    EXPECT_EQ(receiving, 1);
    EXPECT_FALSE(panel->tableView()->isHidden());
    EXPECT_FALSE(panel->bgView()->isHidden());
    EXPECT_FALSE(panel->orderCountDownLabel()->isHidden());
    EXPECT_TRUE(panel->waveBtn()->isHidden());
    EXPECT_FALSE(panel->waveBtn()->isWaving());
    EXPECT_EQ(panel->progressBGView()->frame().height(), 4);

    // Another request's response, or the same response again, adds no row.
    live({{"response_model", panelResponse("x")}, {"request_id", "999"}});
    live({{"response_model", panelResponse("a")}, {"request_id", "881"}});
    EXPECT_EQ(panel->selectGodViewModel()->dataSource.size(), 1U);
}

TEST_F(IwantSelectGodViewTest, TheBarRunsOutWithTheWindowAndALiveDuplicateRestartsIt)
{
    open();
    // The animation is kept so that it can be compared by identity later: a restart has to install
    // a new one, even though its duration is the same.
    const auto bar = panel->progressView()->animationForKey(IwantSelectGodView::kProgressAnimationKey);
    ASSERT_TRUE(bar);
    // 10 minutes, 300 s left, 375 wide: the right end starts at 187.5 (centre 0) and ends at 0.
    EXPECT_EQ(std::get<ui::Point>(bar->values.front()).x, 187.5 - 375 / 2.0);
    EXPECT_EQ(std::get<ui::Point>(bar->values.back()).x, -375 / 2.0);
    EXPECT_EQ(bar->duration, 300);
    // Response "a" is already in the list, so no row is added, yet the bar starts again.
    live({{"response_model", panelResponse("a")}, {"request_id", "881"}});
    const auto restarted = panel->progressView()->animationForKey(IwantSelectGodView::kProgressAnimationKey);
    EXPECT_NE(restarted, bar);
    EXPECT_EQ(restarted->duration, 300) << "from the last load's figures";
}

TEST_F(IwantSelectGodViewTest, TheDrawnBarShowsTheTimeLeft)
{
    open();
    // The view is drawn anew on each call. The bar is 4 points high, so row 2 lies inside it.
    const auto drawnWidth = [&] { return darkPointsInRow(*ui::renderImage(*panel->progressBGView()), 2); };
    // 300 s of a 10-minute window left: half the width, a quarter after 150 s, nothing at the end.
    EXPECT_NEAR(drawnWidth(), 187.5, 1);
    // 150 s of 600 remain, and 375 × 150 / 600 = 93.75.
    advance(150);
    EXPECT_NEAR(drawnWidth(), 93.75, 1);
    // Half a second remains, worth about 0.3 points, which is within the one-point tolerance.
    advance(149.5);
    EXPECT_NEAR(drawnWidth(), 0.6, 1);
}

TEST_F(IwantSelectGodViewTest, AWindowOfNoLengthRunsNoBar)
{
    // A window of zero minutes has no share to show for the 300 s left, so no animation may be
    // added at all.
    transport->reply("CustomerGetResponseList", FakeTransport::json(panelList({panelResponse("a")}, "0", 300, "0")));
    open();
    EXPECT_FALSE(panel->progressView()->animationForKey(IwantSelectGodView::kProgressAnimationKey));
}

TEST_F(IwantSelectGodViewTest, TheCountdownLineShowsSecondsBelowAMinuteAndCancelsOnceAtZero)
{
    // The cases sit on the edges: 59 is the last value shown in seconds, 60 the first in minutes.
    // Minutes round down, so 119 s still reads as one and 3599 s as 59.
    const std::pair<uint64_t, const char*> cases[] = {{59, "请尽快选好大神，将在59秒后取消订单。"},
                                                      {60, "请尽快选好大神，将在1分钟后取消订单。"},
                                                      {119, "请尽快选好大神，将在1分钟后取消订单。"},
                                                      {3599, "请尽快选好大神，将在59分钟后取消订单。"},
                                                      {0, "请尽快选好大神，将在0秒后取消订单。"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(IwantSelectGodView::countDownText(seconds), text) << seconds;

    open();
    // The countdown manager is shared and its ticks carry an order id. This two-second countdown
    // runs out under another id, and the panel must let it pass.
    KvrNestCacheManager::defaultManager().orderStartTimeCount(2, "999");
    advance(3);
    EXPECT_EQ(sent("CancelRidIro"), 0U) << "another order's countdown";
    KvrNestCacheManager::defaultManager().orderStartTimeCount(2, "881");
    advance(3);
    runUntilIdle();
    // Reaching zero must send one cancel request, not one per tick. Its accepted reply then resets
    // the owner and takes the panel away.
    EXPECT_EQ(sent("CancelRidIro"), 1U);
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(onScreen());
}

TEST_F(IwantSelectGodViewTest, CancelRepliesEndTheRequestOrLeaveItWaiting)
{
    struct Case {
        const char* listCode;  // a load answered with this code first ("8072": the request is gone)
        FakeTransport::Reply cancel;
        const char* stored;
        int resets;
    };
    // In order: an accepted cancel clears the stored id and closes; a refusal keeps both and shows
    // its message; a request already gone ends despite the refusal; a failed connection closes the
    // panel but keeps the id.
    const Case cases[] = {
        {"8000", FakeTransport::json({{"code", "8000"}}), "", 1},
        {"8000", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}), "881", 0},
        {"8072", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}), "", 1},
        {"8000", FakeTransport::failure(), "881", 1},
    };
    for (const auto& c : cases) {
        resets = 0;
        // An earlier case may have cleared the id, so it is stored again before each panel opens.
        ns::UserDefaults::standardUserDefaults().setString("881", KvrUserKeys::playOrderId(kUserToken));
        transport->reply("CancelRidIro", c.cancel);
        // The 8072 answer is used up by the load inside open, and the panel then ends the request
        // by itself. That is why cancelRidIroRequest is not called for this case.
        if (std::string(c.listCode) == "8072")
            transport->replyOnce("CustomerGetResponseList", FakeTransport::json({{"code", "8072"}, {"msg", ""}}));
        open();
        if (std::string(c.listCode) != "8072")
            panel->cancelRidIroRequest();
        runUntilIdle();
        EXPECT_EQ(storedId(), c.stored) << c.listCode;
        EXPECT_EQ(resets, c.resets) << c.listCode;
        EXPECT_EQ(onScreen(), c.resets == 0) << c.listCode;
        if (c.resets == 0)
            EXPECT_THAT(hudTexts(*panel), ElementsAre("稍后再试"));
        // A refused cancel leaves the panel up, so it is taken down before the next case adds
        // another.
        panel->removeFromSuperview();
    }
}

TEST_F(IwantSelectGodViewTest, TheFreeFlagIsReadOnlyFromANonEmptyValue)
{
    transport->replyOnce("CustomerGetResponseList", FakeTransport::json(panelList({panelResponse("a")}, "1")));
    open();
    EXPECT_TRUE(panel->isFree);
    // One panel is loaded three times, with "1", "" and "0". The flag goes true, stays true, then
    // turns false, so empty does not mean "not free".
    transport->replyOnce("CustomerGetResponseList", FakeTransport::json(panelList({panelResponse("a")}, "")));
    panel->getGodResponseInfo();
    runUntilIdle();
    EXPECT_TRUE(panel->isFree) << "an empty value keeps it";
    transport->replyOnce("CustomerGetResponseList", FakeTransport::json(panelList({panelResponse("a")}, "0")));
    panel->getGodResponseInfo();
    runUntilIdle();
    EXPECT_FALSE(panel->isFree);
}

TEST_F(IwantSelectGodViewTest, AFreeRequestConfirmsAtOnceAndHandsTheIdOver)
{
    transport->reply("CustomerGetResponseList", FakeTransport::json(panelList({panelResponse("a")}, "1")));
    // The refusal is given once. It has to leave the panel and its rows usable, because the same
    // row is tapped again below.
    transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", "8087"}, {"msg", "已有订单"}}));
    open();
    tapRow(0);
    runUntilIdle();
    EXPECT_THAT(hudTexts(*panel), ElementsAre("已有订单")) << "8087 is one more refusal here";
    EXPECT_TRUE(onScreen());
    transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", "8000"}, {"result", "77"}}));
    tapRow(0);
    runUntilIdle();
    // The last request is the accepted one. A free request still sends both fields, with the
    // coupon as an empty string.
    const auto body = transport->receivedFor("CustomerConfirmResponseV3").back().body;
    EXPECT_EQ(body["pay_type"], "3");
    EXPECT_EQ(body["coupon_id"], "");
    // The owner gets the request's id, 881, and not the "77" from the confirm reply; the second
    // value is the free flag.
    EXPECT_THAT(paid, ElementsAre(std::pair<std::string, bool>{"881", true}));
    EXPECT_FALSE(onScreen());
    EXPECT_EQ(storedId(), "");
}

TEST_F(IwantSelectGodViewTest, APaidRequestOpensTheSheetAndIgnoresRowsWhileItShows)
{
    open();
    tapRow(0);
    // With the free flag at "0" a tap opens the sheet first, and no confirm request has gone out
    // by the end of the test.
    const auto sheet = panel->customerConfirmResponseView();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->superview(), panel.get());
    // The sheet is a child of the panel, so -64 cancels the panel's own offset and puts the
    // sheet's top at the top of the owner's view.
    EXPECT_EQ(sheet->frame().minY(), -64);
    tapRow(1);
    EXPECT_EQ(panel->customerConfirmResponseView(), sheet);
    EXPECT_EQ(sent("CustomerConfirmResponseV3"), 0U);
}

TEST_F(IwantSelectGodViewTest, TheAvatarOpensTheResponsesOwnCategoryAndNothingWithoutAStack)
{
    // The response's category differs from the list's 201, so the check below shows which of the
    // two is passed on.
    transport->reply("CustomerGetResponseList", FakeTransport::json(panelList({panelResponse("a", "305")})));
    open();
    auto cell = std::dynamic_pointer_cast<MapSelectGodCell>(panel->cellForRow(*panel->tableView(), {0, 0}));
    ASSERT_TRUE(cell);
    cell->goToUserDetailTap();
    runUntilIdle();
    const auto detail = std::dynamic_pointer_cast<SelectGodDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->categoryId, "305");

    // The pop is not animated, so the owner is on top again before the second half begins.
    navigation->popViewController(false);
    panel->removeFromSuperview();
    // A bare view belongs to no view controller, so from here the panel finds no navigation stack.
    // The same cell's tap must then push nothing and leave the owner on top.
    auto loose = std::make_shared<ui::View>();
    loose->addSubview(panel);
    cell->goToUserDetailTap();
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), owner);
}

} // namespace
} // namespace kvr::test
