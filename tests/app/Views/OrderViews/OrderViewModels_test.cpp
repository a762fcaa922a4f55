// The two order view models (buyer and god), the fee cell and the party cell.
#include "Views/OrderViews/FeeForOrderDetailTableViewCell.h"
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/OrderViews/PlayDetailsTableViewCell.h"
#include "Views/OrderViews/PlayOrderViewModel.h"
#include "Views/OrderViews/PlayPoiAddressTableViewCell.h"

#include "KvrNestUtility.h"
#include "Models/KvrModelMapper.h"
#include "app/AppTest.h"

#include "foundation/KeyedArchiver.h"
#include "ui/AlertView.h"
#include "ui/Driver.h"
#include "ui/MessageView.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Turns flat JSON orders into the buyer's and the god's view models and checks what they derive:
// amounts, units, party data and row heights. The later tests feed such models to the fee, place
// and party cells and read the labels, frames, alerts and dialled links that result. The second
// constructor argument decides whether party data comes from the nested model or from the order's
// own flat fields. Absent and empty fields are kept apart in several places, so dropping a key
// from a test order can change its meaning.
std::shared_ptr<PlayOrder> order(const nlohmann::json& fields) { return KvrModelMapper::modelFromJson<PlayOrder>(fields); }

// Measures text with the helper under test's own dependency, so expected heights follow the font
// in use. The size comes before the width here but after it in sizeForString; both are numbers, so
// a swap would compile.
double h(const std::string& text, double size, double width)
{
    return KvrNestUtility::sizeForString(text, width, size).height;
}

// Adds nothing to the base fixture; it gives the view model, fee cell and place cell tests a
// common name.
class OrderViewModelTest : public AppTest {};

// The amount is price times hours less the reduction, with a floor of 0.01.
TEST_F(OrderViewModelTest, TheBuyersAmountIsExactAndNeverBelowOneCent)
{
    struct Case {
        nlohmann::json price, hours, reduce;
        const char* text;
    };
    // 30 x 2 - 60 is 0 and 30 x 2 - 70 is -10, and both end at 0.01. 33.33 x 1.5 is 49.995, whose
    // half cent must go up to 50.00; binary rounding could miss that. "abc" counts as 0 and
    // "12abc" as 12, giving 24 - 0.001 = 23.999, shown as 24.00. An empty or null reduction takes
    // nothing off.
    for (const Case& c : std::vector<Case>{{"30", "2", "", "60.00元"},
                                           {"30", "2", "60", "0.01元"},
                                           {"30", "2", "70", "0.01元"},
                                           {"33.33", "1.5", "0", "50.00元"},
                                           {"abc", "2", nullptr, "0.01元"},
                                           {"12abc", "2", "0.001", "24.00元"},
                                           {"0.002", "1", "", "0.01元"}}) {
        const PlayOrderViewModel model(order({{"price", c.price}, {"hours", c.hours}, {"reduce_money", c.reduce}}), true, true);
        EXPECT_EQ(model.totalPriceText, c.text) << c.price << " " << c.hours << " " << c.reduce;
    }
}

TEST_F(OrderViewModelTest, TheGodsIncomeIsExactAndNeverBelowOneCent)
{
    // rate_money is an amount to subtract, not a percentage: 100 - 20 is 80.00, while 100 - 120
    // falls below zero and is raised to 0.01. Unlike the buyer's text, this one carries no
    // currency unit; the fee cell adds it.
    for (const auto& [total, rate, text] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"100", "20", "80.00"}, {"100", "100", "0.01"}, {"100", "120", "0.01"}, {"abc", "", "0.01"}}) {
        const GodPlayOrderViewModel model(order({{"total_fee", total}, {"rate_money", rate}}), true);
        EXPECT_EQ(model.totalPriceText, text) << total << " " << rate;
    }
}

TEST_F(OrderViewModelTest, EachSidePrefersItsOwnUnit)
{
    // With both units present the buyer's side takes unit and the god's takes cat_unit, and the
    // same choice reaches the time text.
    const auto both = order({{"unit", "局"}, {"cat_unit", "小时"}, {"hours", "2"}, {"begin_time", "2017-07-15 14:00:00"}});
    EXPECT_EQ(PlayOrderViewModel(both, true, true).unit, "局");
    EXPECT_EQ(PlayOrderViewModel(both, true, true).rateShowTime, "07月15日 14:00 2局");
    EXPECT_EQ(GodPlayOrderViewModel(both, true).unit, "小时");
    EXPECT_EQ(GodPlayOrderViewModel(both, true).rateShowTime, "07月15日 14:00 2小时");
    // An empty unit counts as missing, so the buyer's side falls back to cat_unit.
    const auto categoryOnly = order({{"unit", ""}, {"cat_unit", "小时"}, {"hours", "2"}});
    EXPECT_EQ(PlayOrderViewModel(categoryOnly, true, true).unit, "小时");
}

