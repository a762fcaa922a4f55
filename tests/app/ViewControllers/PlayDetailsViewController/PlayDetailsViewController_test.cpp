// The buyer's play details: the header height, the fetch, the jump to the rating, the notice
// write-back, the red-envelope button and the chat.
#include "ViewControllers/PlayDetailsViewController/PlayDetailsViewController.h"

#include "Models/KvrModelMapper.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"
#include "app/TabBar/MainTabBarTest.h"

#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Supplies a finished, rated order as JSON, which the tests vary by a few keys and feed to the
// details screen in one of two ways: as the server's reply to GetPlayOrderDetail, or mapped to a
// view model handed over directly. The fixture pushes the screen onto a stack and records the
// words it reports through its done callback. Tests that begin from a notice also follow the
// order's state back into that notice. A reply has to be scripted before the push, since showing
// the screen starts the fetch.
nlohmann::json finishedPlayOrder(nlohmann::json changes = nlohmann::json::object())
{
    nlohmann::json order{{"id", "4988"},         {"status", "3"},          {"is_rate", "1"},    {"is_shensu", "0"},
                         {"rate_score", "5"},    {"rate_content", "很准时"}, {"total_fee", "30"}, {"pay_fee", "30"},
                         {"play_poi_name", "星海网咖"}, {"is_show_share", "1"}, {"is_free", "0"},
                         {"god_model", {{"nickname", "小鹿"}, {"user_token", "god-token"}, {"avatar", ""}}}};
    // Replaces whole top-level keys and does not merge deeper: a change to "god_model" must bring
    // its nickname, token and avatar along.
    order.update(changes);
    return order;
}

std::shared_ptr<PlayOrderViewModel> playDetailsViewModel(const nlohmann::json& order)
{
    // Uses the model mapper directly, so a test gets a view model without any request.
    return std::make_shared<PlayOrderViewModel>(KvrModelMapper::modelFromJson<PlayOrder>(order), true, true);
}

class PlayDetailsTest : public MainTabBarTest {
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
        // The screens go before the base class takes down the session and transport they were
        // opened with.
        details.reset();
        navigation.reset();
        MainTabBarTest::TearDown();
    }

    void open(std::shared_ptr<PlayDetailsViewController> screen, const nlohmann::json& reply = ok(finishedPlayOrder()))
    {
        // Scripted even when the screen already has its model; in that case the reply stays
        // unused, which one test relies on to show that no request was sent.
        transport->reply("GetPlayOrderDetail", FakeTransport::json(reply));
        details = std::move(screen);
        // Set before the push, so no word reported while the screen appears is lost.
        details->setDone([this](const std::string& word) { words.push_back(word); });
        navigation->pushViewController(details, false);
        runUntilIdle();
    }

    std::shared_ptr<KvrMessage> notice()
    {
        auto message = std::make_shared<KvrMessage>();
        message->out_id = "4988";
        // Starts out blank, so any status or rating found in it later was written by the details
        // screen.
        message->play_order_model = std::make_shared<PlayOrderModel>();
        return message;
    }

    std::vector<std::string> words;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<PlayDetailsViewController> details;
};

TEST_F(PlayDetailsTest, TheHeaderHeightFollowsThePlaceAndTheReduction)
{
    // The base height is 360. A place name adds 27, giving 387. A payment below the total of 30
    // adds 47 when a place is shown (434) but 62 when there is none (422). A name of blanks counts
    // as no place, and a reduction of one cent is enough.
    for (const auto& [place, paid, height] : std::vector<std::tuple<const char*, const char*, double>>{
             {"星海网咖", "30", 387}, {"星海网咖", "20", 434}, {"  ", "30", 360}, {"", "29.99", 422}}) {
        const auto model = playDetailsViewModel(finishedPlayOrder({{"play_poi_name", place}, {"pay_fee", paid}}));
        EXPECT_EQ(PlayDetailsViewController::headerHeight(*model), height) << place << " " << paid;
    }
}

TEST_F(PlayDetailsTest, AGivenModelIsShownWithoutAFetch)
{
    open(std::make_shared<PlayDetailsViewController>(playDetailsViewModel(finishedPlayOrder({{"is_free", "1"}, {"rate_content", ""}}))));
    EXPECT_TRUE(transport->receivedFor("GetPlayOrderDetail").empty());
    EXPECT_EQ(details->title(), localizedString("Invite Detail"));
    EXPECT_EQ(details->tableView()->numberOfRows(0), 2);
    EXPECT_FALSE(details->tableView()->isScrollEnabled());
    // The order is free in this test and in the next, but only here does it keep is_show_share at
    // "1". The button therefore follows is_show_share, not is_free.
    EXPECT_FALSE(details->showRedEnvelopeButton()->isHidden());
    ui::Driver().tap(*details->showRedEnvelopeButton());
    EXPECT_FALSE(details->orderRedEnvelope()->orderRedEnvelopeView()->isHidden());
}

