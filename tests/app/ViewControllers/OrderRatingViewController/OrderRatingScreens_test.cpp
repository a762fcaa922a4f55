// The buyer's and the god's rating screens: loading, the bodies sent, what an accepted rating does
// and in which order, the way back, leaving early, the slides and the keyboard, and the chat.
#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"
#include "ViewControllers/GodRateBuyerViewController/GodRateBuyerViewController.h"

#include "AppDelegate.h"
#include "Models/KvrModelMapper.h"
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/OrderCenterViewController/OrderCenterViewController.h"
#include "app/TabBar/MainTabBarTest.h"

#include "foundation/NotificationCenter.h"
#include "ui/Keyboard.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// An order that neither side has rated yet, with `changes` laid over it. The update replaces whole
// top-level values and does not merge nested objects: passing a `god_model` with just a nickname
// also removes its token and avatar.
nlohmann::json finishedOrder(nlohmann::json changes = nlohmann::json::object())
{
    nlohmann::json order{{"id", "5030"},        {"status", "3"},         {"is_rate", "0"},         {"god_is_rate", "0"},
                         {"total_fee", "60.00"}, {"pay_fee", "60.00"},    {"rate_money", "6.00"},   {"play_poi_name", "云顶电竞馆"},
                         {"god_model", {{"nickname", "小鹿"}, {"user_token", "god-token"}, {"avatar", ""}}},
                         {"buyer_model", {{"nickname", "小柯"}, {"user_token", "buyer-token"}, {"avatar", ""}}}};
    order.update(changes);
    return order;
}

// Parses a new order on each call, so a rating written into one model does not reach another
// test's or another screen's model.
std::shared_ptr<PlayOrderViewModel> buyerModel(const nlohmann::json& order = finishedOrder())
{
    return std::make_shared<PlayOrderViewModel>(KvrModelMapper::modelFromJson<PlayOrder>(order), true, true);
}

std::shared_ptr<GodPlayOrderViewModel> godModel(const nlohmann::json& order = finishedOrder())
{
    return std::make_shared<GodPlayOrderViewModel>(KvrModelMapper::modelFromJson<PlayOrder>(order), true);
}

// Holds nothing but the order's id, as when coming from a chat, so a screen built from it has no
// order to show until its request is answered.
MessageOrderViewModel chatOrder(const std::string& id)
{
    return MessageOrderViewModel(KvrModelMapper::modelFromJson<UserIdentityModel>({{"order", {{"order_id", id}}}}));
}

// Puts either rating screen on a navigation stack for a logged-in user and drives it by touch and
// typing. A test scripts its replies first, then calls `open`, which replaces the navigation, the
// window and `rating`, and then `rate`, which works on the screen opened last.
class OrderRatingTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        transport->reply("GetPlayOrderDetail", FakeTransport::json(ok(finishedOrder())));
        // Requests a test has not scripted fail, so a screen cannot pass on a reply nobody meant
        // to give.
        transport->replyToUnscripted(FakeTransport::failure());
    }

    void TearDown() override
    {
        // The screen and its stack are released before the base class takes down what they were
        // built on.
        rating.reset();
        navigation.reset();
        MainTabBarTest::TearDown();
    }

    /// `screen` on top of `below` (a plain screen when empty), on a window.
    template <class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen, std::vector<ui::ViewControllerPtr> below = {})
    {
        // There has to be a screen underneath, or going back from the rating would have no place
        // to go.
        if (below.empty())
            below.push_back(std::make_shared<ui::ViewController>());
        // The bottom screen is the controller's root first and is then part of the full list,
        // which replaces the stack in one step without animation.
        navigation = std::make_shared<ui::NavigationController>(below.front());
        below.push_back(screen);
        navigation->setViewControllers(below, false);
        window = show(navigation);
        rating = screen;
        // Lets the requests made on opening finish, so the caller finds the rows already filled.
        runUntilIdle();
        return screen;
    }

    /// Chooses `stars` and submits `text`.
    void rate(unsigned stars, const std::string& text = "")
    {
        auto& entry = *rating->commentDetailTableViewCell();
        auto& control = *entry.commentStarRating;
        // Stars count from 1 and positions from 0, so `stars` must be at least 1; 0 would wrap
        // around. The touch lands 10 points inside the star and is converted to window
        // coordinates, which the null target stands for.
        control.touchesBegan({{control.convertPoint({control.pointOfStarAtPosition(stars - 1, true).x + 10, 20}, nullptr)}});
        // Without a text the entry is left untouched, which lets a test submit stars alone.
        if (!text.empty())
            ui::Driver().type(*entry.commentContentTextView, text);
        ui::Driver().tap(*entry.submitButton);
        runUntilIdle();
    }

    // The session and `chatToken` use the token that `finishedOrder` gives the god, so this is the
    // chat with the person being rated.
    static std::shared_ptr<MessageViewController> chat()
    {
        auto screen = std::make_shared<MessageViewController>(svc::im::Session{"god-token", svc::im::SessionType::P2P});
        screen->chatName = "小鹿";
        screen->chatToken = "god-token";
        return screen;
    }

    std::shared_ptr<ui::NavigationController> navigation;
    // Held as the common base, so `rate` serves both sides. It owns the screen: a test that wants
    // the screen destroyed has to reset this as well.
    std::shared_ptr<OrderRatingViewController> rating;
};

