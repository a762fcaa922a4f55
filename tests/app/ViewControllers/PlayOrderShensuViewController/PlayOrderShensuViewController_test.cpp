// The buyer's appeal: choosing a reason, the submit button, the content sent and the way back.
#include "ViewControllers/PlayOrderShensuViewController/PlayOrderShensuViewController.h"

#include "Models/KvrModelMapper.h"
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "ViewControllers/OrderCenterViewController/OrderCenterViewController.h"
#include "app/TabBar/MainTabBarTest.h"

#include "foundation/NotificationCenter.h"
#include "ui/Keyboard.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Plays the buyer who appeals against an order: selects a reason row, types into the text box,
// submits and watches where the navigation ends up. The fixture puts the appeal on top of a chosen
// set of screens, because the way back depends on what lies below it. Server answers are scripted
// per request, and the success block only counts its calls. Several checks depend on simulated
// time, since the return after an accepted appeal, the animated pop and the keyboard movement
// finish only when the clock is advanced.
class PlayOrderShensuTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        // Screens below the appeal may send requests of their own; those without a scripted answer
        // simply fail.
        transport->replyToUnscripted(FakeTransport::failure());
    }

    void TearDown() override
    {
        // The screens are released before the base class takes down what they were opened with.
        appeal.reset();
        navigation.reset();
        MainTabBarTest::TearDown();
    }

    /// The appeal on top of `below` (a plain screen when empty).
    void open(std::shared_ptr<PlayOrderShensuViewController> screen, std::vector<ui::ViewControllerPtr> below = {})
    {
        // The list is a copy, so adding the default root does not touch the caller's.
        if (below.empty())
            below.push_back(std::make_shared<ui::ViewController>());
        navigation = std::make_shared<ui::NavigationController>(below.front());
        window = show(navigation);
        // Starts at 1 because the first screen already became the root. The last one in the list
        // ends up directly below the appeal.
        for (size_t index = 1; index < below.size(); ++index)
            navigation->pushViewController(below[index], false);
        appeal = std::move(screen);
        appeal->setShensuSuccessBlock([this] { ++successes; });
        navigation->pushViewController(appeal, false);
        runUntilIdle();
    }

    static std::shared_ptr<PlayOrderViewModel> order()
    {
        // A new model on each call; a test that wants to see the order change must keep the
        // pointer it passed to the screen.
        return std::make_shared<PlayOrderViewModel>(KvrModelMapper::modelFromJson<PlayOrder>(nlohmann::json{{"id", "5030"}, {"status", "3"}}), true);
    }

    void choose(long row)
    {
        ui::Driver().selectRow(*appeal->tableView(), {0, row});
        runUntilIdle();
    }

    void typeText(const std::string& text)
    {
        ui::Driver driver;
        // Clearing first makes the text replace what was there. An empty argument thus means
        // "delete everything", which goes through the same editing path as a user's deletion.
        driver.clearText(*appeal->textView());
        if (!text.empty())
            driver.type(*appeal->textView(), text);
    }

    bool enabled() const { return appeal->submitButton()->isEnabled(); }

    int successes = 0;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<PlayOrderShensuViewController> appeal;
};