TEST_F(OrderViewModelTest, PartyGenderAndBirthdayComeFromTheNestedPartyFirst)
{
    // Only "1" gives the first colour; an empty gender shares the colour of "2". The buyer's side
    // finds the gender in the nested model, while the god's side has an empty nested one and must
    // fall back to the order's flat field.
    for (const auto& [gender, colour] : std::vector<std::pair<const char*, std::uint32_t>>{
             {"1", 0x009BDD}, {"2", 0xFF88A0}, {"", 0xFF88A0}}) {
        const PlayOrderViewModel buyerSide(order({{"god_model", {{"gender", gender}}}, {"gender", ""}}), true, true);
        EXPECT_EQ(buyerSide.genderColor, ui::Color::hex(colour)) << gender;
        const GodPlayOrderViewModel godSide(order({{"buyer_model", {{"gender", ""}}}, {"gender", gender}}), true);
        EXPECT_EQ(godSide.genderColor, ui::Color::hex(colour)) << gender;
    }
    // Every name and token differs between the nested and the flat place, so a value read from the
    // wrong one shows up. The nested birthday is empty, which sends both models to the flat one.
    const auto entry = order({{"nickname", "列表"}, {"god_token", "flat-god"}, {"user_token", "flat-buyer"},
                              {"birthday", "1990-08-01"},
                              {"god_model", {{"nickname", "大神"}, {"user_token", "nested-god"}, {"birthday", ""}}},
                              {"buyer_model", {{"nickname", "买家"}, {"user_token", "nested-buyer"}, {"mobile", "138"},
                                               {"customer_rate_count", "4"}}}});
    // The same order is read twice: as a detail, with true, it prefers the nested party; as a list
    // row, with false, it uses the flat fields.
    const PlayOrderViewModel detail(entry, true, true);
    const PlayOrderViewModel row(entry, false, true);
    EXPECT_EQ(detail.godName, "大神");
    EXPECT_EQ(detail.godToken, "nested-god");
    EXPECT_EQ(row.godName, "列表");
    EXPECT_EQ(row.godToken, "flat-god");
    EXPECT_EQ(detail.constellation, row.constellation);
    // The text continues after a space, so only the part before it is compared with the sign for 1
    // August.
    EXPECT_EQ(detail.constellation.substr(0, detail.constellation.find(' ')), "狮子座");
    const GodPlayOrderViewModel godDetail(entry, true);
    const GodPlayOrderViewModel godRow(entry, false);
    EXPECT_EQ(godDetail.userToken, "nested-buyer");
    EXPECT_EQ(godRow.userToken, "flat-buyer");
    EXPECT_EQ(godRow.userName, "列表");
    EXPECT_EQ(godRow.mobile, "138"); // always from the buyer's model
    EXPECT_EQ(godRow.customer_rate_count, "4");
}

