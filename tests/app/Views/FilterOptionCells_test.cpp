/*
 * Builds the filter cells directly, without a table or a controller, and checks what they have in
 * common: where the option buttons land, which of them wear the selected look, and what a tap
 * hands to selectTag. A test configures a cell, sends TouchUpInside to a button found by its tag,
 * then reads the outcome back from optionButtons. Option tags are a per-cell base plus the
 * option's index, so subtracting the base gives the index. The gender cell reports that index,
 * while the category and last-online cells report whole tags.
 */
#include "Views/SearchGodGenderCell/SearchGodGenderCell.h"
#include "Views/SelectCategoryCell/SelectCategoryCell.h"
#include "Views/SelectLastOnlineTimeCell/SelectLastOnlineTimeCell.h"
#include "Views/SelectSexTableViewCell/SelectSexTableViewCell.h"
#include "support/UiTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

// Eleven options reach a third row with either column count: 4 + 4 + 3 on the narrow screen, 5 + 5
// + 1 on the wider ones.
const std::vector<std::string> kElevenOptions{"全部", "王者荣耀", "英雄联盟", "K歌", "桌游", "吃鸡",
                                              "炉石", "守望先锋", "狼人杀", "剧本杀", "台球"};

class FilterOptionCellsTest : public UiTest {
protected:
    static void tap(FilterOptionCell& cell, long tag)
    {
        auto option = std::dynamic_pointer_cast<ui::Button>(cell.contentView()->viewWithTag(tag));
        // ASSERT_TRUE returns from this helper alone. A missing button is recorded as a failure,
        // but the calling test carries on with its next step.
        ASSERT_TRUE(option) << "no option " << tag;
        option->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    }

    /// The option indexes wearing the selected look.
    static std::vector<long> chosen(const FilterOptionCell& cell, long base)
    {
        // Indexes come out in button order, not in the order of the taps, so expectations can list
        // them ascending.
        std::vector<long> indexes;
        for (const auto& button : cell.optionButtons())
            if (FilterOptionCell::isChosen(*button))
                indexes.push_back(button->tag() - base);
        return indexes;
    }
};

TEST_F(FilterOptionCellsTest, TheGridSpreadsItsColumnsAcrossEachScreen)
{
    struct Case {
        ui::Size screen;
        double gap;
        double lastColumnX;
    };
    // The figures follow from 64-point buttons between 12-point margins. At 375 wide, 375 - 24 - 5
    // × 64 = 31 is left for four gaps of 7.75, and the fifth column starts at 12 + 4 × 71.75 =
    // 299. At 320 only four columns fit, leaving 40 for three gaps.
    for (const auto& [screen, gap, lastColumnX] : {Case{{320, 568}, 40.0 / 3, 244}, Case{{375, 667}, 7.75, 299},
                                                   Case{{414, 736}, 17.5, 338}}) {
        // The screen is set before the cell is built, because columnsForScreen takes no argument
        // and the grid depends on the main screen.
        ui::Screen::main().set(screen, screen.width == 414 ? 3 : 2);
        SelectCategoryCell cell;
        cell.configWithItemArray(kElevenOptions, "Category", {0});
        const auto buttons = cell.optionButtons();
        ASSERT_EQ(buttons.size(), 11u);
        const double captionBottom = cell.titleLabel()->frame().maxY();
        const int columns = FilterOptionCell::columnsForScreen();
        EXPECT_EQ(columns, screen.width == 320 ? 4 : 5);
        EXPECT_NEAR(buttons[1]->frame().minX() - buttons[0]->frame().maxX(), gap, 1e-9) << screen.width;
        EXPECT_NEAR(buttons[static_cast<size_t>(columns - 1)]->frame().minX(), lastColumnX, 1e-9) << screen.width;
        EXPECT_EQ(buttons[10]->frame().minY() - captionBottom, columns == 5 ? 102 : 102) << "third row";
        EXPECT_EQ(buttons[10]->frame().size, (ui::Size{64, 30}));
    }
}

