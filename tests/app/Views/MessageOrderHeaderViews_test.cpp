/*
 * Checks the two headers of an order chat: the panel that follows a running order through its
 * steps, and the bar that offers a new one. The helpers write a small JSON identity, let the model
 * mapper read it and wrap it in a MessageOrderViewModel, so the views are fed by the same path
 * from record to view model. That model goes in through configWithViewModel, after which the tests
 * read looks, texts and frames. The panel remembers the order it last showed, so the sequence of
 * configurings on one panel is part of what is tested.
 */
#include "Views/InviteGodInMessageView/InviteGodInMessageView.h"
#include "Views/MessageOrderProgressView/MessageOrderProgressView.h"

#include "Models/KvrModelMapper.h"

#include "support/UiTest.h"

#include "ui/GestureRecognizer.h"
#include "ui/Renderer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

/// The chat order state of an identity; `order` and `offer` are merged into its order record and
/// its direct-order offer when given.
MessageOrderViewModel orderState(const std::string& kind, nlohmann::json order, nlohmann::json offer = nullptr)
{
    nlohmann::json identity{{"ismy_ordernumber", kind}};
    // A null argument leaves its key out altogether, so the mapper meets an absent record and not
    // one that is present but null.
    if (!order.is_null())
        identity["order"] = std::move(order);
    if (!offer.is_null())
        identity["down_order"] = std::move(offer);
    return MessageOrderViewModel(KvrModelMapper::modelFromJson<UserIdentityModel>(identity));
}

MessageOrderViewModel stepState(const std::string& orderId, const std::string& step, bool seller)
{
    return orderState("1", {{"order_id", orderId}, {"step", step}, {"is_seller", seller ? "1" : "0"}});
}

/// The look of each step of the panel, left to right: "F" future, "C" current, "P" passed.
std::string stepLooks(const MessageOrderProgressView& panel)
{
    // Steps the panel lacks are skipped, so a seller's panel gives three letters and a buyer's
    // four. A step counts as future when its icon has no image or any image other than the two
    // named below.
    std::string looks;
    for (const auto& step : {panel.watingForConfirmView(), panel.startView(), panel.proceedView(), panel.completeView()}) {
        if (!step)
            continue;
        const auto dot = step->iconImageView()->image() ? step->iconImageView()->image()->name() : std::string();
        looks += dot == "message_order_bluedot" ? "P" : dot == "message_order_emptydot" ? "C" : "F";
    }
    return looks;
}

class MessageOrderHeaderViewsTest : public UiTest {};

