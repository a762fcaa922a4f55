// The order above a person chat's messages: which header shows, and the panel's actions.
#include "ChatSessionTest.h"

#include "KvrOutsideLink.h"
#include "Models/KvrModelMapper.h"
#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"
#include "ViewControllers/GodPlayDetailsViewController/GodPlayDetailsViewController.h"
#include "ViewControllers/GodRateBuyerViewController/GodRateBuyerViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "ViewControllers/PlayOrderShensuViewController/PlayOrderShensuViewController.h"
#include "ViewControllers/UnfinishedGodOrderDetailViewController/UnfinishedGodOrderDetailViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionViewController.h"

#include "support/FakeTransport.h"

#include "ui/AlertView.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

#include <limits>

namespace kvr::test {
namespace {

// Runs the chat screen against a scripted transport and an outside-link opener that records. A
// test puts an order state on the open chat with setState, works the panel through its real
// buttons or the screen's own methods, and then reads the order model, the top controller, the
// requests received or the links dialled.
class ZazSessionOrderHeaderTest : public ChatSessionTest {
protected:
    void SetUp() override
    {
        ChatSessionTest::SetUp();
        transport = FakeTransport::install();
        // Requests that no test scripted get a failure, so the order state under test comes from
        // setState or from a reply the test wrote itself.
        transport->replyToUnscripted(FakeTransport::failure());
        // The opener captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        KvrOutsideLink::setOpener([this](const OutsideLink& link) { dialled.push_back(link.url); });
    }

    void TearDown() override
    {
        KvrOutsideLink::setOpener(nullptr);
        // Alerts are reached through ui::visibleMessages() and not through the chat, so one left
        // showing could be counted by a later test. Button 0 is not the confirming button, which
        // the tests press as 1.
        for (const auto& shown : ui::visibleMessages())
            shown->dismissWithClickedButtonIndex(0, false);
        // The navigation stack and the fixture both hold the chat, so both references must go
        // before it can be destroyed.
        navigation.reset();
        chat.reset();
        window.reset();
        ChatSessionTest::TearDown();
    }

    /// The chat, open, with the order state of `identity` (the "GetChatUserIdentity" result).
    ZazSessionViewController& open(const nlohmann::json& identity)
    {
        chat = std::make_shared<ZazSessionViewController>(kPeerSession);
        pushOnScreen(chat);
        // Set after the push, so this state replaces whatever order model the screen had from
        // opening.
        setState(identity);
        return *chat;
    }

    // Puts a whole new model in place instead of editing the old one, then reloads the table so
    // that the header is asked for again. The chat must already be open.
    void setState(const nlohmann::json& identity)
    {
        chat->orderViewModel = std::make_shared<MessageOrderViewModel>(KvrModelMapper::modelFromJson<UserIdentityModel>(identity));
        chat->tableView()->reloadData();
    }

    // With no is_seller in the order the user counts as the buyer. Step "4" is the value that must
    // survive a completion that fails.
    static nlohmann::json buyerOrder(const std::string& mobile = "13800138000")
    {
        return {{"ismy_ordernumber", "1"},
                {"order", {{"order_id", "o-9"}, {"step", "4"}, {"is_show_complete", "1"}, {"is_show_shensu", "1"}, {"is_show_mobile", "1"},
                           {"mobile", mobile}}}};
    }

    // Presses a button of the newest alert and lets what it starts finish. The ASSERT leaves this
    // helper only: with no alert showing, the calling test is marked failed but runs on.
    void tapAlertButton(long index)
    {
        const auto shown = ui::visibleMessages();
        ASSERT_FALSE(shown.empty());
        shown.back()->pressButton(index);
        runUntilIdle();
    }

    // The is_seller flag makes the user the god of the order, which changes the panel type and the
    // screens that open.
    static nlohmann::json sellerOrder()
    {
        return {{"ismy_ordernumber", "1"}, {"order", {{"order_id", "o-9"}, {"is_seller", "1"}, {"step", "4"}, {"is_show_rate", "1"}}}};
    }

