// The god's play details: the status bar, the header height, the notice entry with its jump to the
// rating and its write-back, and the way back to the channel.
#include "ViewControllers/GodPlayDetailsViewController/GodPlayDetailsViewController.h"

#include "Resources/LocalizedString.h"
#include "ViewControllers/GodRateBuyerViewController/GodRateBuyerViewController.h"
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "app/ViewControllers/GodOrders/GodOrderTest.h"

#include "ui/BarButtonItem.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Starts from the shared order and makes it finished and rated by the god. The changes go in last,
// so a case can override these values too, for example with god_is_rate "0".
nlohmann::json finishedGodOrder(nlohmann::json changes = nlohmann::json::object())
{
    auto order = godOrder({{"status", "3"}, {"god_is_rate", "1"}, {"god_rate_content", "准时"}, {"god_rate_score", "5"}});
    // An empty {} in a case table makes a null json, and update() throws on null. Such a case
    // simply keeps the finished order as it is.
    if (changes.is_object())
        order.update(changes);
    return order;
}

class GodPlayDetailsTest : public GodOrderTest {
protected:
    // Takes either way into the screen, an order already loaded or a notice, and keeps the newest
    // screen in details.
    void open(std::shared_ptr<GodPlayDetailsViewController> screen)
    {
        details = std::move(screen);
        // Set before the push, so that a report made while the screen loads is recorded as well.
        details->setDone([this](const std::string& word) { words.push_back(word); });
        push(details);
    }

    // A notice as it looks before the fetch: it knows the order's id and has an order model with
    // nothing filled in. The tests hold on to it to see what the screen writes back.
    std::shared_ptr<KvrMessage> notice()
    {
        auto message = std::make_shared<KvrMessage>();
        message->out_id = "6001";
        message->play_order_model = std::make_shared<PlayOrderModel>();
        return message;
    }

    std::shared_ptr<GodPlayDetailsViewController> details;
};

// Shows each order from a view model and compares the rating row, the bottom bar and the table's
// height, which have to agree with each other.
TEST_F(GodPlayDetailsTest, TheStatusDecidesTheRatingRowAndTheBottomBar)
{
    struct Case {
        nlohmann::json changes;
        bool ratingRow;
        std::optional<std::string> line;
    };
    // The rating row needs status "3" and a rating by the god. Status "4" is split by pre_status:
    // "13" reads 已作废, "12" reads 已取消. An unknown status such as "x" is treated like "0". No line
    // means that the bar is hidden.
    for (const auto& c : std::vector<Case>{{{}, true, std::nullopt},
                                           {{{"god_is_rate", "0"}}, false, std::nullopt},
                                           {{{"status", "4"}, {"pre_status", "13"}}, false, "已作废"},
                                           {{{"status", "4"}, {"pre_status", "12"}}, false, "已取消"},
                                           {{{"status", "5"}}, false, "已过期"},
                                           {{{"status", "0"}}, false, "已取消"},
                                           {{{"status", "x"}}, false, "已取消"}}) {
        reset();
        open(std::make_shared<GodPlayDetailsViewController>(godViewModel(finishedGodOrder(c.changes))));
        // Frames are compared below, so the layout has to be done first.
        details->view()->layoutIfNeeded();
        const auto context = c.changes.dump();
        EXPECT_EQ(!details->hiddenCommentDetail(), c.ratingRow) << context;
        auto& table = *details->tableView();
        // The row is never removed from the table; without a rating its height is 0.
        EXPECT_EQ(*table.delegate().lock()->heightForRow(table, {0, 1}) > 0, c.ratingRow) << context;
        EXPECT_EQ(details->bottomView()->isHidden(), !c.line) << context;
        if (c.line)
            EXPECT_EQ(details->orderStatusLabel()->text(), *c.line) << context;
        // The bar is 44 high and lies below the table, so the table ends 44 above the lower edge
        // with a bar and at the edge without one.
        EXPECT_DOUBLE_EQ(table.frame().maxY(), details->view()->bounds().height() - (c.line ? 44 : 0)) << context;
        EXPECT_FALSE(details->commentDetailTableViewCell()->isUserInteractionEnabled()) << context;
    }
    // An order handed over by the list is shown as it is, without a request in any of the cases.
    EXPECT_TRUE(transport->receivedFor("GetPlayOrderDetail").empty());
}

TEST_F(GodPlayDetailsTest, TheHeaderHeightAndTheTitle)
{
    // A place takes 30 points: 407 without one and 437 with it. A name made of spaces counts as
    // empty, while a null name gets the taller header.
    const std::vector<std::pair<nlohmann::json, double>> places{{"", 407}, {"  ", 407}, {nullptr, 437}, {"星空网咖", 437}};
    for (const auto& [place, height] : places) {
        nlohmann::json changes{{"play_poi_name", place}};
        EXPECT_EQ(GodPlayDetailsViewController::headerHeight(*godViewModel(finishedGodOrder(changes))), height) << place.dump();
    }

    // Opened with a loaded order, the screen has no back button of its own and its table does not
    // scroll.
    open(std::make_shared<GodPlayDetailsViewController>(godViewModel(finishedGodOrder({{"is_free", "1"}, {"god_rate_content", ""}}))));
    EXPECT_EQ(details->title(), localizedString("Invited Detail"));
    EXPECT_FALSE(details->tableView()->isScrollEnabled());
    EXPECT_FALSE(details->navigationItem().leftBarButtonItem());

    // The same free order now comes from a notice, which asks the server while it opens, so the
    // reply must be there first. The title is then 接单详情 although the order is free.
    transport->reply("GetPlayOrderDetail", FakeTransport::json(ok(finishedGodOrder({{"is_free", "1"}}))));
    reset();
    open(std::make_shared<GodPlayDetailsViewController>(notice()));
    EXPECT_EQ(details->title(), "接单详情");
    EXPECT_TRUE(details->tableView()->isScrollEnabled());
}