// The looks depend on the step, on the side and on what the panel showed before. Every step of a
// case carries the order id o-1, so the panel treats them as one order moving on.
TEST_F(MessageOrderHeaderViewsTest, StepsTakeTheLooksOfTheirTableAndKeepThemWithinOneOrder)
{
    struct Case {
        const char* name;
        bool seller;
        std::vector<std::string> steps;
        const char* looks;
    };
    // Each row feeds its steps to a fresh panel and compares only the final looks. A buyer at step
    // 4 reads PPCF; going back to 2 makes the second step current again and the third future,
    // which gives PCFF. The seller has no waiting step, so step 1 marks nothing there and step 3
    // gives CFF where a buyer has PCFF. Steps with no marks of their own ("x", an empty one, "7")
    // leave those of step 5 standing.
    const Case cases[] = {
        {"buyer, new order", false, {"1"}, "CFFF"},
        {"buyer, accepted then taken (step 3)", false, {"2", "3"}, "PCFF"},
        {"buyer, taken (step 3) on a new panel", false, {"3"}, "PCFF"},
        {"buyer, back from playing", false, {"4", "2"}, "PCFF"},
        {"buyer, done", false, {"6"}, "PPPC"},
        {"buyer, a step that is no number", false, {"5", "x", "", "7"}, "PPCF"},
        {"seller, step 1 on a new panel", true, {"1"}, "FFF"},
        {"seller, taken (step 3) on a new panel", true, {"3"}, "CFF"},
        {"seller, accepted then playing", true, {"2", "4"}, "PCF"},
        {"seller, done", true, {"6"}, "PPC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageOrderProgressView panel({0, 0, 375, 95}, c.seller ? MessageOrderProgressView::kSellerType : MessageOrderProgressView::kBuyerType);
        for (const auto& step : c.steps)
            panel.configWithViewModel(stepState("o-1", step, c.seller));
        EXPECT_EQ(stepLooks(panel), c.looks);
    }

    // Step 4 marks the start step as passed and step 2 makes it current again. The line colour it
    // got while passed has to survive, so a current step can look different depending on how it
    // was reached.
    MessageOrderProgressView panel({0, 0, 375, 95}, MessageOrderProgressView::kBuyerType);
    panel.configWithViewModel(stepState("o-1", "4", false));
    panel.configWithViewModel(stepState("o-1", "2", false));
    EXPECT_EQ(panel.startView()->lineView()->backgroundColor(), ui::Color::rgb(0, 185, 239))
        << "a passed step that turns current keeps its theme-coloured line";
    EXPECT_FALSE(panel.startView()->halfLine()->isHidden());
    // Step 7 marks nothing by itself, so the four future looks and the grey line can come only
    // from the reset that a new order id brings.
    panel.configWithViewModel(stepState("o-2", "7", false));
    EXPECT_EQ(stepLooks(panel), "FFFF") << "another order starts every step over";
    EXPECT_EQ(panel.startView()->lineView()->backgroundColor(), ui::Color::hex(0xE5E5E5));
}

TEST_F(MessageOrderHeaderViewsTest, ThePanelShowsTheButtonsItsStateOffersAndPlacesItsTexts)
{
    MessageOrderProgressView buyer({0, 0, 375, 95}, MessageOrderProgressView::kBuyerType);
    EXPECT_FALSE(buyer.callButton()->isHidden()) << "the call button shows until the first configuring";
    EXPECT_TRUE(buyer.completeButton()->isHidden());
    EXPECT_EQ(buyer.rateButton()->currentTitle(), "评价");

    // The buttons follow the flags of the record. No flag here asks for the rate button, so it
    // stays hidden, and the complaint label appears because is_shensu is set.
    buyer.configWithViewModel(orderState("1", {{"order_id", "o-1"},
                                               {"step", "4"},
                                               {"category_name", "王者荣耀"},
                                               {"hours", "2"},
                                               {"unit", "局"},
                                               {"play_poi_name", "星巴克"},
                                               {"is_show_complete", "1"},
                                               {"is_show_shensu", "1"},
                                               {"is_show_mobile", "1"},
                                               {"is_shensu", "1"}}));
    EXPECT_FALSE(buyer.completeButton()->isHidden());
    EXPECT_FALSE(buyer.complainButton()->isHidden());
    EXPECT_FALSE(buyer.callButton()->isHidden());
    EXPECT_TRUE(buyer.rateButton()->isHidden());
    EXPECT_FALSE(buyer.haveComplainedLabel()->isHidden());
    // The buttons are laid out from the right edge: 375 - 18 - 40 puts the complete button at 317,
    // and a gap of 10 and another 40 put the complaint button at 267.
    EXPECT_EQ(buyer.completeButton()->frame(), (ui::Rect{375 - 18 - 40, 24, 40, 22}));
    EXPECT_EQ(buyer.complainButton()->frame(), (ui::Rect{375 - 18 - 40 - 10 - 40, 24, 40, 22}));
    EXPECT_EQ(buyer.callButton()->frame(), (ui::Rect{375 - 45 - 33, 15, 33, 33}));
    EXPECT_EQ(buyer.createTimeLabel()->frame().origin, (ui::Point{67, 14}));
    // The text runs from 67 to 116 short of the right edge, which leaves 192.
    EXPECT_DOUBLE_EQ(buyer.createTimeLabel()->frame().width(), 375 - 116 - 67);
    EXPECT_DOUBLE_EQ(buyer.storeLabel()->frame().y(), buyer.createTimeLabel()->frame().maxY() + 2);
    EXPECT_GT(buyer.storeLabel()->frame().height(), 0);
    EXPECT_EQ(buyer.storeLabel()->text(), "星巴克");
    // A buyer's four steps share the width equally, 93.75 each, so the third begins at 187.5. The
    // seller's three below get 125 each.
    EXPECT_EQ(buyer.proceedView()->frame(), (ui::Rect{375.0 / 2, 60, 375.0 / 4, 35}));

    // No order record: empty texts, no place, every button hidden, no step marked.
    MessageOrderProgressView seller({0, 0, 375, 95}, MessageOrderProgressView::kSellerType);
    seller.configWithViewModel(orderState("1", nullptr));
    // These two views do not exist on a seller's panel, so code shared by both sides has to check
    // for null before it uses them.
    EXPECT_EQ(seller.haveComplainedLabel(), nullptr);
    EXPECT_EQ(seller.watingForConfirmView(), nullptr);
    EXPECT_EQ(seller.createTimeLabel()->text(), "");
    // Without a place the label collapses to no height instead of keeping an empty line.
    EXPECT_EQ(seller.storeLabel()->frame().height(), 0);
    for (const auto& button : {seller.callButton(), seller.rateButton(), seller.completeButton(), seller.complainButton()})
        EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(stepLooks(seller), "FFF");
    EXPECT_EQ(seller.startView()->frame(), (ui::Rect{0, 60, 125, 35}));
    seller.configWithViewModel(orderState("1", {{"order_id", "o-1"}, {"is_seller", "1"}, {"category_name", "王者荣耀"}}));
    EXPECT_DOUBLE_EQ(seller.createTimeLabel()->frame().midY(), 30) << "the seller's time line is centred on the icon";
    EXPECT_DOUBLE_EQ(seller.createTimeLabel()->frame().width(), 375 - 80 - 67);

    // The record still says that completing and complaining are on offer. The two updates made on
    // the view model below have to override that, so the buttons must follow the model's current
    // state and not the flags it was built from.
    auto appealed = orderState("1", {{"order_id", "o-1"}, {"step", "4"}, {"is_show_complete", "1"}, {"is_show_shensu", "1"}});
    MessageOrderProgressView panel({0, 0, 375, 95}, MessageOrderProgressView::kBuyerType);
    appealed.updateIsShenSu(true);
    appealed.changeStep("5");
    // Both updates come before the configuring because the panel takes its state from the model in
    // this call.
    panel.configWithViewModel(appealed);
    EXPECT_FALSE(panel.haveComplainedLabel()->isHidden());
    EXPECT_FALSE(panel.rateButton()->isHidden());
    EXPECT_TRUE(panel.completeButton()->isHidden());
    EXPECT_TRUE(panel.complainButton()->isHidden());
}

TEST_F(MessageOrderHeaderViewsTest, TapsRunTheirBlocksAndNothingWithoutOne)
{
    MessageOrderProgressView panel({0, 0, 375, 95}, MessageOrderProgressView::kBuyerType);
    // With no blocks set, each of these must do nothing; calling an empty std::function would
    // throw. The actions are sent straight to the buttons, so even a hidden one such as the
    // complete button is tried.
    for (const auto& button : {panel.completeButton(), panel.complainButton(), panel.rateButton(), panel.callButton()})
        button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    panel.gestureRecognizers().front()->recognize();
    std::string heard;
    panel.completeBlock = [&] { heard += "complete "; };
    panel.complainBlock = [&] { heard += "appeal "; };
    panel.rateBlock = [&] { heard += "rate "; };
    panel.callBlock = [&] { heard += "call "; };
    panel.jumpBlock = [&] { heard += "open "; };
    // Each block adds its own word, so the final text shows that every control reached its own
    // block exactly once and that the unanswered taps before were not kept for later.
    for (const auto& button : {panel.completeButton(), panel.complainButton(), panel.rateButton(), panel.callButton()})
        button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    panel.gestureRecognizers().front()->recognize();
    EXPECT_EQ(heard, "complete appeal rate call open ");

    auto bar = std::make_shared<InviteGodInMessageView>(ui::Rect{0, 0, 375, 60});
    // The same rule for the bar: the tap before the block is set is lost, so the count ends at 1
    // and not 2.
    bar->inviteButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    int orders = 0;
    bar->setInviteGodBolck([&] { ++orders; });
    bar->inviteButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(orders, 1);
}

TEST_F(MessageOrderHeaderViewsTest, TheBarOffersThePartnersCategoryByTheOrderKind)
{
    const nlohmann::json offer{{"cat_name", "王者荣耀"}, {"property_value", "王者"}, {"price", "25"}, {"unit", "局"}};
    auto shownBar = std::make_shared<InviteGodInMessageView>(ui::Rect{0, 0, 375, 60});
    auto& bar = *shownBar;
    EXPECT_EQ(bar.inviteButton()->currentTitle(), "立即下单");
    // Only "0" gives the first-order title. "9" stands beside "2" to show that other kinds fall to
    // the order-again title without being listed one by one.
    for (const auto& [kind, title] : {std::pair{"0", "立即下单"}, std::pair{"2", "再次下单"}, std::pair{"9", "再次下单"}}) {
        bar.configWithViewModel(orderState(kind, nullptr, offer));
        EXPECT_EQ(bar.inviteButton()->currentTitle(), title) << kind;
    }
    // The frames below depend on the widths of the texts just set, so the layout has to run before
    // they are read.
    bar.layoutIfNeeded();
    EXPECT_EQ(bar.categoryNameLabel()->text(), "王者荣耀");
    // The two spaces on either side are part of the text and give the level its room inside the
    // frame.
    EXPECT_EQ(bar.categoryLevelLabel()->text(), "  王者  ");
    EXPECT_EQ(bar.priceLabel()->text(), "25");
    EXPECT_EQ(bar.unitLabel()->text(), "元/局");
    // The button and the icon are centred in the height of 60: (60 - 25) / 2 = 17.5 and (60 - 35)
    // / 2 = 12.5. The name ends at 28 and the price starts at 32, 2 above and 2 below the middle.
    EXPECT_EQ(bar.inviteButton()->frame(), (ui::Rect{375 - 18 - 75, 17.5, 75, 25}));
    EXPECT_EQ(bar.categoryIconImageView()->frame(), (ui::Rect{14, 12.5, 35, 35}));
    EXPECT_DOUBLE_EQ(bar.categoryNameLabel()->frame().maxY(), 28);
    EXPECT_DOUBLE_EQ(bar.categoryNameLabel()->frame().x(), 61);
    EXPECT_DOUBLE_EQ(bar.priceLabel()->frame().y(), 32);
    EXPECT_DOUBLE_EQ(bar.unitLabel()->frame().x(), bar.priceLabel()->frame().maxX());
    EXPECT_DOUBLE_EQ(bar.unitLabel()->frame().maxY(), bar.priceLabel()->frame().maxY() - 2);
    EXPECT_DOUBLE_EQ(bar.categoryLevelLabel()->frame().height(), 16);

    // The bar that just showed an offer is filled without one, so old texts have to be
    // overwritten. The fixed parts remain: four spaces for the level and the currency with its
    // slash for the unit.
    bar.configWithViewModel(orderState("0", nullptr));
    EXPECT_EQ(bar.categoryNameLabel()->text(), "");
    EXPECT_EQ(bar.categoryLevelLabel()->text(), "    ") << "a framed blank level";
    EXPECT_EQ(bar.unitLabel()->text(), "元/");
}

TEST_F(MessageOrderHeaderViewsTest, TheHeadersDraw)
{
    MessageOrderProgressView panel({0, 0, 375, 95}, MessageOrderProgressView::kBuyerType);
    panel.configWithViewModel(orderState("1", {{"order_id", "o-1"}, {"step", "4"}, {"category_name", "王者荣耀"}, {"hours", "2"},
                                               {"unit", "局"}, {"play_poi_name", "星巴克"}, {"is_show_complete", "1"},
                                               {"is_show_shensu", "1"}, {"is_show_mobile", "1"}}));
    // Only the success of rendering is checked here, not the pixels. The picture goes into the
    // test's data folder, where it can be looked at.
    EXPECT_TRUE(ui::render(panel, dataRoot() / "order-progress-panel.png"));
    auto shownBar = std::make_shared<InviteGodInMessageView>(ui::Rect{0, 0, 375, 60});
    auto& bar = *shownBar;
    bar.configWithViewModel(orderState("0", nullptr, {{"cat_name", "王者荣耀"}, {"property_value", "王者"}, {"price", "25"}, {"unit", "局"}}));
    EXPECT_TRUE(ui::render(bar, dataRoot() / "order-ta-bar.png"));
}

} // namespace
} // namespace kvr::test
