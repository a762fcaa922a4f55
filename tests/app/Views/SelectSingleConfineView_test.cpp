/*
 * Checks a row-wrapped group of buttons in which a choice is limited to a starting index and the
 * indexes next to it. The fixture builds the view and collects what its callback reports, while
 * the look of the buttons shows which one is chosen. A permitted tap reports its index and moves
 * the highlight, and a refused one reports -1 and leaves the highlight alone. Layout depends on
 * the screen, so a test must set the screen before it builds the view.
 */
#include "Views/SelectSingleConfineView/SelectSingleConfineView.h"

#include "app/AppTest.h"

namespace kvr::test {
namespace {

class SelectSingleConfineTest : public AppTest {
protected:
    std::shared_ptr<SelectSingleConfineView> make(size_t count, uint64_t start)
    {
        std::vector<std::string> titles;
        for (size_t index = 0; index < count; ++index)
            titles.push_back("项" + std::to_string(index));
        auto view = std::make_shared<SelectSingleConfineView>(ui::Rect{0, 0, 375, 200});
        // The callback is in place before the titles are set, so a report made during
        // configuration would show up in the list. The list is shared by the views built in one
        // test.
        view->selectTag = [this](int64_t index) { reported.push_back(index); };
        view->configWithItemArray(titles, start);
        return view;
    }

    // The view has no query for the current choice here, as selectedIndex keeps the start, so the
    // fill colour stands for it.
    static bool looksChosen(const ui::Button& button) { return button.backgroundColor() == ui::Color::rgb(0, 185, 239); }

    static std::vector<bool> chosen(const SelectSingleConfineView& view)
    {
        std::vector<bool> looks;
        for (const auto& button : view.buttons())
            looks.push_back(looksChosen(*button));
        return looks;
    }

    std::vector<int64_t> reported;
};

TEST_F(SelectSingleConfineTest, TheChoiceStaysWithinTheStartAndItsNeighbours)
{
    const auto view = make(5, 2);
    EXPECT_EQ(chosen(*view), (std::vector<bool>{false, false, true, false, false}));
    // Both are one step from the start at 2. The distance is counted from the start and not from
    // the last choice: after 1 is chosen, 0 is next to it and is still refused.
    for (const long tag : {3, 1}) {
        view->buttons()[static_cast<size_t>(tag)]->tap();
        EXPECT_TRUE(looksChosen(*view->buttons()[static_cast<size_t>(tag)]));
    }
    const auto before = chosen(*view);
    for (const long tag : {0, 4})
        view->buttons()[static_cast<size_t>(tag)]->tap();
    EXPECT_EQ(reported, (std::vector<int64_t>{3, 1, -1, -1}));
    EXPECT_EQ(chosen(*view), before) << "a refused tap changes nothing";
    EXPECT_EQ(view->selectedIndex(), 2) << "the start never moves";
    EXPECT_EQ(view->buttons()[1]->titleColor(ui::ControlState::Normal), ui::Color::whiteColor());
    EXPECT_EQ(view->buttons()[2]->titleColor(ui::ControlState::Normal), ui::Color::white(0.29));
    EXPECT_EQ(view->buttons()[2]->borderColor(), ui::Color::white(0.898));
}

TEST_F(SelectSingleConfineTest, AStartOutsideTheTitlesConfinesNothing)
{
    const auto view = make(5, 7);
    // Index 7 is past the five titles, so there is no start, reported as -1, and even the two end
    // buttons may be tapped.
    EXPECT_EQ(view->selectedIndex(), -1);
    EXPECT_EQ(chosen(*view), std::vector<bool>(5, false));
    view->buttons()[0]->tap();
    view->buttons()[4]->tap();
    EXPECT_EQ(reported, (std::vector<int64_t>{0, 4}));
    EXPECT_TRUE(make(0, 0)->buttons().empty());
}

TEST_F(SelectSingleConfineTest, ButtonsFillRowsOfFourOrFiveByScreen)
{
    struct Case {
        ui::Size screen;
        double scale;
        std::vector<size_t> rows;
        double gap;
    };
    // Margins take 24 points and buttons 64 apiece. At 320 wide, four fit with gaps of 40 / 3,
    // while at 375 five fit with gaps of 31 / 4 = 7.75.
    for (const auto& [screen, scale, rows, gap] : {Case{{320, 568}, 2, {4, 4, 2}, (320.0 - 256 - 24) / 3},
                                                   Case{{375, 667}, 2, {5, 5}, (375.0 - 320 - 24) / 4},
                                                   Case{{414, 736}, 3, {5, 5}, (414.0 - 320 - 24) / 4}}) {
        SCOPED_TRACE(screen.width);
        ui::Screen::main().set(screen, scale);
        // The view's own frame stays 375 wide in each case, so the differing rows come from the
        // screen size.
        const auto view = make(10, 0);
        std::vector<size_t> perRow;
        for (const auto& button : view->buttons()) {
            // Rows start at y 14 and repeat every 44 points, so y 58 gives row 1.
            const auto row = static_cast<size_t>((button->frame().y() - 14) / 44);
            perRow.resize(std::max(perRow.size(), row + 1));
            ++perRow[row];
        }
        EXPECT_EQ(perRow, rows);
        EXPECT_EQ(view->buttons()[1]->frame(), (ui::Rect{12 + 64 + gap, 14, 64, 30}));
        EXPECT_EQ(view->buttons()[9]->tag(), 9);
    }
}

TEST_F(SelectSingleConfineTest, TitlesLongerThanThreeUnitsUseTheSmallerFont)
{
    auto view = std::make_shared<SelectSingleConfineView>();
    view->configWithItemArray({"打野", "新手指导", "abc", "abcd", "😀😀"}, 0);
    std::vector<double> sizes;
    for (const auto& button : view->buttons())
        sizes.push_back(button->titleLabel()->font().pointSize);
    // The units are neither bytes nor visible characters: two Chinese characters take six UTF-8
    // bytes yet keep size 14, while two emoji get 12 because each is two UTF-16 units.
    EXPECT_EQ(sizes, (std::vector<double>{14, 12, 14, 12, 12}));
}

} // namespace
} // namespace kvr::test
