#pragma once
// The birthday panel for the bottom of the screen: "Cancel", "Confirm" and a date wheel that keeps
// the birth date between 1920-01-01 and 31 December twelve years back (turned later, it goes back
// to that day with "年龄设置最小为12岁" for 1 s over the panel; turned earlier, silently to the
// first day). It starts at 1998-01-01. "Confirm" hands the host the age, the star sign and the
// "yyyy-MM-dd" birthday of the wheel's date, or calls the cancel block when age or sign is missing;
// "Cancel" calls the cancel block. The panel never hides itself. Hosts make it full width and 210
// high at the bottom of the screen.
#include "Views/AgeDatePickerView/AgeDateWheel.h"

#include "foundation/Calendar.h"
#include "ui/Button.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvr {

/// Where a birth-date wheel turned to `date` must go back to: nothing while the calendar day lies
/// between 1920-01-01 and 31 December twelve years back; else that first or last day (midnight,
/// device time zone), `tooYoung` for the last.
struct BirthdayRangeCorrection {
    ns::Date date;
    bool tooYoung = false;
};
std::optional<BirthdayRangeCorrection> correctionIntoBirthdayRange(ns::Date date);
/// Midnight at the start of a calendar day in the device's time zone.
ns::Date startOfCalendarDay(const ns::DateComponents& day);

class AgeDatePickerView : public ui::View {
public:
    static constexpr double kPanelHeight = 210;
    static constexpr char kPresetBirthday[] = "1998-01-01";
    static constexpr char kTooYoungMessage[] = "年龄设置最小为12岁";

    static std::shared_ptr<AgeDatePickerView> initWithFrame(ui::Rect frame);

    std::shared_ptr<ui::Button> cancelButton;
    std::shared_ptr<ui::Button> confirmButton;
    std::shared_ptr<AgeDateWheel> datePicker;
    std::function<void()> cancelBlock;
    std::function<void(const std::string& age, const std::string& constellation, const std::string& birthday)> confirmBlock;
    void setCancelBlock(std::function<void()> block) { cancelBlock = std::move(block); }
    void setConfirmBlock(decltype(confirmBlock) block) { confirmBlock = std::move(block); }

    /// The texts of the wheel's date.
    std::string userAge;
    std::string constellationStr;
    std::string birthday;

    /// Every turn of the wheel: keeps the date in range and computes the three texts.
    void datePickerAction();
    void confirmButtonAction();
    void dismissDatePickerView();
    void layoutSubviews() override;

private:
    void takeTexts();
};

} // namespace kvr