TEST_F(OrderRatingTest, BothSidesSendTheTextTheWholeStarsAnonymouslyAndWithoutTags)
{
    transport->reply("CreatePlayOrderRate", FakeTransport::json({{"code", "8000"}}));
    transport->reply("GodRateBuyer", FakeTransport::json({{"code", "8000"}}));
    open(std::make_shared<BuyerRateGodViewController>(buyerModel()));
    EXPECT_EQ(rating->title(), "评价大神");
    // No text is typed here, and the body must still carry `context`, as an empty string.
    rate(3);
    open(std::make_shared<GodRateBuyerViewController>(godModel()));
    EXPECT_EQ(rating->title(), "评价用户");
    rate(5, "很爽快");

    // Both sides have been submitted by now. Looking at them together shows that each went to its
    // own request, once, with the stars as text and `rate_tag` as an empty array.
    const auto buyer = transport->receivedFor("CreatePlayOrderRate");
    const auto god = transport->receivedFor("GodRateBuyer");
    ASSERT_EQ(buyer.size(), 1u);
    ASSERT_EQ(god.size(), 1u);
    EXPECT_EQ(buyer[0].body["context"], "");
    EXPECT_EQ(buyer[0].body["rate_score"], "3");
    EXPECT_EQ(buyer[0].body["play_order_id"], "5030");
    EXPECT_EQ(buyer[0].body["is_hidden"], "1");
    EXPECT_EQ(buyer[0].body["rate_tag"], nlohmann::json::array());
    EXPECT_EQ(god[0].body["context"], "很爽快");
    EXPECT_EQ(god[0].body["rate_score"], "5");
    EXPECT_EQ(god[0].body["is_hidden"], "1");
    EXPECT_EQ(god[0].body["rate_tag"], nlohmann::json::array());
}