TEST_F(OrderViewModelTest, TheRatingRowHeightFollowsStatusRatingAndText)
{
    const double width = ui::Screen::main().bounds().width();
    const double title = h("评价", 15, width);
    struct Case {
        nlohmann::json fields;
        double height;
    };
    // Without a text, empty and absent differ: "" gives the title plus 41 (32 + 9), while an
    // absent rate_content still gets the gap of 5 before a text of no height, making 46. "3abc"
    // and "1.0" are read as the numbers 3 and 1. Any other status or flag here gives 0, so the row
    // takes no space.
    const std::vector<Case> cases{
        {{{"status", "3"}, {"is_rate", "1"}, {"rate_content", ""}}, title + 41},
        {{{"status", "3"}, {"is_rate", "1"}}, title + 32 + 5 + 9},
        {{{"status", "3"}, {"is_rate", "1"}, {"rate_content", "很准时"}}, title + 32 + 5 + h("很准时", 14, width - 30) + 9},
        {{{"status", "3abc"}, {"is_rate", "1.0"}, {"rate_content", ""}}, title + 41},
        {{{"status", "3"}, {"is_rate", "0"}, {"rate_content", ""}}, 0},
        {{{"status", "2"}, {"is_rate", "1"}, {"rate_content", ""}}, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PlayOrderViewModel(order(c.fields), true, true).rateCellHeight, c.height) << c.fields.dump();
}

TEST_F(OrderViewModelTest, TheGodSideTextsAndHeights)
{
    // The comment rate is formatted to one decimal, so "98" reads 98.0, and an order without one
    // reads 0.0 rather than empty.
    const GodPlayOrderViewModel model(order({{"god_is_rate", "1"}, {"user_comment_rate", "98"}, {"price", "50"},
                                             {"hours", "2"}, {"total_fee", "100"}, {"rate_money", "20"}}),
                                      false);
    EXPECT_TRUE(model.godIsRate());
    EXPECT_EQ(model.user_comment_rate, "98.0");
    EXPECT_EQ(model.playDetailsTableViewCellHeight, 170);
    const double width = ui::Screen::main().bounds().width();
    // The three measured texts are the price, the hours and the income after the deduction, 100 -
    // 20 = 80.00; 51.5 is the fixed rest of the cell.
    EXPECT_DOUBLE_EQ(model.feeForOrderCellHeight, h("50", 15, width) + h("2", 15, width) + h("80.00", 15, width) + 51.5);
    // Being rated takes the value "1"; "2" shows that not every non-zero number will do.
    for (const char* flag : {"0", "2", ""})
        EXPECT_FALSE(GodPlayOrderViewModel(order({{"god_is_rate", flag}}), false).godIsRate()) << flag;
    EXPECT_EQ(GodPlayOrderViewModel(order(nlohmann::json::object()), false).user_comment_rate, "0.0");
}

TEST_F(OrderViewModelTest, AnArchivedBuyerModelComesBackAsItWasWithAbsentAndEmptyApart)
{
    // vip_title and rate_content are given as empty and the place name is left out, so that the
    // archive has to carry both kinds of nothing. The nested god supplies a name and a colour to
    // follow through.
    auto model = std::make_shared<PlayOrderViewModel>(
        order({{"id", "7"}, {"vip_title", ""}, {"rate_content", ""}, {"status", "3"}, {"is_rate", "1"}, {"price", "30"},
               {"hours", "2"}, {"god_model", {{"gender", "1"}, {"nickname", "大神"}}}}),
        true, true);
    const auto file = dataRoot() / ".model";
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(model, file));
    const auto restored = ns::KeyedArchiver::unarchiveObjectWithFile<std::shared_ptr<PlayOrderViewModel>>(file);
    // Two things can fail: reading the file gives no value, or the value is a null pointer. Both
    // are ruled out before the double dereference below.
    ASSERT_TRUE(restored && *restored);
    const auto& back = **restored;
    EXPECT_EQ(back.vip_title, std::optional<std::string>(""));
    EXPECT_EQ(back.rate_content, std::optional<std::string>(""));
    EXPECT_FALSE(back.playPoiName.has_value());
    EXPECT_EQ(back.godName, "大神");
    EXPECT_EQ(back.genderColor, ui::Color::hex(0x009BDD));
    EXPECT_EQ(back.totalPriceText, "60.00元");
    // The height depends on rate_content being empty and not absent, so losing that difference in
    // the archive would also show here.
    EXPECT_DOUBLE_EQ(back.rateCellHeight, model->rateCellHeight);
    EXPECT_TRUE(back.isRequest);
    // The source order travels with the model, not just the values derived from it.
    ASSERT_TRUE(back.playOrder);
    EXPECT_EQ(back.playOrder->id, "7");
}

// ---- Cells ----

TEST_F(OrderViewModelTest, TheFeeCellShowsTheTotalOnlyForTheGodAndGrabFillings)
{
    const auto source = order({{"price", "30"}, {"hours", "2"}, {"total_fee", "60"}, {"rate_money", "6"}});
    const auto godCell = std::make_shared<FeeForOrderDetailTableViewCell>();
    auto& god = *godCell;
    // The total is 60 less 6, so 54.00, and not price times hours, which would be 60.
    god.configWithGodPlayOrderViewModel(GodPlayOrderViewModel(source, true));
    EXPECT_EQ(god.priceLabel->text(), "30元");
    EXPECT_EQ(god.orderCountLabel->text(), "x2");
    ASSERT_TRUE(god.totalPriceLabel->attributedText());
    const auto total = *god.totalPriceLabel->attributedText();
    EXPECT_EQ(total.string(), "合计: 54.00元");
    // The total is made of runs with their own style: the caption comes first and the coloured
    // amount last.
    EXPECT_EQ(total.runs.front().font, ui::Font::systemFont(14));
    EXPECT_EQ(total.runs.back().text, "54.00元");
    EXPECT_EQ(total.runs.back().color, ui::Color::rgb(0, 185, 239));
    EXPECT_FALSE(god.totalPriceLabel->isHidden());

    CompeteOrder grab;
    // This price already includes its unit and must come out unchanged, whereas total_fee is a
    // bare number and gets the unit added.
    grab.price = "40元";
    grab.hours = "3";
    grab.total_fee = "120";
    const auto reusedCell = std::make_shared<FeeForOrderDetailTableViewCell>();
    auto& reused = *reusedCell;
    // The buyer's filling has to come first: it hides the separator and the total, and the filling
    // after it is checked for writing the total's text without showing the label again.
    reused.configWithPlayOrderViewModel(PlayOrderViewModel(source, true, true));
    EXPECT_EQ(reused.feeStaticLabel->text(), "费用");
    EXPECT_TRUE(reused.separateLineView->isHidden());
    EXPECT_TRUE(reused.totalPriceLabel->isHidden());
    reused.configWithCompeteOrder(grab);
    EXPECT_EQ(reused.priceLabel->text(), "40元");
    EXPECT_EQ(reused.totalPriceLabel->attributedText()->string(), "合计: 120元");
    EXPECT_TRUE(reused.totalPriceLabel->isHidden()); // a buyer's filling keeps them hidden
}

