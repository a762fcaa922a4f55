// The order form's sheets: start time and duration, level, category.
#include "app/AppTest.h"

#include "KvrNestCacheManager.h"
#include "Models/KvrModelMapper.h"
#include "Views/OnePickerView/OnePickerView.h"
#include "Views/OrderSelectTimeAndDurationView/OrderSelectTimeAndDurationView.h"
#include "Views/SelectRankPickerView/SelectRankPickerView.h"

#include "foundation/DateFormatter.h"
#include "ui/Driver.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Reads a wheel as the user would see it: the picker gives the number of rows and its delegate the
// titles. The picker holds the delegate weakly, so the sheet behind it must still be alive.
std::vector<std::string> rows(ui::PickerView& picker, long component)
{
    std::vector<std::string> titles;
    const auto delegate = picker.delegate.lock();
    for (long row = 0; row < picker.numberOfRowsInComponent(component); ++row)
        titles.push_back(delegate->titleForRow(picker, row, component));
    return titles;
}

// Builds the expected hour wheel: the rows in `first`, then the hours from `from` to 23 with two
// digits. `hours({"现在"}, 10)` gives "现在", "10" and so on to "23", fifteen rows.
std::vector<std::string> hours(std::initializer_list<std::string> first, int from)
{
    std::vector<std::string> all(first);
    for (int hour = from; hour <= 23; ++hour)
        all.push_back((hour < 10 ? "0" : "") + std::to_string(hour));
    return all;
}

// Gives each test a window to put sheets on. `open` can be called again on a sheet that has closed
// itself.
class OrderPickersTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        window = show(std::make_shared<ui::ViewController>());
    }

    template <class Sheet>
    std::shared_ptr<Sheet> open(std::shared_ptr<Sheet> sheet)
    {
        // A confirmed or cancelled sheet is off the window, so it is added again; one that is
        // still there must not be added twice.
        if (!sheet->isOnScreen())
            window->addSubview(sheet);
        sheet->show();
        // Lets the opening finish before a test reads or taps the sheet.
        runUntilIdle();
        return sheet;
    }

    std::shared_ptr<ui::Window> window;
};