TEST_F(OrderRatingTest, TheBuyerLoadsTheOrderAlwaysAndTheGodOnlyWithoutOne)
{
    // The given order carries an outdated nickname, so the name on the row tells whether the
    // loaded order really took its place.
    open(std::make_shared<BuyerRateGodViewController>(buyerModel(finishedOrder({{"god_model", {{"nickname", "旧名"}}}}))));
    EXPECT_EQ(transport->receivedFor("GetPlayOrderDetail").size(), 1u);
    EXPECT_EQ(rating->rateUserInfoCell()->nameLabel->text(), "小鹿") << "the loaded order replaces the given one";

    open(std::make_shared<GodRateBuyerViewController>(godModel()));
    // Still 1, the buyer's request from above: the god's screen already had its order and sent
    // none.
    EXPECT_EQ(transport->receivedFor("GetPlayOrderDetail").size(), 1u);
    EXPECT_EQ(rating->rateUserInfoCell()->nameLabel->text(), "小柯");

    // From a chat: the id alone, the rows filled once the order has come.
    transport->reply("GetPlayOrderDetail", FakeTransport::json(ok(finishedOrder({{"id", "6001"}}))));
    auto god = open(std::make_shared<GodRateBuyerViewController>(chatOrder("6001")));
    // The second request overall. `at` throws if it was not sent, where plain indexing would be
    // undefined.
    EXPECT_EQ(transport->receivedFor("GetPlayOrderDetail").at(1).body["play_order_id"], "6001");
    ASSERT_TRUE(god->godPlayOrderViewModel());
    EXPECT_EQ(god->rateUserInfoCell()->nameLabel->text(), "小柯");

    // A refusal shows its reason; a result that is no order changes nothing.
    transport->reply("GetPlayOrderDetail", FakeTransport::json({{"code", "8020"}, {"msg", "订单不存在"}}));
    auto refused = open(std::make_shared<BuyerRateGodViewController>(chatOrder("7001")));
    EXPECT_EQ(hudTexts(*refused->view()), std::vector<std::string>{"订单不存在"});
    EXPECT_FALSE(refused->playOrderViewModel());
    transport->reply("GetPlayOrderDetail", FakeTransport::json(ok("not an order")));
    // The reply is a success, but its result is a string. The model stays empty and no message
    // appears, unlike the refusal above, which brings its own text.
    auto odd = open(std::make_shared<BuyerRateGodViewController>(chatOrder("7002")));
    EXPECT_FALSE(odd->playOrderViewModel());
    EXPECT_TRUE(hudTexts(*odd->view()).empty());
}

// The order of steps is what counts: the report comes while the rating screen is still on top,
// then the notice is shown, and only after it does the screen leave.
TEST_F(OrderRatingTest, TheBuyerReportsFirstAndLeavesAfterTheNotice)
{
    transport->reply("CreatePlayOrderRate", FakeTransport::json({{"code", "8000"}}));
    auto centre = std::make_shared<OrderCenterViewController>();
    // The order list below the rating asks for its orders, so its reply has to be in place before
    // `open` puts it on the stack.
    transport->reply("GetBuyerOrderList", FakeTransport::json(ok({{"order_list", nlohmann::json::array()}})));
    auto buyer = open(std::make_shared<BuyerRateGodViewController>(buyerModel()),
                      {std::make_shared<ui::ViewController>(), centre, std::make_shared<ui::ViewController>()});
    std::vector<std::string> steps;
    // Notes the top screen at the moment of the call, because looking afterwards could not tell
    // whether the report came before or after leaving. The captures are references to locals, so
    // the callback is good for this test only.
    buyer->setDone([&](bool rated, const std::shared_ptr<PlayOrderViewModel>& model) {
        steps.push_back(std::string(rated ? "done" : "not rated") + " on " + (navigation->topViewController() == buyer ? "rating" : "other"));
        EXPECT_EQ(model, buyer->playOrderViewModel());
    });
    rate(4, "准时");
    EXPECT_EQ(steps, std::vector<std::string>{"done on rating"});
    EXPECT_EQ(hudTexts(*buyer->view()), std::vector<std::string>{"评价成功"});
    const auto& model = *buyer->playOrderViewModel();
    // The rating is written in two places, the view model's own `is_rate` and the order behind it,
    // and both have to agree.
    EXPECT_EQ(model.is_rate, "1");
    EXPECT_EQ(model.playOrder->is_rate, "1");
    EXPECT_EQ(model.playOrder->rate_content, "准时");
    EXPECT_EQ(model.playOrder->rate_score, "4");
    EXPECT_EQ(navigation->topViewController(), buyer);
    // Time has to pass for the notice to end. The screen then goes to the order list directly,
    // skipping the plain screen between them.
    advance(1.5);
    EXPECT_EQ(navigation->topViewController(), centre);
}