// Both conditions must hold for the jump, so each of the other two cases breaks just one of them:
// the second is already rated, the third is not finished.
TEST_F(GodPlayDetailsTest, FromANoticeTheFetchWritesBackAndJumpsToTheRatingOnlyForAFinishedUnratedOrder)
{
    struct Case {
        nlohmann::json changes;
        bool jumps;
    };
    for (const auto& c : std::vector<Case>{{{{"god_is_rate", "0"}}, true},
                                           {{}, false},
                                           {{{"status", "2"}, {"god_is_rate", "0"}}, false}}) {
        reset();
        auto order = finishedGodOrder(c.changes);
        // The notice's order model starts without these two values, so finding "1" there later
        // proves that they came from the reply.
        order.update({{"is_rate", "1"}, {"is_shensu", "1"}});
        transport->reply("GetPlayOrderDetail", FakeTransport::json(ok(order)));
        const auto message = notice();
        auto screen = std::make_shared<GodPlayDetailsViewController>(message);
        // Has to be set before the screen opens, since the reply that triggers the jump is handled
        // during the push.
        screen->setShouldJumpToGodRate(true);
        open(screen);
        const auto context = c.changes.dump();
        EXPECT_EQ(transport->receivedFor("GetPlayOrderDetail").back().body["play_order_id"], "6001") << context;
        EXPECT_EQ(message->play_order_model->is_rate, "1") << context;
        EXPECT_EQ(message->play_order_model->is_shensu, "1") << context;
        EXPECT_EQ(message->play_order_model->status, order["status"].get<std::string>()) << context;
        const auto rating = std::dynamic_pointer_cast<GodRateBuyerViewController>(navigation->topViewController());
        EXPECT_EQ(rating != nullptr, c.jumps) << context;
        // A jump uses the flag up, so coming back from the rating does not open it again.
        EXPECT_FALSE(details->shouldJumpToGodRate && c.jumps) << context;
        if (rating)
            EXPECT_TRUE(rating->isFromKVRMessage());
    }
}

// The rating screen may report success more than once. The notice's row is reloaded for the first
// report only, while the opener hears of each one.
TEST_F(GodPlayDetailsTest, ARatingMarksTheNoticeAndReloadsItsRowOnceAndReachesTheOpener)
{
    transport->reply("GetPlayOrderDetail", FakeTransport::json(ok(finishedGodOrder({{"god_is_rate", "0"}}))));
    const auto message = notice();
    auto screen = std::make_shared<GodPlayDetailsViewController>(message);
    screen->setShouldJumpToGodRate(true);
    int reloads = 0;
    screen->setShouldReloadUnevaluateCellBlock([&reloads] { ++reloads; });
    open(screen);
    const auto rating = std::dynamic_pointer_cast<GodRateBuyerViewController>(navigation->topViewController());
    ASSERT_TRUE(rating);
    // A report of false changes nothing: the row is not reloaded and no word reaches the opener.
    rating->done(false, rating->godPlayOrderViewModel());
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(words.empty());

    // Marks the order as rated in the rating screen's own view model. The report hands that model
    // over, and the details and the notice take the new value from it.
    rating->godPlayOrderViewModel()->playOrder()->god_is_rate = "1";
    rating->done(true, rating->godPlayOrderViewModel());
    rating->done(true, rating->godPlayOrderViewModel());
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(message->play_order_model->god_is_rate, "1");
    EXPECT_EQ(words, (std::vector<std::string>{"orderRate", "orderRate"}));
    EXPECT_TRUE(details->godPlayOrderViewModel()->godIsRate());
    // Back on the details, the rating row has to be visible without another visit to the list.
    navigation->popViewController(false);
    runUntilIdle();
    EXPECT_FALSE(details->hiddenCommentDetail());
}

TEST_F(GodPlayDetailsTest, TheNoticeEntrysBackButtonReturnsToTheChannelOrOneScreen)
{
    transport->reply("GetPlayOrderDetail", FakeTransport::json(ok(finishedGodOrder())));
    transport->reply("GetIncNotify", FakeTransport::failure());
    // The channel lies two screens below the details, with a plain one between them. Going back
    // has to skip the plain screen and stop at the channel.
    const auto channel = std::make_shared<MessageOrderStatusViewController>();
    push(channel);
    push(std::make_shared<ui::ViewController>());
    open(std::make_shared<GodPlayDetailsViewController>(notice()));
    const auto back = details->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(back);
    // The back button is a custom view inside the bar item, so the tap goes to that view.
    ui::Driver().tap(*std::dynamic_pointer_cast<ui::Button>(back->customView()));
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), channel);

    // After the reset there is no channel in the stack, so going back leaves the details and stops
    // at the screen directly below.
    reset();
    push(std::make_shared<ui::ViewController>());
    const auto below = navigation->topViewController();
    open(std::make_shared<GodPlayDetailsViewController>(notice()));
    details->backBarButtonItemAction();
    advance(1);
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), below);
}

} // namespace
} // namespace kvr::test