TEST_F(OrderPickersTest, StartTimesBeginAtTheFirstQuarterTenMinutesAhead)
{
    // `hourRow` is the hour to turn to before the minutes are read, because the minute wheel's
    // rows depend on the chosen hour.
    struct Case {
        const char* now;
        const char* base;
        std::vector<std::string> days;
        std::vector<std::string> hourRows;
        long hourRow;
        std::vector<std::string> minutes;
    };
    // Seconds are dropped, ten minutes added, and the result goes up to a quarter unless it is
    // one. 10:05:40 gives 10:15 exactly, but 10:06 gives 10:16 and so 10:30. "现在" stands for that
    // first start, so the wheels list only later quarters: after 14:45 the hours begin at 15, and
    // after 23:45 none are left. Once the start falls past midnight, "今天" and "现在" both go and the
    // first start is listed as an ordinary time.
    const std::vector<Case> cases{
        {"2017-07-14 10:05:40", "2017-07-14 10:15:00", {"今天", "明天", "后天"}, hours({"现在"}, 10), 1, {"30", "45"}},
        {"2017-07-14 10:06:00", "2017-07-14 10:30:00", {"今天", "明天", "后天"}, hours({"现在"}, 10), 1, {"45"}},
        {"2017-07-14 14:21:00", "2017-07-14 14:45:00", {"今天", "明天", "后天"}, hours({"现在"}, 15), 1, {"00", "15", "30", "45"}},
        {"2017-07-14 23:35:00", "2017-07-14 23:45:00", {"今天", "明天", "后天"}, {"现在"}, 0, {}},
        {"2017-07-14 23:40:00", "2017-07-15 00:00:00", {"明天", "后天"}, hours({}, 0), 0, {"00", "15", "30", "45"}},
        {"2017-07-14 23:55:00", "2017-07-15 00:15:00", {"明天", "后天"}, hours({}, 0), 0, {"15", "30", "45"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        // The clock is set before the sheet is made, since the sheet derives its first start from
        // it.
        setNow(localTime(c.now));
        auto sheet = open(OrderSelectTimeAndDurationView::initWithFrame(ui::Screen::main().bounds()));
        auto& wheels = *sheet->timePickerView();
        EXPECT_EQ(ns::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(sheet->slots()->base()), c.base);
        EXPECT_EQ(rows(wheels, 0), c.days);
        EXPECT_EQ(rows(wheels, 1), c.hourRows);
        ui::Driver().turnWheel(wheels, 1, c.hourRow);
        EXPECT_EQ(rows(wheels, 2), c.minutes);
        // Turning a wheel does not change the stored choice. Until confirm is tapped it stays at
        // the first start, with a duration of "0".
        EXPECT_EQ(sheet->selectedTime(), c.base);
        EXPECT_EQ(sheet->selectedDuration(), "0");
        // Every case opens a new sheet on the same window, so the old one is taken off first.
        sheet->removeFromSuperview();
    }
}

TEST_F(OrderPickersTest, ConfirmHandsOverTheShownStartDurationAndUnit)
{
    setNow(localTime("2017-07-14 10:05:40"));
    std::vector<SelectTimeDataModel> chosen;
    auto sheet = OrderSelectTimeAndDurationView::initWithFrame(ui::Screen::main().bounds());
    sheet->selected = [&](const SelectTimeDataModel& time) { chosen.push_back(time); };
    open(sheet);
    // The durations run from 1 to 23, so row 0 means "1" and row 2 means "3".
    EXPECT_EQ(rows(*sheet->hourPickerView(), 0).size(), 23u);
    EXPECT_EQ(rows(*sheet->hourPickerView(), 0).back(), "23");
    ui::Driver().tap(*sheet->confirmButton());
    EXPECT_FALSE(sheet->isOnScreen());

    open(sheet);
    // The unit is set only after the first confirm, which is why the first choice carries an empty
    // unit and the second "局".
    sheet->setUnitText("局");
    ui::Driver driver;
    // The wheels are turned from left to right because each one's rows follow from the one before.
    // Row 2 is 16 July, a day without "现在", so hour row 9 is "09" and minute row 2 is "30".
    driver.turnWheel(*sheet->timePickerView(), 0, 2);
    driver.turnWheel(*sheet->timePickerView(), 1, 9);
    driver.turnWheel(*sheet->timePickerView(), 2, 2);
    driver.turnWheel(*sheet->hourPickerView(), 0, 2);
    driver.tap(*sheet->confirmButton());

    // Stops the test here if a callback is missing, since the lines below index both choices.
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].beginTimeSting(), "2017-07-14 10:15:00"); // "现在" is the base time
    EXPECT_EQ(chosen[0].durationString(), "1");
    EXPECT_EQ(chosen[0].unitString(), "");
    EXPECT_EQ(chosen[1].beginTimeSting(), "2017-07-16 09:30:00");
    EXPECT_EQ(chosen[1].durationString(), "3");
    EXPECT_EQ(chosen[1].unitString(), "局");
    EXPECT_EQ(sheet->selectedTime(), "2017-07-16 09:30:00");
    EXPECT_EQ(sheet->selectedDuration(), "3");
}

TEST_F(OrderPickersTest, AReopeningKeepsTheWheelsUntilTheFirstStartHasPassed)
{
    // Both 23:00 and 23:04 lead to a first start of 23:15, so the reopening in between has no
    // reason to rebuild the wheels.
    setNow(localTime("2017-07-14 23:00:00"));
    auto sheet = open(OrderSelectTimeAndDurationView::initWithFrame(ui::Screen::main().bounds()));
    ui::Driver().turnWheel(*sheet->timePickerView(), 0, 1);
    sheet->removeFromSuperview();

    setNow(localTime("2017-07-14 23:04:00")); // the same base time: the wheels stay where they were
    open(sheet);
    // The day was turned but never confirmed, and it is still kept, because the position belongs
    // to the wheel and not to the stored choice.
    EXPECT_EQ(sheet->timePickerView()->selectedRowInComponent(0), 1);
    EXPECT_EQ(rows(*sheet->timePickerView(), 0), (std::vector<std::string>{"今天", "明天", "后天"}));
    sheet->removeFromSuperview();

    setNow(localTime("2017-07-15 00:30:00")); // yesterday's "现在" has passed
    open(sheet);
    EXPECT_EQ(ns::DateFormatter("yyyy-MM-dd HH:mm").stringFromDate(sheet->slots()->base()), "2017-07-15 00:45");
    // At 00:30 the first start becomes 00:45 on a new day. The wheels are rebuilt from it and go
    // back to the first row, so the old "明天" is not silently read as a day later.
    EXPECT_EQ(sheet->timePickerView()->selectedRowInComponent(0), 0);
    EXPECT_EQ(rows(*sheet->timePickerView(), 1).front(), "现在");
}

