// The direct order's button: the checks, the free order and its chat, the confirm-and-pay sheet,
// the paid order's bodies and replies, and the remembered choices.
#include "app/ViewControllers/InviteTAViewController/InviteTATest.h"

#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "Navigation/MessageNavigationController.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/OrderChoosePOIViewController/OrderChoosePOIViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"

namespace kvr::test {
namespace {

using Screen = InviteTAViewController;

// The helpers build on one another: `fill` opens a new form and completes it, `order` taps its
// button, `pay` confirms the sheet that a paid order then shows, and `sent` reads the request that
// went out. A free order skips `pay`, because the tap alone sends it.
class InviteTAOrderTest : public InviteTATest {
protected:
    /// The form of a god with the one category `category`, filled: 2016-05-20 14:00:00 for 2 hours,
    /// and for an offline category the place "星海台球".
    void fill(const nlohmann::json& category)
    {
        // The profile reply must be scripted before `open`, which lets the screen's loads arrive.
        // With a single category on offer the form takes it by itself, so no category is chosen
        // here.
        godOffers({category});
        open();
        chooseTime("2016-05-20 14:00:00", "2");
        // Reading a key through a const json needs the key to exist; `inviteTACategory` writes
        // "is_online" for online and offline categories alike.
        if (category["is_online"] != "1")
            chooseFavouritePlace();
    }

    void order()
    {
        ui::Driver().tap(*screen->orderTAButton());
        runUntilIdle();
    }

    /// Confirms pay row `row` of the sheet.
    void pay(long row)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(screen->customerConfirmResponseView());
        // The row is set before the click because the confirmation pays with the row selected at
        // that time. Calling the click directly also goes round the short wait in which the
        // sheet's button takes no taps, so `pay` can follow `order` at once.
        screen->customerConfirmResponseView()->selectedIndex = row;
        screen->customerConfirmResponseView()->clickConfirmButton();
        runUntilIdle();
    }

    /// The last order's body without the envelope's version.
    nlohmann::json sent()
    {
        // At least one order must have been sent, since `back` on an empty list is undefined.
        // Taking the last one lets loops send several orders and check the newest.
        auto body = transport->receivedFor("CreatePlayOrderV3").back().body;
        body.erase("v_num");
        return body;
    }

