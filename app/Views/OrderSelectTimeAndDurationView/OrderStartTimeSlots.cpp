/*
 * Derives a base time B from one clock reading, then answers what the day, hour and minute wheels
 * show purely from B's hour, its minute and whether it falls on today. `at` must build the object,
 * because the other methods read what it stores. `hourOf` turns a wheel row into an hour, and the
 * hour text, the minutes and the final start time go through it, so they agree on what a row
 * means.
 */
#include "Views/OrderSelectTimeAndDurationView/OrderStartTimeSlots.h"

#include "Vender/Category/Foundation/NSDate/NSDate+Category.h"

#include "foundation/Calendar.h"

#include <array>

namespace kvr {
namespace {

constexpr int kLastHour = 23;
constexpr std::array<int, 4> kAllQuarters{0, 15, 30, 45};

} // namespace

OrderStartTimeSlots OrderStartTimeSlots::at(ns::Date now)
{
    OrderStartTimeSlots slots;
    slots.base_ = category::dateByAddingMinutes(category::dateToNearest15MinutesDateByAdding10Minutes(now), -15);
    const auto parts = ns::Calendar::currentCalendar().components(slots.base_);
    slots.baseHour_ = parts.hour;
    slots.baseMinute_ = parts.minute;
    slots.isShowToday_ = category::isToday(slots.base_);
    slots.days_ = slots.isShowToday_ ? std::vector<std::string>{"今天", "明天", "后天"} : std::vector<std::string>{"明天", "后天"};
    return slots;
}

// With B at 14:45 no later quarter is left in hour 14, so the row after "现在" is 15. B at 23:45
// gives 24, which `hourRows` turns into 1 + 23 + 1 - 24 = 1: "现在" alone.
int OrderStartTimeSlots::firstHour() const { return baseMinute_ == 45 ? baseHour_ + 1 : baseHour_; }

long OrderStartTimeSlots::hourRows(long day) const
{
    if (day < 0 || day >= static_cast<long>(days_.size()))
        return 0;
    if (day > 0)
        return kLastHour + 1;
    // B at 14:30 today gives 1 + 23 + 1 - 14 = 11 rows: "现在" and 14 to 23.
    return isShowToday_ ? 1 + kLastHour + 1 - firstHour() : kLastHour + 1 - baseHour_;
}

int OrderStartTimeSlots::hourOf(long day, long hourRow) const
{
    if (day > 0)
        return static_cast<int>(hourRow);
    if (!isShowToday_)
        return baseHour_ + static_cast<int>(hourRow);
    // The row is not checked against `hourRows`; callers must keep it in range.
    return hourRow == 0 ? -1 : firstHour() + static_cast<int>(hourRow) - 1;
}

std::string OrderStartTimeSlots::hourText(long day, long hourRow) const
{
    const int hour = hourOf(day, hourRow);
    if (hour < 0)
        return "现在";
    return (hour < 10 ? "0" : "") + std::to_string(hour);
}

std::vector<int> OrderStartTimeSlots::minutes(long day, long hourRow) const
{
    if (day > 0 || hourRow > (isShowToday_ ? 1 : 0))
        return {kAllQuarters.begin(), kAllQuarters.end()};
    if (hourOf(day, hourRow) < 0)
        return {};
    std::vector<int> offered;
    for (const int quarter : kAllQuarters) {
        // Today's first hour offers the quarters after B; without today, B's own quarter is first.
        const bool later = isShowToday_ ? baseMinute_ == 45 || quarter > baseMinute_ : quarter >= baseMinute_;
        if (later)
            offered.push_back(quarter);
    }
    return offered;
}

ns::Date OrderStartTimeSlots::startAt(long day, long hourRow, long minuteRow) const
{
    const int hour = hourOf(day, hourRow);
    const auto offered = minutes(day, hourRow);
    if (hour < 0 || minuteRow < 0 || minuteRow >= static_cast<long>(offered.size()))
        return base_;
    const auto& calendar = ns::Calendar::currentCalendar();
    auto parts = calendar.components(base_);
    // The day may pass the month's end (31 + 1 = 32), so this counts on the calendar to carry it
    // over.
    parts.day += static_cast<int>(day);
    parts.hour = hour;
    parts.minute = offered[static_cast<std::size_t>(minuteRow)];
    parts.second = 0;
    return calendar.dateFromComponents(parts).value_or(base_);
}

} // namespace kvr