// The reverse of the buyer's side: the notice screen is already on top when the report arrives,
// and no time has to be advanced.
TEST_F(OrderRatingTest, TheGodLeavesAtOnceAndReportsAfterwards)
{
    transport->reply("GodRateBuyer", FakeTransport::json({{"code", "8000"}}));
    auto notices = std::make_shared<MessageOrderStatusViewController>();
    // Built with the extra flag, the screen has a left bar item of its own; the test of the way
    // back builds it without the flag and finds none.
    auto god = open(std::make_shared<GodRateBuyerViewController>(godModel(), true),
                    {std::make_shared<ui::ViewController>(), notices, std::make_shared<ui::ViewController>()});
    EXPECT_TRUE(god->navigationItem().leftBarButtonItem()) << "its own back item";
    std::vector<bool> onTop;
    god->setDone([&](bool, const std::shared_ptr<GodPlayOrderViewModel>&) { onTop.push_back(navigation->topViewController() == notices); });
    rate(2, "迟到");
    // A list with one entry shows two things at once: the report came after leaving, and it came
    // once.
    EXPECT_EQ(onTop, std::vector<bool>{true});
    const auto& order = *god->godPlayOrderViewModel()->playOrder();
    EXPECT_EQ(order.god_is_rate, "1");
    EXPECT_EQ(order.god_rate_content, "迟到");
    EXPECT_EQ(order.god_rate_score, "2");
}

// The stack is searched from the root upwards for a screen of a kind the rating may return to.
// Each case puts plain screens around the targets, so a simple pop would end on the wrong one.
TEST_F(OrderRatingTest, BackGoesToTheFirstTargetFromTheBottomElseOneScreenBack)
{
    const auto centre = [] { return std::make_shared<OrderCenterViewController>(); };
    const auto notices = [] { return std::make_shared<MessageOrderStatusViewController>(); };
    const auto plain = [] { return std::make_shared<ui::ViewController>(); };
    transport->reply("GetBuyerOrderList", FakeTransport::json(ok({{"order_list", nlohmann::json::array()}})));

    // list → detail → rating
    auto list = centre();
    auto buyer = open(std::make_shared<BuyerRateGodViewController>(buyerModel()), {plain(), list, plain()});
    EXPECT_FALSE(buyer->navigationItem().leftBarButtonItem());
    buyer->backBarButtonItemAction();
    EXPECT_EQ(navigation->topViewController(), list);

    // chat → details → rating: the bar's own back item goes straight to the chat.
    auto talk = chat();
    buyer = open(std::make_shared<BuyerRateGodViewController>(buyerModel()), {plain(), talk, plain()});
    // With the chat in the stack the buyer's screen brings its own back item; above the order list
    // it had none and relied on the standard one.
    ASSERT_TRUE(buyer->navigationItem().leftBarButtonItem());
    buyer->backBarButtonItemAction();
    EXPECT_EQ(navigation->topViewController(), talk);

    // The notice channel below the list: the one nearer the root wins.
    auto channel = notices();
    // Both kinds of target are present. A search from the top would find the order list first, so
    // ending on the channel proves the direction.
    buyer = open(std::make_shared<BuyerRateGodViewController>(buyerModel()), {plain(), channel, centre(), plain()});
    buyer->backBarButtonItemAction();
    EXPECT_EQ(navigation->topViewController(), channel);

    // The god goes back only to the notice channel.
    auto god = open(std::make_shared<GodRateBuyerViewController>(godModel()), {plain(), chat(), centre(), plain()});
    EXPECT_FALSE(god->navigationItem().leftBarButtonItem());
    god->backBarButtonItemAction();
    runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 4u) << "one screen back";
}

