/*
 * Keeps one date, date_, and treats the wheels' rows as a view of it. A person's turn goes from
 * the rows to date_, back to the rows through showDate(), and then out through valueChanged;
 * setDate() takes the same path without the report. The day wheel's length depends on date_, so
 * date_ must be set before the wheels are reloaded.
 */
#include "Views/AgeDatePickerView/AgeDateWheel.h"

#include "foundation/Calendar.h"

#include <algorithm>
#include <string>

namespace kvr {
namespace {

// Expects a month from 1 to 12, since it indexes the table directly. February has 29 days in 2000
// but 28 in 1900 and 2100, the two ends of the wheel's range.
int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

} // namespace

std::shared_ptr<AgeDateWheel> AgeDateWheel::create()
{
    auto wheel = std::make_shared<AgeDateWheel>();
    wheel->picker_ = std::make_shared<ui::PickerView>();
    wheel->picker_->dataSource = std::static_pointer_cast<ui::PickerViewDataSource>(wheel);
    wheel->picker_->delegate = std::static_pointer_cast<ui::PickerViewDelegate>(wheel);
    wheel->addSubview(wheel->picker_);
    // Comes last because setDate() already reloads and turns the picker, which must exist and have
    // its data source by then.
    wheel->setDate(ns::Date::now(), false);
    return wheel;
}

long AgeDateWheel::numberOfRowsInComponent(ui::PickerView&, long component)
{
    switch (component) {
    case Year:
        return kLastYear - kFirstYear + 1;
    case Month:
        return 12;
    default: {
        const auto day = ns::Calendar::currentCalendar().components(date_);
        return daysInMonth(day.year, day.month);
    }
    }
}

std::string AgeDateWheel::titleForRow(ui::PickerView&, long row, long component)
{
    switch (component) {
    case Year:
        return std::to_string(kFirstYear + row) + "年";
    case Month:
        return std::to_string(row + 1) + "月";
    default:
        return std::to_string(row + 1) + "日";
    }
}

// Reads all three wheels rather than the row passed in. Starting from the components of date_
// keeps the time of day. From 31 January 2001, turning to February gives min(31, 28), so 28
// February.
void AgeDateWheel::didSelectRow(ui::PickerView& picker, long, long)
{
    const auto& calendar = ns::Calendar::currentCalendar();
    auto day = calendar.components(date_);
    day.year = kFirstYear + static_cast<int>(picker.selectedRowInComponent(Year));
    day.month = static_cast<int>(picker.selectedRowInComponent(Month)) + 1;
    day.day = std::min(static_cast<int>(picker.selectedRowInComponent(Day)) + 1, daysInMonth(day.year, day.month));
    if (const auto turned = calendar.dateFromComponents(day))
        date_ = *turned;
    // Needed even after a plain turn: the day wheel may have to grow, shrink or move. If no date
    // could be formed, date_ is unchanged and the wheels return to it.
    showDate(true);
    if (valueChanged)
        valueChanged();
}

void AgeDateWheel::setDate(ns::Date date, bool animated)
{
    const auto& calendar = ns::Calendar::currentCalendar();
    auto day = calendar.components(date);
    const int year = std::clamp(day.year, kFirstYear, kLastYear);
    if (year != day.year) {
        day.year = year;
        // Moving the year can remove a leap day: 2104-02-29 is brought to 2100, which has no such
        // day, and becomes 2100-02-28.
        day.day = std::min(day.day, daysInMonth(day.year, day.month));
        date = calendar.dateFromComponents(day).value_or(date);
    }
    date_ = date;
    showDate(animated);
}

void AgeDateWheel::showDate(bool animated)
{
    const auto day = ns::Calendar::currentCalendar().components(date_);
    // Reloading first gives the day wheel the row count of the new month before a day is selected.
    // Rows count from zero, so 1998-01-01 selects rows 98, 0 and 0.
    picker_->reloadAllComponents();
    picker_->selectRow(day.year - kFirstYear, Year, animated);
    picker_->selectRow(day.month - 1, Month, animated);
    picker_->selectRow(day.day - 1, Day, animated);
}

void AgeDateWheel::layoutSubviews()
{
    ui::View::layoutSubviews();
    picker_->setFrame(bounds());
}

} // namespace kvr