TEST_F(OrderPickersTest, TheLevelSheetHandsOverTheWheelsLevel)
{
    std::vector<std::string> chosen;
    auto sheet = SelectRankPickerView::initWithFrame(ui::Screen::main().bounds());
    sheet->selectedRank = [&](const std::shared_ptr<Level>& level) { chosen.push_back(level->value.value_or("")); };
    open(sheet);
    ui::Driver().tap(*sheet->confirmButton()); // no levels: it only closes
    EXPECT_FALSE(sheet->isOnScreen());
    EXPECT_TRUE(chosen.empty());

    sheet->setDataSource(KvrModelMapper::modelsFromJson<Level>(
        nlohmann::json::parse(R"([{"key":"1","value":"不限"},{"key":"2","value":"白银"},{"key":"3","value":"黄金"}])")));
    // The wheel has to load the new levels before row 2 can be selected.
    sheet->pickerViewReloadDatas();
    sheet->selectAtIndex(2);
    open(sheet);
    ui::Driver().tap(*sheet->confirmButton());
    // From here on the sheet is closed by the backdrop and by cancel. Neither may hand over a
    // level, so the list at the end still holds the single confirmed one.
    open(sheet);
    ui::Driver().tap(*sheet->containView()); // the panel takes the tap
    EXPECT_TRUE(sheet->isOnScreen());
    ui::Driver().tap(*sheet->maskView());
    EXPECT_FALSE(sheet->isOnScreen());
    open(sheet);
    ui::Driver().tap(*sheet->cancelButton());
    EXPECT_FALSE(sheet->isOnScreen());
    EXPECT_EQ(chosen, (std::vector<std::string>{"黄金"}));
}

TEST_F(OrderPickersTest, TheCategorySheetOffersTheCachedCategoriesAndTheirSubCategories)
{
    std::vector<std::string> chosen;
    const auto pick = [&](const std::shared_ptr<SubCityCategory>& sub) { chosen.push_back(sub->cat_name.value_or("")); };
    // Nothing is cached yet, so this sheet has no category to offer and confirm just closes it.
    auto empty = OnePickerView::initWithFrame(ui::Screen::main().bounds());
    empty->selectedSubCityCategory = pick;
    open(empty);
    ui::Driver().tap(*empty->confirmButton());
    EXPECT_FALSE(empty->isOnScreen());

    auto& manager = KvrNestCacheManager::defaultManager();
    auto cache = manager.getCityCategoryCache();
    // The middle category has no sub-categories on purpose; it is chosen at the end to test
    // confirming with an empty second wheel.
    cache.updateCityCategoryList(KvrModelMapper::modelsFromJson<CityCategory>(nlohmann::json::parse(R"([
        {"cat_name":"线上游戏","cat_logo":"http://127.0.0.1:1/files/none.png","sub_cat_list":[{"cat_id":"101","cat_name":"王者荣耀"},{"cat_id":"102","cat_name":"英雄联盟"}]},
        {"cat_name":"空类","sub_cat_list":[]},
        {"cat_name":"线下娱乐","sub_cat_list":[{"cat_id":"201","cat_name":"台球"}]}])")), "上海");
    // The updated cache has to be stored before the next sheet is made, as that is where the sheet
    // finds its categories.
    manager.archiveCityCategoryCache(cache);
    auto sheet = OnePickerView::initWithFrame(ui::Screen::main().bounds());
    sheet->selectedSubCityCategory = pick;
    open(sheet);
    auto& wheels = *sheet->picker();
    EXPECT_EQ(rows(wheels, 1), (std::vector<std::string>{"王者荣耀", "英雄联盟"}));
    ui::Driver driver;
    // The second wheel is moved to row 1 first. The third category has only one sub-category, so
    // changing to it must bring that wheel back to row 0, or the selection would lie past the end.
    driver.turnWheel(wheels, 1, 1);
    driver.turnWheel(wheels, 0, 2);
    EXPECT_EQ(wheels.selectedRowInComponent(1), 0);
    EXPECT_EQ(rows(wheels, 1), (std::vector<std::string>{"台球"}));
    driver.tap(*sheet->confirmButton());
    open(sheet);
    driver.turnWheel(wheels, 0, 1);
    driver.tap(*sheet->confirmButton()); // an empty sub category list only closes
    EXPECT_FALSE(sheet->isOnScreen());
    // The two confirms that had nothing to choose added no entry.
    EXPECT_EQ(chosen, (std::vector<std::string>{"台球"}));
}

} // namespace
} // namespace kvr::test