TEST_F(PlayOrderShensuTest, TheSubmitButtonWaitsForAReasonAndOtherReasonFollowsTheText)
{
    open(std::make_shared<PlayOrderShensuViewController>(order()));
    EXPECT_EQ(appeal->title(), "申诉");
    EXPECT_FALSE(enabled());
    EXPECT_EQ(appeal->submitButton()->backgroundColor(), ui::Color::hex(0xC6C6C6));
    // No row is ticked at the start, which matches the disabled button: there is no default
    // reason.
    for (long row = 0; row < PlayOrderShensuViewController::kReasonCount; ++row)
        EXPECT_FALSE(appeal->tableView()->cellForRow({0, row})->accessoryView()) << row;
    EXPECT_EQ(appeal->tableView()->cellForRow({0, 5})->detailTextLabel()->text(), "");
    EXPECT_EQ(appeal->tableView()->cellForRow({0, 1})->detailTextLabel()->text(), "迟到,早退,不积极沟通,爆粗口等");

    // The first five reasons are enough without any text. The loop also leaves row 4 chosen, which
    // the check after the next choice uses.
    for (long row = 0; row < 5; ++row) {
        choose(row);
        EXPECT_TRUE(enabled()) << row;
        EXPECT_TRUE(appeal->tableView()->cellForRow({0, row})->accessoryView()) << row;
    }
    choose(5);
    EXPECT_FALSE(enabled());
    // Only one row is ticked at a time: choosing row 5 takes the tick from row 4.
    EXPECT_FALSE(appeal->tableView()->cellForRow({0, 4})->accessoryView());
    typeText("大神迟到一小时");
    EXPECT_TRUE(enabled());
    // Emptied again: nothing can be sent without words.
    typeText("");
    EXPECT_FALSE(enabled());
    typeText("还有");
    // Changing to another reason and back does not lose the words typed, so row 5 is ready to send
    // at once.
    choose(0);
    choose(5);
    EXPECT_TRUE(enabled());
}

TEST_F(PlayOrderShensuTest, AnAcceptedAppealMarksTheOrderAndGoesBackToTheOrderCentre)
{
    // The order centre is really on the stack in this test, so its own list request gets an empty
    // but valid answer.
    transport->reply("GetBuyerOrderList", FakeTransport::json({{"code", "8000"}, {"result", {{"order_list", nlohmann::json::array()}}}}));
    transport->reply("BuyerPlayOrderShenSu", FakeTransport::json({{"code", "8000"}}));
    const auto model = order();
    auto centre = std::make_shared<OrderCenterViewController>();
    open(std::make_shared<PlayOrderShensuViewController>(model),
         {std::make_shared<ui::ViewController>(), centre, std::make_shared<ui::ViewController>()});
    choose(1);
    typeText("态度差");
    appeal->view()->endEditing(true);  // the keyboard goes down first: it covers the button
    ui::Driver().tap(*appeal->submitButton());
    runUntilIdle();
    const auto sent = transport->receivedFor("BuyerPlayOrderShenSu");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body["play_order_id"], "5030");
    // The content is the title of the chosen row, a colon with a space, and then the typed text.
    EXPECT_EQ(sent[0].body["content"], "大神接单态度恶劣: 态度差");
    // The appeal marks the very model it was given, so the screen that opened it sees the new
    // state without another fetch.
    EXPECT_EQ(model->is_shensu, "1");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(hudTexts(*appeal->view()), std::vector<std::string>{"申诉已提交"});
    // The confirmation is shown first and the screen leaves only after a delay; without advancing
    // the clock the appeal would still be on top.
    advance(1.5);
    runUntilIdle();
    // The plain screen between the two is skipped: the way back leads straight to the order
    // centre.
    EXPECT_EQ(navigation->topViewController(), centre);
}

TEST_F(PlayOrderShensuTest, ARefusalStaysAndAnAppealByIdNeedsAnId)
{
    transport->reply("BuyerPlayOrderShenSu", FakeTransport::json({{"code", "8001"}, {"msg", "已超过申诉时间"}}));
    open(PlayOrderShensuViewController::initWithPlayOrderID("6001"));
    choose(0);
    // Called directly instead of tapping the button, so the guard being tested is the one inside
    // the submission itself.
    appeal->submitShensu();
    runUntilIdle();
    const auto sent = transport->receivedFor("BuyerPlayOrderShenSu");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body["play_order_id"], "6001");
    // Without typed text the separator still follows the reason, including its trailing space.
    EXPECT_EQ(sent[0].body["content"], "大神各种原因未履约: ");
    EXPECT_EQ(hudTexts(*appeal->view()), std::vector<std::string>{"已超过申诉时间"});
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(navigation->topViewController(), appeal);

    navigation->popToRootViewController(false);
    open(PlayOrderShensuViewController::initWithPlayOrderID(""));
    choose(0);
    appeal->submitShensu();
    runUntilIdle();
    // The transport keeps counting over the whole test, so still one request means that the empty
    // id sent none.
    EXPECT_EQ(transport->receivedFor("BuyerPlayOrderShenSu").size(), 1u);
}