    bool remembered() { return KvrRecordStore::inviteOrderDefaults(kUserToken, kInviteTAGod).has_value(); }
};

TEST_F(InviteTAOrderTest, TheButtonOpensWhatTheFormLacksWithoutAMessage)
{
    // With two categories the form does not pick one itself, so the category is the first thing it
    // lacks.
    godOffers({inviteTACategory("201", "台球", "50"), inviteTACategory("202", "桌游", "45")});
    open();
    order();
    EXPECT_TRUE(screen->categoryPickerView()->isOnScreen());
    // Confirming without turning the wheel takes the row the sheet stands on, which is enough to
    // move the form on to its next gap, the time.
    ui::Driver().tap(*screen->categoryPickerView()->confirmButton());
    runUntilIdle();
    order();
    EXPECT_TRUE(screen->orderSelectTimeAndDurationView()->isOnScreen());
    // The sheet opened by the button is closed first, as `chooseTime` opens it again through the
    // time row.
    screen->orderSelectTimeAndDurationView()->dismissPickerView();
    chooseTime("2016-05-20 14:00:00", "2");
    order();
    // The category is offline, so a place is still missing, and its chooser is pushed on the stack
    // instead of rising as a sheet.
    EXPECT_TRUE(std::dynamic_pointer_cast<OrderChoosePOIViewController>(stack->topViewController()));
    EXPECT_TRUE(transport->receivedFor("CreatePlayOrderV3").empty());
    EXPECT_TRUE(huds().empty());
}

TEST_F(InviteTAOrderTest, TheBodiesCarryTheFormTheTimesAndThePlaceOfOfflineOrdersOnly)
{
    struct Case {
        const char* name;
        nlohmann::json category;
        nlohmann::json expected;
    };
    const nlohmann::json place{{"play_poi_name", "星海台球"}, {"play_poi_address", "中山路1号"}, {"play_poi_lat", "31.21"},
                               {"play_poi_lng", "121.4"}};
    // The start is sent to the minute in both kinds of order, but the end differs: 14:00 plus 2
    // hours goes out as "16:00" for a free order and as "16:00:00" for a paid one. The place
    // fields are added for offline categories alone.
    const auto body = [&](const char* category, const char* end, const char* payType, bool withPlace) {
        nlohmann::json expected{{"token", kUserToken},       {"god_id", "2017"},           {"begin_time", "2016-05-20 14:00"},
                                {"end_time", end},           {"reduce_money", ""},         {"pay_type", payType},
                                {"coupon_id", ""},           {"play_category", category}};
        if (withPlace)
            expected.update(place);
        return expected;
    };
    const std::vector<Case> cases{
        {"free", inviteTACategory("201", "台球", "0", "free"), body("201", "2016-05-20 16:00", "3", true)},
        {"paid from the balance", inviteTACategory("202", "桌游", "45"), body("202", "2016-05-20 16:00:00", "3", true)},
        {"online", inviteTACategory("301", "王者荣耀", "25", "online"), body("301", "2016-05-20 16:00:00", "3", false)},
    };
    // The paid totals are 45 × 2 = 90 and 25 × 2 = 50, so the balance covers both and row 0 of the
    // sheet pays from it, as pay type "3". The free order carries the same type without showing a
    // sheet.
    MySelfSingleton::sharedInstance().setKvr_balance("1000");
    // A refusal is scripted so that the body can be read while the form stays where it is, with no
    // chat or detail opening in between.
    transport->reply("CreatePlayOrderV3", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.category);
        order();
        if (c.category["is_free"] != "1")
            pay(0);
        EXPECT_EQ(sent(), c.expected);
        EXPECT_EQ(huds(), std::vector<std::string>{"稍后再试"}) << "a refusal leaves the form";
    }
    // Checked after the whole loop, so one record left by any of the refused orders would show.
    EXPECT_FALSE(remembered());
}

TEST_F(InviteTAOrderTest, TheBalanceDecidesThePayRowsAndTheirPayTypes)
{
    struct Case {
        const char* price;
        const char* total;
        bool enough;
        std::vector<std::string> payTypes; // of rows 0, 1 and 2
    };
    // For 2 hours, 45 gives 90, which equals the balance and counts as enough. 45.25 gives 90.5,
    // which is over it, and the balance (type "3") then moves from the first row to the last,
    // behind WeChat Pay ("4") and Alipay ("5").
    const std::vector<Case> cases{{"45", "90", true, {"3", "4", "5"}}, {"45.25", "90.5", false, {"4", "5", "3"}}};
    MySelfSingleton::sharedInstance().setKvr_balance("90");
    transport->reply("CreatePlayOrderV3", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        fill(inviteTACategory("202", "桌游", c.price));
        order();
        ASSERT_TRUE(screen->customerConfirmResponseView());
        EXPECT_EQ(screen->customerConfirmResponseView()->isBalanceEnough, c.enough);
        EXPECT_EQ(screen->customerConfirmResponseView()->totalPrice, c.total);
        // The three rows are paid one after another on the same sheet, which works because a
        // refused order leaves the sheet up.
        for (long row = 0; row < 3; ++row) {
            pay(row);
            EXPECT_EQ(sent()["pay_type"], c.payTypes[static_cast<std::size_t>(row)]);
        }
        const auto sheet = screen->customerConfirmResponseView();
        screen->orderTAButtonAction();
        EXPECT_EQ(screen->customerConfirmResponseView(), sheet) << "the sheet on screen only comes to the front";
    }
}