TEST_F(OrderViewModelTest, ThePlaceCellNarrowsForVipOrdersAndCentresANameWithoutAddress)
{
    const auto cell = std::make_shared<PlayPoiAddressTableViewCell>();
    cell->setFrame({0, 0, 375, 80});
    // This order differs from the next in two ways: it has a vip_title, which puts the name's
    // right edge 13 from the content's edge instead of 40, and no address, which centres the name
    // vertically instead of placing it at 9.
    cell->configWithPlayModel(PlayOrderViewModel(order({{"play_poi_name", "网咖"}, {"vip_title", "VIP"}}), true, true));
    cell->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(cell->playName()->frame().maxX(), cell->contentView()->bounds().width() - 13);
    EXPECT_NEAR(cell->playName()->frame().midY(), cell->contentView()->bounds().height() / 2, 0.5);
    cell->configWithPlayModel(PlayOrderViewModel(order({{"play_poi_name", "网咖"}, {"play_poi_address", "南京路"}}), true, true));
    cell->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(cell->playName()->frame().maxX(), cell->contentView()->bounds().width() - 40);
    EXPECT_DOUBLE_EQ(cell->playName()->frame().minY(), 9);
    EXPECT_EQ(cell->playAddress()->text(), "南京路");
}

// Shares one way to build the cell from a buyer's order; the god's side is configured by hand in
// its own test because it needs taps and a window.
class PartyCellTest : public AppTest {
protected:
    // Returns a cell that is already laid out at 375 by 170, so callers can read frames straight
    // away. It is in no window, so callers invoke actions directly.
    std::shared_ptr<PlayDetailsTableViewCell> buyerCell(const nlohmann::json& fields)
    {
        auto cell = std::make_shared<PlayDetailsTableViewCell>();
        cell->setFrame({0, 0, 375, 170});
        cell->configWithModel(PlayOrderViewModel(order(fields), true, true));
        cell->layoutIfNeeded();
        return cell;
    }
};

TEST_F(PartyCellTest, TheContactBarAndTheCallFollowThePhoneNumber)
{
    struct Case {
        const char* mobile;
        bool callButton;
        const char* alertText; // nullptr: no call offered
        const char* url;
    };
    // The button follows whether there is any number at all, but the call also needs a usable one:
    // "138;1" shows the button and offers nothing. Eleven digits are grouped 3-4-4 for reading,
    // and other numbers are shown as given. The link drops dashes and keeps a leading plus.
    const std::vector<Case> cases{
        {"", false, nullptr, nullptr},
        {"13812345678", true, "138-1234-5678", "tel://13812345678"},
        {"010-1234", true, "010-1234", "tel://0101234"},
        {"12345", true, "12345", "tel://12345"},
        {"+8613812345678", true, "+8613812345678", "tel://+8613812345678"},
        {"138;1", true, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        std::vector<OutsideLink> dialled;
        // Catches the link instead of opening it. The opener refers to this pass's list, so each
        // pass installs a new one before it makes a cell.
        KvrOutsideLink::setOpener([&](const OutsideLink& link) { dialled.push_back(link); });
        const auto cell = buyerCell({{"mobile", c.mobile}});
        EXPECT_EQ(!cell->phoneButton->isHidden(), c.callButton) << c.mobile;
        EXPECT_EQ(!cell->phoneSeparatorLineView->isHidden(), c.callButton) << c.mobile;
        // The message button shares the width of 375 equally with the call button and takes all of
        // it when that is hidden.
        EXPECT_DOUBLE_EQ(cell->messageButton->frame().width(), c.callButton ? 187.5 : 375) << c.mobile;
        // Called directly, so the action itself is tested even where its button is hidden.
        cell->callToGodAction();
        const auto alerts = ui::visibleMessages();
        if (!c.alertText) {
            EXPECT_TRUE(alerts.empty()) << c.mobile;
            continue;
        }
        // Exactly one alert also means that the alert of the previous pass has gone after its
        // button was pressed.
        ASSERT_EQ(alerts.size(), 1u) << c.mobile;
        const auto alert = std::dynamic_pointer_cast<ui::AlertView>(alerts.front());
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "");
        EXPECT_EQ(alert->message(), c.alertText);
        EXPECT_TRUE(ui::Driver().pressAlertButton("呼叫"));
        // Pending work has to run before the dialled link is checked.
        runUntilIdle();
        ASSERT_EQ(dialled.size(), 1u) << c.mobile;
        EXPECT_EQ(dialled.front().url, c.url);
    }
}

