/*
 * Turns the wheels of a picker both from code and through ui::Driver, which plays the person.
 * Wheels is data source and delegate at once: it supplies row counts and titles and notes the
 * turns it is told of. The picker learns of a changed row count through a reload, so the first
 * test changes secondRows and then reloads. The second test looks at the layout alone, at several
 * heights.
 */
#include "ui/Driver.h"
#include "ui/Label.h"
#include "ui/PickerView.h"

#include "support/UiTest.h"

namespace {

// Two wheels: hours (24 rows) and a second wheel whose row count the test changes.
class Wheels : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    long numberOfComponents(ui::PickerView&) override { return 2; }
    long numberOfRowsInComponent(ui::PickerView&, long component) override { return component == 0 ? 24 : secondRows; }
    std::string titleForRow(ui::PickerView&, long row, long component) override
    {
        return (component == 0 ? "h" : "m") + std::to_string(row);
    }
    // Notes the component first and the row second, the reverse of the parameters, so wheel 1
    // turned to row 45 is kept as {1, 45}.
    void didSelectRow(ui::PickerView&, long row, long component) override { turns.emplace_back(component, row); }

    long secondRows = 60;
    std::vector<std::pair<long, long>> turns;
};

class PickerViewTest : public kvr::test::UiTest {};

TEST_F(PickerViewTest, AWheelTurnedByAPersonTellsTheDelegateAndCodeKeepsWithinTheRows)
{
    auto screen = std::make_shared<ui::ViewController>();
    auto window = show(screen);
    auto picker = std::make_shared<ui::PickerView>(ui::Rect{0, 0, 300, 160});
    auto wheels = std::make_shared<Wheels>();
    picker->dataSource = wheels;
    picker->delegate = wheels;
    screen->view()->addSubview(picker);
    picker->reloadAllComponents();

    picker->selectRow(30, 0, false);  // past the hours: the last one
    EXPECT_EQ(picker->selectedRowInComponent(0), 23);
    EXPECT_TRUE(wheels->turns.empty());  // code tells nobody

    ui::Driver driver;
    EXPECT_TRUE(driver.turnWheel(*picker, 1, 45));
    EXPECT_FALSE(driver.turnWheel(*picker, 1, 60));  // no such row
    EXPECT_FALSE(driver.turnWheel(*picker, 2, 0));   // no such wheel
    // A single entry: neither the two refused turns nor the earlier selectRow reached the
    // delegate.
    EXPECT_EQ(wheels->turns, (std::vector<std::pair<long, long>>{{1, 45}}));
    EXPECT_EQ(picker->visibleText(), "h23 m45");

    // The selected row sits in the middle band with its neighbours around it.
    driver.settle();
    auto selected = std::find_if(picker->subviews().begin(), picker->subviews().end(), [](const auto& row) {
        auto label = std::dynamic_pointer_cast<ui::Label>(row);
        return label && label->text() == "m45";
    });
    ASSERT_NE(selected, picker->subviews().end());
    // The 32-point row is centred in the 160 points: (160 - 32) / 2 = 64. The second of two wheels
    // takes the right half, from x = 150.
    EXPECT_EQ((*selected)->frame(), (ui::Rect{150, 64, 150, 32}));

    wheels->secondRows = 10;  // fewer rows: the selection stays on the last
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(1), 9);
    // A wheel without rows has nothing to select, so the selection becomes -1 and even row 0 is
    // refused.
    wheels->secondRows = 0;
    picker->reloadComponent(1);
    EXPECT_EQ(picker->selectedRowInComponent(1), -1);
    EXPECT_FALSE(driver.turnWheel(*picker, 1, 0));
}

TEST_F(PickerViewTest, AWheelShowsOnlyRowsThatFitWhole)
{
    // At 148 the middle row begins at 58, so a row two below it would end at 154 and must be left
    // out; at 160 it ends exactly at 160 and fits. At 20 not even the selected row fits.
    for (const double height : {148.0, 160.0, 20.0}) {
        SCOPED_TRACE(height);
        auto picker = std::make_shared<ui::PickerView>(ui::Rect{0, 0, 300, height});
        auto wheels = std::make_shared<Wheels>();
        picker->dataSource = wheels;
        picker->delegate = wheels;
        picker->reloadAllComponents();
        picker->layoutSubviews();
        for (const auto& row : picker->subviews()) {
            EXPECT_GE(row->frame().minY(), 0);
            EXPECT_LE(row->frame().maxY(), height);
        }
        EXPECT_EQ(picker->subviews().empty(), height < 32) << "the selected row shows whenever it fits";
    }
}

} // namespace