TEST_F(InviteTAOrderTest, ADoubleTapOnTheOrderButtonOpensTheSheetWithoutPaying)
{
    MySelfSingleton::sharedInstance().setKvr_balance("90");
    transport->reply("CreatePlayOrderV3", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}));
    fill(inviteTACategory("202", "桌游", "45"));
    order();
    const auto sheet = screen->customerConfirmResponseView();
    ASSERT_TRUE(sheet);
    // The second tap lands where the pay button now stands.
    EXPECT_FALSE(ui::Driver().tap(*sheet->confirmButton()));
    runUntilIdle();
    EXPECT_TRUE(transport->receivedFor("CreatePlayOrderV3").empty());
    // Once this time has passed since the sheet opened, its button takes taps again, and the next
    // one sends exactly one order.
    advance(CustomerConfirmResponseView::kShowingSeconds);
    EXPECT_TRUE(ui::Driver().tap(*sheet->confirmButton()));
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("CreatePlayOrderV3").size(), 1u);
}

TEST_F(InviteTAOrderTest, APaidOrderIsRememberedOnceCreatedAndLeadsToItsDetailOrItsPayment)
{
    struct Case {
        const char* name;
        nlohmann::json reply;
        long row; // balance enough: 0 balance, 1 WeChat Pay, 2 Alipay
        bool remembered;
        const char* detail;
        std::vector<std::string> huds;
    };
    const nlohmann::json payment{{"pay_result", "alipay-order"}, {"play_order_id", "5002"}};
    // Success (8000) is what makes an order remembered: the record is there even when the outside
    // payment is abandoned or the reply lacks the order id. Only the balance order goes on to the
    // detail here, with the numeric result 5001 as the text id "5001". The two refusals leave no
    // record and show their message.
    const std::vector<Case> cases{
        {"balance", {{"code", "8000"}, {"result", 5001}}, 0, true, "5001", {}},
        {"WeChat Pay, then abandoned", {{"code", "8000"}, {"result", payment}}, 1, true, nullptr, {}},
        {"Alipay without the order id", {{"code", "8000"}, {"result", {{"pay_result", "x"}}}}, 2, true, nullptr, {}},
        {"balance too low", {{"code", "8050"}, {"msg", "余额不足"}}, 0, false, nullptr, {"余额不足"}},
        {"refused", {{"code", "8001"}, {"msg", "大神休息中"}}, 0, false, nullptr, {"大神休息中"}},
    };
    MySelfSingleton::sharedInstance().setKvr_balance("1000");
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Records are kept per user and god, so a god of its own ("god-1", "god-2" and so on)
        // keeps a case from finding the record of an earlier one. The scripted profile keeps the
        // same token throughout, so the record follows the id the screen was made with.
        const std::string god = "god-" + std::to_string(++index);
        transport->reply("CreatePlayOrderV3", FakeTransport::json(c.reply));
        godOffers({inviteTACategory("202", "桌游", "45")});
        open(std::make_shared<Screen>(god));
        chooseTime("2016-05-20 14:00:00", "2");
        chooseFavouritePlace();
        order();
        pay(c.row);
        const auto record = KvrRecordStore::inviteOrderDefaults(kUserToken, god);
        EXPECT_EQ(record.has_value(), c.remembered);
        if (record) {
            EXPECT_EQ(record->userOrderCategoryDefaultsRLM->categoryID, "202");
            EXPECT_EQ(record->userOrderPOIDefaultsRLM->poiName, "星海台球");
        }
        const auto detail = std::dynamic_pointer_cast<UnfinishedOrderDetailViewController>(stack->topViewController());
        // A missing detail and a case that expects none both become "", so a detail that fails to
        // open and one that opens unasked are caught by the same comparison.
        EXPECT_EQ(detail ? detail->orderId() : "", c.detail ? c.detail : "");
        if (detail) {
            EXPECT_EQ(detail->type(), "createOrder");
            EXPECT_TRUE(detail->isFromPlaceOrder);
        }
        if (!c.huds.empty())
            EXPECT_EQ(huds(), c.huds);
    }
}