TEST_F(PlayDetailsTest, AFetchedOrderFillsTheScreenAndARefusalLeavesItEmpty)
{
    open(std::make_shared<PlayDetailsViewController>("4988", "orderCenter"), ok(finishedPlayOrder({{"is_free", "1"}, {"is_show_share", "0"}})));
    EXPECT_EQ(details->title(), localizedString("Play with details"));
    EXPECT_EQ(transport->receivedFor("GetPlayOrderDetail").at(0).body["play_order_id"], "4988");
    EXPECT_EQ(details->tableView()->numberOfRows(0), 2);
    EXPECT_TRUE(details->tableView()->isScrollEnabled());
    EXPECT_TRUE(details->showRedEnvelopeButton()->isHidden());
    // The order is already rated, so the cell shows the stars given and offers no way to submit
    // again.
    EXPECT_TRUE(details->commentDetailTableViewCell()->submitButton->isHidden());
    EXPECT_FALSE(details->commentDetailTableViewCell()->commentStarRating->isHidden());

    // Takes the first screen off the stack, so the refused one starts over the root as well.
    navigation->popToRootViewController(false);
    open(std::make_shared<PlayDetailsViewController>("4988", "orderCenter"), {{"code", "8020"}, {"msg", "订单不存在"}});
    EXPECT_EQ(details->tableView()->numberOfRows(0), 0);
    // The text comes from the "msg" of the reply, and the table keeps no rows because no order was
    // filled in.
    EXPECT_EQ(hudTexts(*details->view()), std::vector<std::string>{"订单不存在"});
    EXPECT_TRUE(details->showRedEnvelopeButton()->isHidden());
}

TEST_F(PlayDetailsTest, TheJumpIsUsedOnlyByAFinishedUnratedUnappealedOrder)
{
    struct Case {
        nlohmann::json changes;
        bool jumps;
    };
    // The last two cases keep is_rate at "0", so the appeal or the status alone must stop the
    // jump. Each case has to name is_rate, because the check below reads that key from a const
    // object, where a missing key is not allowed.
    for (const auto& c : std::vector<Case>{{{{"is_rate", "0"}}, true},
                                           {{{"is_rate", "1"}}, false},
                                           {{{"is_rate", "0"}, {"is_shensu", "1"}}, false},
                                           {{{"is_rate", "0"}, {"status", "2"}}, false}}) {
        // Clears what the previous case left behind, including a rating screen that was opened on
        // top of the details.
        navigation->popToRootViewController(false);
        auto screen = std::make_shared<PlayDetailsViewController>(notice());
        screen->setShouldJumpToBuyerRate(true);
        open(screen, ok(finishedPlayOrder(c.changes)));
        const bool rating = dynamic_cast<BuyerRateGodViewController*>(navigation->topViewController().get()) != nullptr;
        EXPECT_EQ(rating, c.jumps) << c.changes;
        // The wish to jump is used up by the jump. An order that does not qualify leaves it set.
        EXPECT_EQ(details->shouldJumpToBuyerRate, !c.jumps) << c.changes;
        const auto& noticed = *details->yKvrMessage()->play_order_model;
        EXPECT_EQ(noticed.is_rate, c.changes["is_rate"]) << c.changes;
        // A case that does not change the status expects the "3" of the default order. The notice
        // is brought up to date whether or not the jump happens.
        EXPECT_EQ(noticed.status, c.changes.value("status", "3")) << c.changes;
    }
}

TEST_F(PlayDetailsTest, ARatingReachesTheOpenerAndTheNoticeOnceOnReturn)
{
    auto screen = std::make_shared<PlayDetailsViewController>(notice());
    screen->setShouldJumpToBuyerRate(true);
    int reloads = 0;
    screen->setShouldReloadUnevaluateCellBlock([&] { ++reloads; });
    open(screen, ok(finishedPlayOrder({{"is_rate", "0"}})));
    const auto rating = std::dynamic_pointer_cast<BuyerRateGodViewController>(navigation->topViewController());
    ASSERT_TRUE(rating);
    const auto rated = rating->playOrderViewModel();
    rated->playOrder->is_rate = "1";
    // The rating screen's callback is called by hand with the changed model, so no rating request
    // is needed. The opener hears "orderRate" at once, while the reload block waits for the
    // return.
    rating->done(true, rated);
    EXPECT_EQ(words, std::vector<std::string>{"orderRate"});
    // The first round pops the rating screen and so returns to the details; the second pops the
    // plain screen pushed over them. Both rounds make the details appear again, but only the first
    // may trigger a reload.
    for (int visit = 0; visit < 2; ++visit) {
        navigation->popViewController(false);
        runUntilIdle();
        navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
        runUntilIdle();
    }
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(details->yKvrMessage()->play_order_model->is_rate, "1");
    // Compared as pointers: the details take over the very model that was rated, not a copy of it.
    EXPECT_EQ(details->playOrderViewModel(), rated);
}

TEST_F(PlayDetailsTest, TheSendMessageButtonGoesBackToAChatDirectlyBelow)
{
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    open(std::make_shared<PlayDetailsViewController>("4988", "orderCenter"));
    // The screen below is an ordinary controller, so it is this flag and not the type that marks
    // it as the chat.
    details->setIsFromChat(true);
    details->rateUserInfoCell()->sendMessageButtonActionBlock();
    runUntilIdle();
    // Root, chat and details were three screens. Two remain, so the button went back to the
    // existing chat instead of pushing a second one.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

} // namespace
} // namespace kvr::test