TEST_F(OrderRatingTest, ARatingReplyAfterTheUserLeftChangesNothing)
{
    transport->reply("CreatePlayOrderRate", FakeTransport::json({{"code", "8000"}}));
    transport->reply("GodRateBuyer", FakeTransport::json({{"code", "8000"}}));
    int reports = 0;
    const auto model = buyerModel();
    {
        // The block ends the life of the local screen pointer. Together with the pop and the reset
        // of `rating` no owner kept by the test remains when the reply is handled.
        auto buyer = open(std::make_shared<BuyerRateGodViewController>(model));
        buyer->setDone([&](bool, const std::shared_ptr<PlayOrderViewModel>&) { ++reports; });
        auto& control = *buyer->commentDetailTableViewCell()->commentStarRating;
        control.touchesBegan({{control.convertPoint({control.bounds().width() - 15, 20}, nullptr)}});
        // Submits without running the loop afterwards, so the reply is still outstanding when the
        // screen leaves.
        buyer->submitRateGodWithRateContentString("好");
        navigation->popToRootViewController(false);
        rating.reset();
    }
    runUntilIdle();
    EXPECT_EQ(reports, 0);
    // The request did go out, so the missing report comes from the screen being gone and not from
    // a rating that was never sent.
    EXPECT_EQ(transport->receivedFor("CreatePlayOrderRate").size(), 1u);

    const auto god = godModel();
    {
        auto screen = open(std::make_shared<GodRateBuyerViewController>(god));
        screen->setDone([&](bool, const std::shared_ptr<GodPlayOrderViewModel>&) { ++reports; });
        screen->submitRateGodWithRateContentString("好");
        navigation->popToRootViewController(false);
        rating.reset();
    }
    runUntilIdle();
    EXPECT_EQ(reports, 0);
    // The model outlives its screen here, which makes it possible to see that the late success did
    // not mark the order as rated.
    EXPECT_NE(god->playOrder()->god_is_rate, "1");
}

// A refused rating must leave everything as entered, so the user can submit again without choosing
// or typing anew, and the order must not count as rated.
TEST_F(OrderRatingTest, ARefusalKeepsTheStarsAndTheText)
{
    transport->reply("CreatePlayOrderRate", FakeTransport::json({{"code", "8001"}, {"msg", "已评价过"}}));
    auto buyer = open(std::make_shared<BuyerRateGodViewController>(buyerModel()));
    rate(4, "准时");
    EXPECT_EQ(hudTexts(*buyer->view()), std::vector<std::string>{"已评价过"});
    EXPECT_EQ(buyer->rateScore(), 4u);
    EXPECT_EQ(buyer->commentDetailTableViewCell()->commentContentTextView->text(), "准时");
    EXPECT_NE(buyer->playOrderViewModel()->is_rate, "1");
    EXPECT_EQ(navigation->topViewController(), buyer);
}

