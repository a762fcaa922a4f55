/*
 * Checks three kinds of order form rows and the time model whose text one of them shows. The tests
 * build each cell on its own, without the form, call its tap handlers and setters directly, and
 * compare what it shows with what it reports. Reports come through a callback and are collected in
 * a vector, so silent changes can be told from reported ones.
 */
#include "Models/SelectTimeDataModel.h"
#include "ViewControllers/OrderViewController/CreatOrderCell.h"
#include "ViewControllers/OrderViewController/OrderGenderCell.h"
#include "ViewControllers/OrderViewController/RidiroPriceCell.h"

#include "app/AppTest.h"

#include "ui/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

class OrderFormRowsTest : public AppTest {};

TEST_F(OrderFormRowsTest, GenderButtonsStartWhereTheScreenSizePutsThem)
{
    // The gap between buttons changes with the screen: 66 points at a width of 320, 68.5 at 375
    // and 88 at 414. The screen is therefore set before each cell is made.
    const struct {
        ui::Size screen;
        double scale;
        std::array<double, 3> x;
    } cases[] = {
        {{320, 568}, 2, {114, 180, 246}},
        {{375, 667}, 2, {164, 232.5, 301}},
        {{414, 736}, 3, {164, 252, 340}},
    };
    for (const auto& c : cases) {
        ui::Screen::main().set(c.screen, c.scale);
        const auto cell = std::make_shared<OrderGenderCell>(ui::TableViewCellStyle::Default, OrderGenderCell::kReuseIdentifier);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(cell->buttons()[i]->frame().origin.x, c.x[i]) << c.screen.width << " button " << i;
            EXPECT_EQ(cell->buttons()[i]->tag(), 2000 + static_cast<long>(i));
        }
    }
}

TEST_F(OrderFormRowsTest, GenderTapsReportEveryTimeAndTheSetterReportsNothing)
{
    const auto made = std::make_shared<OrderGenderCell>(ui::TableViewCellStyle::Default, OrderGenderCell::kReuseIdentifier);
    auto& cell = *made;
    std::vector<long> reported;
    cell.selectedTag = [&](long index) { reported.push_back(index); };
    // Sums a button up as the first four characters of its red component plus its image name, such
    // as "0.92 nv2", with "-" for no image, so colour and picture are compared together.
    const auto look = [&](std::size_t i) {
        const auto& button = *cell.buttons()[i];
        const auto image = button.image(ui::ControlState::Normal);
        return std::to_string(button.backgroundColor()->red).substr(0, 4) + " " + (image ? image->name().value_or("") : "-");
    };
    const auto initial = std::vector{look(0), look(1), look(2)};
    cell.genderBtnClick(*cell.buttons()[1]);
    EXPECT_EQ(look(1), "0.92 nv2");
    EXPECT_EQ(look(2), "1.00 nan1");
    // The second tap on the button already chosen is reported again, hence 1, 0, 0. The callback
    // gets the index, not the tag counted from 2000.
    cell.genderBtnClick(*cell.buttons()[0]);
    cell.genderBtnClick(*cell.buttons()[0]);
    EXPECT_THAT(reported, ElementsAre(1, 0, 0));
    EXPECT_EQ((std::vector{look(0), look(1), look(2)}), initial);

    cell.setSelectedGender(2);
    EXPECT_EQ(cell.chosenIndex(), 2);
    EXPECT_EQ(look(2), "0.58 nan_2");
    // 7 names no button, so the earlier choice of 2 stands, and neither setter call adds to the
    // three reports.
    cell.setSelectedGender(7);
    EXPECT_EQ(cell.chosenIndex(), 2);
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(OrderFormRowsTest, TheTimeValueStartsAsThePlaceholder)
{
    const SelectTimeDataModel unchosen;
    EXPECT_EQ(unchosen.beginTimeSting(), "选择时间");
    EXPECT_TRUE(unchosen.durationString().empty());
    EXPECT_TRUE(unchosen.unitString().empty());
    const SelectTimeDataModel chosen("2017-07-14 20:00:00", "2", "小时");
    EXPECT_EQ(chosen.durationString(), "2");

    const auto row = std::make_shared<CreatOrderCell>(ui::TableViewCellStyle::Default, "");
    row->setFrame({{0, 0}, {375, 44}});
    row->titleLabel()->setText("时间");
    row->subTitle()->setText(unchosen.beginTimeSting());
    row->layoutIfNeeded();
    EXPECT_EQ(row->titleLabel()->frame().origin.x, 14);
    EXPECT_DOUBLE_EQ(row->subTitle()->frame().maxX(), 340);
}

TEST_F(OrderFormRowsTest, PriceTagsKeepAllAloneAndNeverEmpty)
{
    std::vector<std::vector<std::string>> reported;
    const auto cell = std::make_shared<RidiroPriceCell>(ui::TableViewCellStyle::Default, RidiroPriceCell::kReuseIdentifier,
                                                        [&](const std::vector<std::string>& chosen) { reported.push_back(chosen); });
    std::vector<std::shared_ptr<Price>> prices;
    for (const auto& [hint, price] : std::vector<std::pair<const char*, const char*>>{{"全部", ""}, {"白银", "30"}, {"黄金", "50"}, {"王者", "99"}}) {
        prices.push_back(std::make_shared<Price>());
        prices.back()->price_hint = hint;
        prices.back()->price = price;
    }
    cell->updatePriceData(prices);
    EXPECT_THAT(cell->chosenTags(), ElementsAre(0));
    EXPECT_GT(cell->cellHeightByPrice(), 40) << "two rows of tags under the title";

    // The taps build on each other, starting from {0}: 1 pushes out 0, 2 joins it, and 1 drops out
    // when tapped again. 2 then stays although tapped, because the choice may not become empty,
    // and that tap is still reported. 0 clears the others, and 3 replaces 0.
    const std::pair<long, std::vector<std::string>> taps[] = {
        {1, {"1"}}, {2, {"1", "2"}}, {1, {"2"}}, {2, {"2"}}, {0, {"0"}}, {3, {"3"}},
    };
    for (const auto& [tag, chosen] : taps) {
        cell->selectedTag("", tag);
        EXPECT_EQ(reported.back(), chosen) << "tap " << tag;
    }
    cell->selectedTag("", 9);
    EXPECT_EQ(reported.size(), std::size(taps)) << "a tag off the list reports nothing";
}

} // namespace
} // namespace kvr::test