TEST_F(PlayOrderShensuTest, WithoutAnOrderListBackIsOneAnimatedPop)
{
    open(std::make_shared<PlayOrderShensuViewController>(order()),
         {std::make_shared<ui::ViewController>(), std::make_shared<ui::ViewController>()});
    appeal->backBarButtonItemAction();
    // The pop is animated; time has to pass before the stack is counted. Three screens become two,
    // so just the appeal was removed.
    advance(1);
    runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(PlayOrderShensuTest, WithTheChannelAndTheOrderCentreBelowBackGoesToTheOneNearerTheRoot)
{
    transport->reply("GetBuyerOrderList", FakeTransport::json({{"code", "8000"}, {"result", {{"order_list", nlohmann::json::array()}}}}));
    // Both orders are tried, so a rule that preferred one kind of screen would fail in one of the
    // rounds.
    for (const bool channelFirst : {true, false}) {
        const ui::ViewControllerPtr channel = std::make_shared<MessageOrderStatusViewController>();
        const ui::ViewControllerPtr centre = std::make_shared<OrderCenterViewController>();
        const auto& nearer = channelFirst ? channel : centre;
        const auto& farther = channelFirst ? centre : channel;
        open(std::make_shared<PlayOrderShensuViewController>(order()), {std::make_shared<ui::ViewController>(), nearer, farther});
        appeal->backBarButtonItemAction();
        runUntilIdle();
        // The farther screen lies directly below the appeal. A search from the top of the stack
        // would stop there, so this result requires looking from the root upwards.
        EXPECT_EQ(navigation->topViewController(), nearer) << (channelFirst ? "channel first" : "order centre first");
    }
}

TEST_F(PlayOrderShensuTest, TheKeyboardLiftsTheTextBoxToItsTopAndTheSubmitButtonStays)
{
    open(std::make_shared<PlayOrderShensuViewController>(order()));
    // Both positions are measured before the keyboard appears, since they are the reference for
    // what moves and what does not.
    const double buttonTop = appeal->submitButton()->frame().minY();
    const double textBottom = appeal->textView()->frame().maxY();
    EXPECT_DOUBLE_EQ(buttonTop, appeal->view()->bounds().height() - 54);
    // The notification is posted by hand with the height and duration a keyboard would announce;
    // advancing one second is well past the 0.25 seconds of the movement.
    ns::NotificationCenter::defaultCenter().post(ui::Keyboard::WillShowNotification, {}, {{"height", 300.0}, {"duration", 0.25}});
    advance(1);
    // The visible area is 667 - 64 = 603 high, and the keyboard leaves 303 of it. The offset moves
    // the bottom edge of the text box exactly there: a box ending at 400 would get 303 - 400 =
    // -97, which is upwards.
    EXPECT_DOUBLE_EQ(appeal->keyboardOffset(), 667 - 64 - textBottom - 300);
    EXPECT_DOUBLE_EQ(appeal->submitButton()->frame().minY(), buttonTop);
    ns::NotificationCenter::defaultCenter().post(ui::Keyboard::WillHideNotification, {}, {{"height", 0.0}, {"duration", 0.25}});
    advance(1);
    // Hiding the keyboard sets the offset back to zero, so repeated showing and hiding does not
    // add up.
    EXPECT_DOUBLE_EQ(appeal->keyboardOffset(), 0);
}

} // namespace
} // namespace kvr::test