// These tests put the form in the real tab bar instead of calling `open`, which would give it a
// window of its own. The app delegate must know the window and the tab bar, as the chat opens in
// the message tab wherever the form was shown.
class InviteTAChatTest : public InviteTAOrderTest {
protected:
    void SetUp() override
    {
        InviteTAOrderTest::SetUp();
        showTabBar();
        AppDelegate::shared().setWindow(window);
        AppDelegate::shared().setMainController(tabBar);
        transport->reply("CreatePlayOrderV3", FakeTransport::json({{"code", "8000"}, {"result", "5003"}}));
        godOffers({inviteTACategory("201", "台球", "0", "free")});
    }

    std::shared_ptr<ui::NavigationController> tab(long index)
    {
        return std::dynamic_pointer_cast<ui::NavigationController>(tabBar->viewControllers()[static_cast<std::size_t>(index)]);
    }

    /// Fills the free order's form and orders.
    void orderFree()
    {
        // Lets the god's profile arrive first, which `open` does for the other tests; the form
        // needs the category before it can be filled.
        runUntilIdle();
        chooseTime("2016-05-20 14:00:00", "2");
        chooseFavouritePlace();
        order();
    }

    void expectChatWithGod()
    {
        ASSERT_EQ(transport->receivedFor("CreatePlayOrderV3").size(), 1u);
        // The streamed text is evaluated only when the check fails, that is when there is a
        // message, so `front` is never called on an empty list.
        EXPECT_TRUE(huds().empty()) << huds().front();
        EXPECT_EQ(tabBar->selectedIndex(), MainTabBarController::kMessageTab);
        const auto chat = std::dynamic_pointer_cast<MessageViewController>(tab(MainTabBarController::kMessageTab)->topViewController());
        ASSERT_TRUE(chat);
        EXPECT_EQ(chat->session().sessionId, kInviteTAGod);
        EXPECT_FALSE(remembered()) << "a free order is not remembered";
    }
};

TEST_F(InviteTAChatTest, AFreeOrderOpensTheChatWithTheGodFromAnotherTab)
{
    screen = std::make_shared<Screen>(kInviteTAGod);
    // The form sits in the first tab, so the order has to switch tabs as well as open the chat.
    stack = tab(0);
    stack->pushViewController(screen, false);
    orderFree();
    expectChatWithGod();
    EXPECT_EQ(stack->viewControllers().size(), 1u) << "the home tab's stack is back at its root";
}

TEST_F(InviteTAChatTest, AFreeOrderOpensTheChatWithTheGodInsideTheMessageTab)
{
    screen = std::make_shared<Screen>(kInviteTAGod);
    stack = tab(MainTabBarController::kMessageTab);
    tabBar->setSelectedIndex(MainTabBarController::kMessageTab);
    stack->pushViewController(screen, false);
    orderFree();
    expectChatWithGod();
    // The count is also two before ordering, with the list and the form. Together with the check
    // that the chat is on top, it shows that the chat took the form's place instead of piling on
    // it.
    EXPECT_EQ(stack->viewControllers().size(), 2u) << "the list, then the chat";
}

TEST_F(InviteTAChatTest, AFreeOrderOpensTheChatWithTheGodAfterThePresentedFormCloses)
{
    screen = std::make_shared<Screen>(kInviteTAGod);
    stack = std::make_shared<ui::NavigationController>(screen);
    tabBar->presentViewController(stack, false);
    orderFree();
    // The presented stack covers the tab bar, so it has to be gone for the chat beneath to be
    // seen.
    EXPECT_EQ(tabBar->presentedViewController(), nullptr);
    expectChatWithGod();
}

} // namespace
} // namespace kvr::test