TEST_F(PartyCellTest, TheBuyerSeesTheGodsScoreRemarkNameAndVipColour)
{
    const auto plain = buyerCell({{"god_model", {{"comment_rate", "4"}, {"nickname", "大神"}, {"user_token", "g"}}}});
    EXPECT_DOUBLE_EQ(plain->connectView->frame().minY(), 130); // the contact bar under the 130-pt information area
    EXPECT_DOUBLE_EQ(plain->connectView->frame().maxY(), 170);
    // The score gets one decimal, so 4 reads 4.0.
    EXPECT_EQ(plain->starButton->titleLabel()->text(), "4.0");
    EXPECT_EQ(plain->nameLabel->text(), "大神");
    EXPECT_EQ(plain->nameLabel->textColor(), ui::Color::blackColor());
    EXPECT_TRUE(plain->rateView->isHidden());
    EXPECT_FALSE(plain->accessoryImageView->isHidden());
    // An empty vip_title is enough for the red name: being present counts, not its content. The
    // first order had no such field and stays black.
    const auto vip = buyerCell({{"vip_title", ""}});
    EXPECT_EQ(vip->nameLabel->textColor(), ui::Color::redColor());
}

TEST_F(PartyCellTest, TheGodSeesTheBuyersRatingCountWhileConfirming)
{
    int rateTaps = 0;
    int headerTaps = 0;
    // One cell goes through three configurations in order, each starting from what the one before
    // left. The tap blocks are set once and must survive them all.
    auto cell = std::make_shared<PlayDetailsTableViewCell>();
    cell->setRateViewTapActionBlock([&] { ++rateTaps; });
    cell->setHeaderImgTapActionBlock([&] { ++headerTaps; });
    cell->setFrame({0, 0, 375, 170});
    // The taps below go through the driver and not through direct calls, so the cell is put into a
    // visible window first.
    auto window = std::make_shared<ui::Window>();
    window->addSubview(cell);
    window->makeKeyAndVisible();

    cell->configWithGodPlayOrderViewModel(GodPlayOrderViewModel(order({{"buyer_model", {{"customer_rate_count", "0"}}}}), true), true);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->rateLable->text(), "0条评价");
    EXPECT_FALSE(cell->rateView->isHidden());
    EXPECT_TRUE(cell->accessoryImageView->isHidden());
    // With a count of 0 the rating view is shown but doesn't take the tap; the tap reaches the
    // header's block instead.
    ui::Driver().tap(*cell->rateView);
    EXPECT_EQ(rateTaps, 0);
    EXPECT_EQ(headerTaps, 1);

    cell->configWithGodPlayOrderViewModel(GodPlayOrderViewModel(order({{"buyer_model", {{"customer_rate_count", "3"}}}}), true), true);
    cell->layoutIfNeeded();
    // With a count of 3 the same tap now runs the rating block, so the cell must update this on
    // every configuration and not only on its first.
    ui::Driver().tap(*cell->rateView);
    EXPECT_EQ(rateTaps, 1);
    EXPECT_DOUBLE_EQ(cell->accessoryImageView->frame().midY(), cell->starButton->frame().midY());

    // Same buyer, but the last argument now says he is not being confirmed: the rating view goes
    // although he has ratings, and the accessory image is shown.
    cell->configWithGodPlayOrderViewModel(GodPlayOrderViewModel(order({{"buyer_model", {{"customer_rate_count", "3"}}}}), true), false);
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->rateView->isHidden());
    EXPECT_FALSE(cell->accessoryImageView->isHidden());
    EXPECT_DOUBLE_EQ(cell->accessoryImageView->frame().midY(), cell->starButton->frame().midY()); // it stays moved
}

} // namespace
} // namespace kvr::test
