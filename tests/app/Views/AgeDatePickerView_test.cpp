/*
 * Checks the birthday picker through its public wheel, buttons and callbacks. The fixture puts the
 * panel on a hosted window and folds both callbacks into one string, outcome, so a test can tell a
 * confirmation ("age|sign|birthday") from a cancellation ("cancel"). The expected ages and the
 * latest allowed day rest on a test clock that stands at 2017-07-14.
 */
#include "app/AppTest.h"

#include "Views/AgeDatePickerView/AgeDatePickerView.h"

#include "foundation/DateFormatter.h"
#include "ui/Driver.h"
#include "ui/ProgressHUD.h"

namespace kvr::test {
namespace {

class AgeDatePickerViewTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        host = std::make_shared<ui::ViewController>();
        window = show(host);
        panel = AgeDatePickerView::initWithFrame({0, 667 - 210, 375, 210});
        host->view()->addSubview(panel);
        panel->setConfirmBlock([this](const std::string& age, const std::string& sign, const std::string& birthday) {
            outcome = age + "|" + sign + "|" + birthday;
        });
        panel->setCancelBlock([this] { outcome = "cancel"; });
        runUntilIdle();
    }

    // Formats down to the minute, so a date left alone (2005-12-31 14:00) differs from one pulled
    // back to midnight of the same day.
    static std::string wheelDay(const AgeDatePickerView& shown)
    {
        return ns::DateFormatter("yyyy-MM-dd HH:mm").stringFromDate(shown.datePicker->date());
    }

    std::shared_ptr<ui::ViewController> host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<AgeDatePickerView> panel;
    std::string outcome;
};

TEST_F(AgeDatePickerViewTest, TheWheelIsKeptBetween1920AndTwelveYearsBack)
{
    // Today is 2017-07-14: the latest birthday is 2005-12-31.
    struct Case {
        const char* turnedTo;
        const char* kept;
        bool message;
    };
    const Case cases[] = {
        {"2005-12-31 14:00:00", "2005-12-31 14:00", false},  // the last allowed day, whatever the hour
        {"2006-01-01 09:00:00", "2005-12-31 00:00", true},
        {"1919-12-31 23:00:00", "1920-01-01 00:00", false},
        {"1920-01-01 00:00:00", "1920-01-01 00:00", false},
    };
    for (const auto& c : cases) {
        panel->datePicker->setDate(localTime(c.turnedTo), false);
        panel->datePickerAction();
        EXPECT_EQ(wheelDay(*panel), c.kept) << c.turnedTo;
        const auto hud = ui::ProgressHUD::forView(*panel);
        // Only a date that is too late brings the message; one before 1920 is corrected silently.
        EXPECT_EQ(hud && hud->labelText() == "年龄设置最小为12岁", c.message) << c.turnedTo;
        // Lets the message of one case run out, or the next case, which expects none, would still
        // find it.
        advance(1.5);
    }
    // A person's turn of the year wheel past its end changes nothing; one to 2010 comes back.
    ui::Driver driver;
    EXPECT_FALSE(driver.turnWheel(*panel->datePicker->pickerView(), AgeDateWheel::Year, 500));
    EXPECT_TRUE(driver.turnWheel(*panel->datePicker->pickerView(), AgeDateWheel::Year, 2010 - AgeDateWheel::kFirstYear));
    EXPECT_EQ(panel->birthday, "2005-12-31");
}

TEST_F(AgeDatePickerViewTest, ConfirmHandsOverTheWheelsTextsAndCancelOrMissingTextsCancel)
{
    ui::Driver driver;
    EXPECT_EQ(panel->birthday, "1998-01-01");
    driver.tap(*panel->confirmButton);
    // 2017 less 1998 gives 19, as the birthday has already passed by 14 July.
    EXPECT_EQ(outcome, "19|摩羯座|1998-01-01");

    EXPECT_TRUE(driver.turnWheel(*panel->datePicker->pickerView(), AgeDateWheel::Month, 4));  // May
    driver.tap(*panel->confirmButton);
    EXPECT_EQ(outcome, "19|金牛座|1998-05-01");

    driver.tap(*panel->cancelButton);
    EXPECT_EQ(outcome, "cancel");
    // Emptied first, so that the "cancel" of the tap before cannot satisfy the last check.
    outcome.clear();
    panel->constellationStr.clear();
    driver.tap(*panel->confirmButton);
    EXPECT_EQ(outcome, "cancel");
    EXPECT_EQ(panel->superview(), host->view().get());  // it never hides itself
}

} // namespace
} // namespace kvr::test