    // No answer becomes -1, which equals none of the expected heights, so it cannot pass for the
    // tiny height of a hidden header.
    double headerHeight() { return chat->heightForHeader(*chat->tableView(), 0).value_or(-1); }

    std::shared_ptr<FakeTransport> transport;
    // URLs in the order they were opened. It gathers across a whole test, so a loop over cases has
    // to clear it.
    std::vector<std::string> dialled;
    std::shared_ptr<ZazSessionViewController> chat;
};

TEST_F(ZazSessionOrderHeaderTest, TheHeaderFollowsTheOrderKind)
{
    auto& screen = open(nullptr);
    screen.orderViewModel.reset();
    EXPECT_EQ(headerHeight(), std::numeric_limits<double>::min()) << "no model: the smallest positive height";
    struct Case {
        const char* ismyOrderNumber;
        const char* header;
        double height;
    };
    // Order numbers "0" and "2" share the invite header of 60 points and "1" gives the 95 point
    // panel. "3" and the non-numeric "x" fall back to a plain view with the smallest positive
    // height.
    for (const auto& c : {Case{"1", "MessageOrderProgressView", 95}, Case{"0", "InviteGodInMessageView", 60},
                          Case{"2", "InviteGodInMessageView", 60}, Case{"3", "View", std::numeric_limits<double>::min()},
                          Case{"x", "View", std::numeric_limits<double>::min()}}) {
        setState({{"ismy_ordernumber", c.ismyOrderNumber}});
        EXPECT_EQ(screen.viewForHeader(*screen.tableView(), 0)->className(), c.header) << c.ismyOrderNumber;
        EXPECT_EQ(headerHeight(), c.height) << c.ismyOrderNumber;
    }

    setState(buyerOrder());
    const auto buyerPanel = screen.orderProgressView();
    EXPECT_EQ(buyerPanel->currentType(), MessageOrderProgressView::kBuyerType);
    setState({{"ismy_ordernumber", "1"}, {"order", {{"order_id", "o-9"}, {"is_seller", "1"}}}});
    // Asking for the header directly brings it up to the new state before the panel is read. The
    // panel is fetched again from the screen because the seller's is a different object from
    // buyerPanel.
    screen.viewForHeader(*screen.tableView(), 0);
    EXPECT_EQ(screen.orderProgressView()->currentType(), MessageOrderProgressView::kSellerType) << "a seller gets a new panel";

    // Neither offer names a god: one is null, the other has a category but an empty user_token.
    // inviteGod() is called directly because a hidden button alone would not show that the method
    // itself refuses.
    for (const auto& offer : {nlohmann::json(), nlohmann::json{{"cat_name", "王者荣耀"}, {"user_token", ""}}}) {
        setState({{"ismy_ordernumber", "0"}, {"down_order", offer}});
        screen.viewForHeader(*screen.tableView(), 0);
        EXPECT_TRUE(screen.inviteGodInMessageView()->inviteButton()->isHidden()) << offer;
        screen.inviteGod();
        runUntilIdle();
        EXPECT_EQ(navigation->topViewController(), chat) << "no god to order from: " << offer;
    }
    setState({{"ismy_ordernumber", "0"},
              {"down_order", {{"user_token", "god-1"}, {"play_category", "7"}, {"play_poi_name", "星巴克"}, {"play_poi_address", "漕溪北路"},
                              {"play_poi_lat", "31.19"}, {"play_poi_lng", "121.43"}}}});
    screen.viewForHeader(*screen.tableView(), 0);
    EXPECT_FALSE(screen.inviteGodInMessageView()->inviteButton()->isHidden());
    // Goes through the button and not the method, so the link between them is tested too. The
    // order screen must then carry the god, category and place from down_order.
    screen.inviteGodInMessageView()->inviteButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    runUntilIdle();
    const auto order = std::dynamic_pointer_cast<InviteTAViewController>(navigation->topViewController());
    ASSERT_TRUE(order);
    EXPECT_EQ(order->userToken, "god-1");
    EXPECT_EQ(order->selectedCategoryID(), "7");
    ASSERT_TRUE(order->kvrMapPOIViewModel());
    EXPECT_EQ(order->kvrMapPOIViewModel()->lng, "121.43");
    EXPECT_EQ(order->title(), "约TA");
}

// Completing takes two steps: the panel's button asks, and button 1 of the alert sends the
// request. The reply then decides whether the step moves from "4" to "6" and the rate button
// appears.
TEST_F(ZazSessionOrderHeaderTest, CompletingAsksThenTurnsThePanelToRatingOrSaysWhyNot)
{
    struct Case {
        const char* name;
        // No value stands for a transport failure, as opposed to a reply that refuses.
        std::optional<nlohmann::json> reply;
        bool completed;
        std::vector<std::string> huds;
    };
    // Codes 8000 and 9002 both count as completed, so an order finished earlier also moves on to
    // rating and shows no message. Code 8001 keeps step "4" and shows the reply's msg, while a
    // failed request keeps it silently.
    const Case cases[] = {
        {"done", nlohmann::json{{"code", "8000"}, {"msg", "ok"}}, true, {}},
        {"done before", nlohmann::json{{"code", "9002"}, {"msg", "订单已完成"}}, true, {}},
        {"refused", nlohmann::json{{"code", "8001"}, {"msg", "订单状态已改变"}}, false, {"订单状态已改变"}},
        {"no answer", std::nullopt, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->replyOnce("BuyerConfirmPlayOrder", c.reply ? FakeTransport::json(*c.reply) : FakeTransport::failure());
        auto& screen = open(buyerOrder());
        screen.orderProgressView()->completeButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        EXPECT_EQ(alerts(), std::vector<std::string>{"|是否完成订单？"});
        tapAlertButton(1);
        const auto sent = transport->receivedFor("BuyerConfirmPlayOrder");
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(sent.back().body["play_order_id"], "o-9");
        EXPECT_EQ(screen.orderViewModel->step(), c.completed ? "6" : "4");
        EXPECT_EQ(screen.orderProgressView()->rateButton()->isHidden(), !c.completed);
        EXPECT_EQ(hudTexts(*screen.view()), c.huds);
        advance(1.5);
        navigation.reset();
        chat.reset();
        // A new transport starts with no recorded requests, which keeps the count of one true for
        // each case. The failure fallback belongs to the old object and has to be set again.
        transport = FakeTransport::install();
        transport->replyToUnscripted(FakeTransport::failure());
    }
}

// The alert shows the number for reading and the link carries it for dialling, so the two are
// checked apart.
TEST_F(ZazSessionOrderHeaderTest, CallsShowTheNumberGroupedAndDialOnlyDialableNumbers)
{
    struct Case {
        const char* mobile;
        const char* shown; ///< empty: no alert
        const char* dialled;
    };
    // Eleven digits are grouped 3-4-4: 13800138000 shows as 138-0013-8000. Hyphens already there
    // are shown but dropped from the link, a leading plus is kept, and short numbers stay
    // ungrouped. "1;2" and the empty number raise no alert.
    for (const auto& c : {Case{"13800138000", "138-0013-8000", "tel://13800138000"}, Case{"138-0013-8000", "138-0013-8000", "tel://13800138000"},
                          Case{"12", "12", "tel://12"}, Case{"+8612", "+8612", "tel://+8612"}, Case{"1;2", "", ""},
                          Case{"", "", ""}}) {
        SCOPED_TRACE(c.mobile);
        dialled.clear();
        auto& screen = open(buyerOrder(c.mobile));
        screen.orderProgressView()->callButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        if (std::string(c.shown).empty()) {
            EXPECT_TRUE(alerts().empty());
        } else {
            EXPECT_EQ(alerts(), std::vector<std::string>{std::string("|") + c.shown});
            tapAlertButton(1);
            EXPECT_EQ(dialled, std::vector<std::string>{c.dialled});
        }
        navigation.reset();
        chat.reset();
    }
}

TEST_F(ZazSessionOrderHeaderTest, TheBuyerOpensTheOrderAndAppealsTheSellerDoesNot)
{
    auto& screen = open(buyerOrder());
    // Fires the panel's first recognizer directly, with no touch to simulate.
    screen.orderProgressView()->gestureRecognizers().front()->recognize();
    runUntilIdle();
    const auto detail = std::dynamic_pointer_cast<UnfinishedOrderDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->isFromChat());
    // The detail screen reports its outcome as a string. "orderShensu" leaves the step at "4",
    // while "orderCancel" sets the status type to 0.
    detail->done("orderShensu");
    EXPECT_EQ(screen.orderViewModel->step(), "4");
    detail->done("orderCancel");
    EXPECT_EQ(screen.orderViewModel->messageOrderStatusType(), 0) << "the header goes";
    navigation->popToViewController(chat.get(), false);
    runUntilIdle();

    // The cancel above emptied the order state, so the appeal needs the order put back first.
    setState(buyerOrder());
    screen.orderProgressView()->complainButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    runUntilIdle();
    const auto appeal = std::dynamic_pointer_cast<PlayOrderShensuViewController>(navigation->topViewController());
    ASSERT_TRUE(appeal);
    EXPECT_EQ(appeal->playOrderID(), "o-9");
    // Called by hand in place of a finished appeal. The chat's panel must change although the
    // appeal screen is still on top.
    appeal->shensuSuccessBlock();
    EXPECT_FALSE(screen.orderProgressView()->haveComplainedLabel()->isHidden());
    navigation->popToViewController(chat.get(), false);
    runUntilIdle();

    // is_show_shensu is on here, so it is the seller role and not a missing flag that stops the
    // appeal.
    setState({{"ismy_ordernumber", "1"}, {"order", {{"order_id", "o-9"}, {"is_seller", "1"}, {"is_show_shensu", "1"}}}});
    screen.viewForHeader(*screen.tableView(), 0);
    screen.complainOrder();
    EXPECT_EQ(navigation->topViewController(), chat) << "a god appeals nothing";
}

enum class Opened { Chat, PlayDetails, Rating, Detail };

// Chat is the answer for anything that is none of the three order screens, a null controller
// included.
Opened openedScreen(const std::shared_ptr<ui::ViewController>& top)
{
    if (std::dynamic_pointer_cast<GodPlayDetailsViewController>(top))
        return Opened::PlayDetails;
    if (std::dynamic_pointer_cast<GodRateBuyerViewController>(top))
        return Opened::Rating;
    if (std::dynamic_pointer_cast<UnfinishedGodOrderDetailViewController>(top))
        return Opened::Detail;
    return Opened::Chat;
}

TEST_F(ZazSessionOrderHeaderTest, TheGodOpensTheOrderByItsState)
{
    struct Case {
        const char* name;
        nlohmann::json reply;
        Opened opened;
        bool headerStays;
    };
    // Builds a successful reply in which the order's status and whether the god has rated are the
    // parts that vary.
    const auto order = [](const char* status, const char* godRated) {
        return nlohmann::json{{"code", "8000"},
                              {"result", {{"play_order_id", "o-9"}, {"status", status}, {"god_is_rate", godRated}, {"buyer_model", {{"nickname", "小鹿"}}}}}};
    };
    // Status "3" splits on god_is_rate: "1" opens the play details, "0" the rating. Status "0" and
    // "2" both open the detail screen, but "0" also takes the header away. A refusal, or a result
    // that is a string and not an object, opens nothing and keeps the header.
    const Case cases[] = {
        {"finished, rated", order("3", "1"), Opened::PlayDetails, true},
        {"finished, not rated", order("3", "0"), Opened::Rating, true},
        {"cancelled before confirmation", order("0", "0"), Opened::Detail, false},
        {"in play", order("2", "0"), Opened::Detail, true},
        {"refused", nlohmann::json{{"code", "8001"}, {"msg", "无此订单"}}, Opened::Chat, true},
        {"no order in the reply", nlohmann::json{{"code", "8000"}, {"result", "o-9"}}, Opened::Chat, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->replyOnce("GetPlayOrderDetail", FakeTransport::json(c.reply));
        auto& screen = open(sellerOrder());
        screen.orderProgressView()->gestureRecognizers().front()->recognize();
        runUntilIdle();
        ASSERT_EQ(transport->receivedFor("GetPlayOrderDetail").size(), 1U);
        EXPECT_EQ(transport->receivedFor("GetPlayOrderDetail").back().body["play_order_id"], "o-9");
        EXPECT_EQ(openedScreen(navigation->topViewController()), c.opened);
        // Status type 2 means the order panel is showing. When the header should go, any other
        // type passes.
        EXPECT_EQ(screen.orderViewModel->messageOrderStatusType() == 2, c.headerStays);
        EXPECT_TRUE(hudTexts(*screen.view()).empty()) << "the spinner ends";
        navigation.reset();
        chat.reset();
        transport = FakeTransport::install();
        transport->replyToUnscripted(FakeTransport::failure());
    }
}

TEST_F(ZazSessionOrderHeaderTest, EachSideRatesTheOtherAndARatingMadeRemovesTheHeader)
{
    for (const bool seller : {true, false}) {
        for (const bool rated : {true, false}) {
            SCOPED_TRACE(std::string(seller ? "god" : "buyer") + (rated ? ", rated" : ", left"));
            auto& screen = open(seller ? sellerOrder() : buyerOrder());
            // Called directly, so the buyer's case works although buyerOrder() has no
            // is_show_rate.
            screen.rateOrder();
            runUntilIdle();
            const auto top = navigation->topViewController();
            if (seller) {
                const auto rating = std::dynamic_pointer_cast<GodRateBuyerViewController>(top);
                ASSERT_TRUE(rating);
                rating->done(rated, nullptr);
            } else {
                const auto rating = std::dynamic_pointer_cast<BuyerRateGodViewController>(top);
                ASSERT_TRUE(rating);
                rating->done(rated, nullptr);
            }
            // A rating made clears the status to 0, and leaving without one keeps 2. The header is
            // then either the 95 point panel or next to nothing, so comparing with 1 tells them
            // apart.
            EXPECT_EQ(screen.orderViewModel->messageOrderStatusType(), rated ? 0 : 2);
            EXPECT_EQ(headerHeight() > 1, !rated);
            navigation.reset();
            chat.reset();
        }
    }
}

// The popup hangs on the window and not in the chat's view, so it would stay there after the chat
// unless it is taken off.
TEST_F(ZazSessionOrderHeaderTest, TheOrderSharePopupWaitsHiddenOnTheWindowWhileTheChatLives)
{
    auto& screen = open(sellerOrder());
    const auto popup = screen.orderRedEnvelope()->orderRedEnvelopeView();
    EXPECT_TRUE(popup->isHidden());
    EXPECT_EQ(popup->window(), window.get());
    // The window holds the navigation controller as its root, so the root is replaced before the
    // other references go. The local popup pointer keeps the view alive for the last check.
    window->setRootViewController(std::make_shared<ui::ViewController>());
    navigation.reset();
    chat.reset();
    runUntilIdle();
    EXPECT_EQ(popup->superview(), nullptr) << "the popup leaves with the chat";
}

} // namespace
} // namespace kvr::test