// `tableLift` is how far the table is moved up. Three things change it in turn: the first star,
// the end of a scroll and the keyboard. Each step is checked from the state the one before left,
// so their order within the loop matters.
TEST_F(OrderRatingTest, TheFirstStarSlidesTheTableOnSmallPhonesAndTheKeyboardLiftsIt)
{
    struct Case {
        ui::Size screen;
        double scale;
        bool buyer;
        std::string paid;
        double slide, factor;
        bool scrolls;
    };
    // The first star moves the table only on the 320-point screens: by 150 for the buyer at 568
    // high, by 100 for the other two. The paid sum decides scrolling at 375 × 667 for the buyer:
    // 50 of 60 scrolls, the full 60 does not. At 414 × 736 even 50 does not scroll.
    for (const auto& c : std::vector<Case>{
             {{320, 568}, 2, true, "50", 150, 1.0, true},
             {{320, 480}, 2, true, "60", 100, 1.0, true},
             {{320, 568}, 2, false, "50", 100, 1.0, true},
             {{375, 667}, 2, true, "50", 0, 1.5, true},
             {{375, 667}, 2, true, "60", 0, 1.5, false},
             {{414, 736}, 3, true, "50", 0, 1.7, false},
             {{375, 667}, 2, false, "50", 0, 1.5, false},
         }) {
        // The screen size has to be set before the controller is built, since the layout is
        // derived from it.
        ui::Screen::main().set(c.screen, c.scale);
        const auto order = finishedOrder({{"pay_fee", c.paid}});
        // The buyer's screen loads the order even when it is given one, so the reply has to carry
        // the same paid sum or the default 60.00 would replace it.
        transport->reply("GetPlayOrderDetail", FakeTransport::json(ok(order)));
        if (c.buyer)
            open(std::make_shared<BuyerRateGodViewController>(buyerModel(order)));
        else
            open(std::make_shared<GodRateBuyerViewController>(godModel(order)));
        const auto what = std::to_string(c.screen.height) + (c.buyer ? " buyer paid " : " god paid ") + c.paid;
        EXPECT_EQ(rating->tableView()->isScrollEnabled(), c.scrolls) << what;
        // The rating row takes the screen's height less 280, for example 568 − 280 = 288.
        EXPECT_DOUBLE_EQ(*rating->heightForRow(*rating->tableView(), {0, 1}), c.screen.height - 280) << what;
        auto& control = *rating->commentDetailTableViewCell()->commentStarRating;
        control.touchesBegan({{control.convertPoint({1, 20}, nullptr)}});
        EXPECT_DOUBLE_EQ(rating->tableLift(), c.slide) << what;
        EXPECT_DOUBLE_EQ(rating->tableView()->frame().minY(), -c.slide) << what;
        control.touchesBegan({{control.convertPoint({control.bounds().width() - 15, 20}, nullptr)}});
        EXPECT_DOUBLE_EQ(rating->tableLift(), c.slide) << what << ": later stars do not move it";
        // The end of a scroll puts the table back in place, which also gives the keyboard step a
        // lift of 0 to start from.
        rating->scrollViewDidEndDecelerating(*rating->tableView());
        EXPECT_DOUBLE_EQ(rating->tableLift(), 0) << what;

        ns::NotificationCenter::defaultCenter().post(ui::Keyboard::WillShowNotification, {}, {{"height", 300.0}, {"duration", 0.25}});
        runUntilIdle();
        // The lift is the keyboard's height divided by the factor: 300 at 1.0, 200 at 1.5 and
        // about 176.47 at 1.7. The last has no exact value, hence the small tolerance.
        EXPECT_NEAR(rating->tableLift() * c.factor, 300, 1e-9) << what;
        ns::NotificationCenter::defaultCenter().post(ui::Keyboard::WillHideNotification, {}, {{"height", 0.0}, {"duration", 0.25}});
        runUntilIdle();
        EXPECT_DOUBLE_EQ(rating->tableLift(), 0) << what;
    }
}

// Two ways to the same chat. From the home tab no chat lies below, so one is opened in the message
// tab; from the message tab the chat directly below is returned to.
TEST_F(OrderRatingTest, TheSendMessageButtonGoesBackToTheChatBelowElseOpensItInTheMessageTab)
{
    auto& tabs = showTabBar();
    AppDelegate::shared().setMainController(tabBar);
    const auto messages = std::dynamic_pointer_cast<ui::NavigationController>(tabs.viewControllers()[MainTabBarController::kMessageTab]);
    const auto home = std::dynamic_pointer_cast<ui::NavigationController>(tabs.viewControllers()[MainTabBarController::kHomeTab]);

    auto buyer = std::make_shared<BuyerRateGodViewController>(buyerModel());
    home->pushViewController(std::make_shared<ui::ViewController>(), false);
    home->pushViewController(buyer, false);
    runUntilIdle();
    // Calls the cell's block directly, which is what its button is wired to run.
    buyer->rateUserInfoCell()->sendMessageButtonActionBlock();
    runUntilIdle();
    // The home tab is back at its root, so neither the rating nor the screen before it is left
    // behind when the user returns to that tab.
    EXPECT_EQ(home->viewControllers().size(), 1u);
    EXPECT_EQ(tabs.selectedIndex(), MainTabBarController::kMessageTab);
    const auto opened = std::dynamic_pointer_cast<MessageViewController>(messages->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->chatToken, "god-token");

    // Builds on the first half: the chat opened there is still on top of the message tab, and the
    // god's rating is pushed right onto it.
    auto god = std::make_shared<GodRateBuyerViewController>(godModel());
    messages->pushViewController(god, false);
    runUntilIdle();
    god->rateUserInfoCell()->sendMessageButtonActionBlock();
    runUntilIdle();
    // Compares the object and not just its type, so a second chat opened on top of the first would
    // fail here.
    EXPECT_EQ(messages->topViewController(), opened) << "back to the chat directly below";
    EXPECT_TRUE(god->isFromChat);
}

} // namespace
} // namespace kvr::test