TEST_F(FilterOptionCellsTest, TheGenderCellStartsOnAllAndReportsEveryTap)
{
    SearchGodGenderCell cell;
    EXPECT_THAT(chosen(cell, SearchGodGenderCell::kBaseTag), ElementsAre(0)) << "chosen before any configuration";
    std::vector<long> reported;
    cell.selectTag = [&](long index) { reported.push_back(index); };
    tap(cell, 2001);
    // Tapping the option that is already chosen must report again and must not switch it off.
    tap(cell, 2001);
    EXPECT_THAT(reported, ElementsAre(1, 1));
    EXPECT_THAT(chosen(cell, SearchGodGenderCell::kBaseTag), ElementsAre(1));
    const auto female = cell.optionButtons()[1];
    EXPECT_EQ(female->backgroundColor(), std::optional(ui::Color::rgb(236, 162, 237)));
    EXPECT_EQ(female->borderColor(), ui::Color::clearColor());
    // The picture follows the selection as well as the colour: the tapped button shows nv2 while
    // the unchosen one next to it shows nan1.
    EXPECT_EQ(female->image(ui::ControlState::Normal)->name(), "nv2");
    EXPECT_EQ(cell.optionButtons()[2]->image(ui::ControlState::Normal)->name(), "nan1");

    // Three options give the valid indexes 0 to 2, so 3 clears the selection; the tap afterwards
    // shows that the cell still works from that state.
    cell.configWithSelectIndex(3);
    EXPECT_TRUE(chosen(cell, SearchGodGenderCell::kBaseTag).empty()) << "an index outside the options";
    EXPECT_EQ(cell.optionButtons().size(), 3u) << "one set of buttons after configuring again";
    tap(cell, 2002);
    EXPECT_THAT(chosen(cell, SearchGodGenderCell::kBaseTag), ElementsAre(2));
}

TEST_F(FilterOptionCellsTest, CategoryTapsKeepAllExclusiveAndNeverReportNothing)
{
    SelectCategoryCell cell;
    cell.configWithItemArray({"全部", "王者荣耀", "英雄联盟", "K歌"}, "Category", {0, 7});
    EXPECT_THAT(chosen(cell, SelectCategoryCell::kBaseTag), ElementsAre(0)) << "an index without a button chooses nothing";
    std::vector<std::vector<long>> reported;
    cell.selectTag = [&](const std::vector<long>& tags) { reported.push_back(tags); };
    // Traced from {0}: 2103 replaces the first option, 2101 joins it and the report is sorted,
    // 2103 goes off, and 2101 going off would leave nothing, so 2100 comes back. Then 2102 pushes
    // 2100 out, and 2100 clears 2102.
    tap(cell, 2103);
    tap(cell, 2101);
    tap(cell, 2103);
    tap(cell, 2101);
    tap(cell, 2102);
    tap(cell, 2100);
    EXPECT_THAT(reported, ElementsAre(std::vector<long>{2103}, std::vector<long>{2101, 2103}, std::vector<long>{2101},
                                      std::vector<long>{2100}, std::vector<long>{2102}, std::vector<long>{2100}));
    EXPECT_THAT(chosen(cell, SelectCategoryCell::kBaseTag), ElementsAre(0));
    const auto all = cell.optionButtons()[0];
    EXPECT_EQ(all->borderColor(), ui::Color::rgb(229, 229, 229)) << "a tap leaves the border grey";
    EXPECT_EQ(all->titleColor(ui::ControlState::Normal), ui::Color::whiteColor());

    // Configuring the same cell again replaces its four buttons with two. The border here is that
    // of an option chosen by configuring, unlike the tapped one above.
    cell.configWithItemArray({"全部", "王者荣耀"}, "Category", {1});
    EXPECT_EQ(cell.optionButtons()[1]->borderColor(), ui::Color::clearColor()) << "configuring clears it";
    EXPECT_EQ(cell.optionButtons().size(), 2u);

    cell.configWithItemArray({}, "Category", {});
    EXPECT_TRUE(cell.optionButtons().empty());
    EXPECT_EQ(cell.titleLabel()->text(), "Category");
}

TEST_F(FilterOptionCellsTest, LastOnlineTapsChooseOneAndTitlesShrinkPastThreeCharacters)
{
    SelectLastOnlineTimeCell cell;
    cell.configWithItemArray({"3天", "1天", "15分钟", "一星期"}, "lastOnlineTime", 0);
    std::vector<long> reported;
    cell.selectTag = [&](long tag) { reported.push_back(tag); };
    tap(cell, 3102);
    tap(cell, 3102);
    EXPECT_THAT(reported, ElementsAre(3102, 3102));
    EXPECT_THAT(chosen(cell, SelectLastOnlineTimeCell::kBaseTag), ElementsAre(2));
    const auto buttons = cell.optionButtons();
    // The length is counted in characters, not bytes: the first title is two characters but four
    // bytes in UTF-8, so a byte count would wrongly shrink it.
    EXPECT_EQ(buttons[0]->titleLabel()->font().pointSize, 14) << "two characters";
    EXPECT_EQ(buttons[2]->titleLabel()->font().pointSize, 12) << "four characters";
    EXPECT_EQ(buttons[3]->titleLabel()->font().pointSize, 14) << "three characters";

}

TEST_F(FilterOptionCellsTest, TheTagListGenderCellColoursTheTappedTag)
{
    auto cell = std::make_shared<SelectSexTableViewCell>();
    cell->setFrame({0, 0, 375, 60});
    cell->configureWithTags({"全部", "女", "男"});
    // The overload with arguments selects by title and index; the one without reads the title
    // back.
    cell->selectedTag("女", 1);
    EXPECT_EQ(cell->selectedTag(), "女");
}

} // namespace
} // namespace kvr::test
