/*
 * Assigns records to weeks by comparing the Mondays of neighbouring dates, carrying the last
 * readable date along the pass.
 */
#include "ViewControllers/IncomeOfGodViewController/IncomeWeekGroups.h"

#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"

#include <optional>

namespace kvr {
namespace {

int utcYear(ns::Date date) { return ns::Calendar(ns::TimeZone::utc()).components(date).year; }

/// Monday, 00:00, of the week that holds `date`.
ns::Date mondayOfWeek(const ns::Calendar& calendar, ns::Date date)
{
    // Weekdays count from Sunday as 1, so Monday gives (2 + 5) % 7 = 0 and Sunday (1 + 5) % 7 = 6,
    // which puts Sunday at the end of its week.
    const int daysSinceMonday = (calendar.components(date).weekday + 5) % 7;
    return calendar.startOfDayForDate(calendar.dateByAddingDays(-daysSinceMonday, date));
}

std::string weekGroupTitle(const ns::Calendar& calendar, ns::Date first, ns::Date now)
{
    const ns::DateFormatter formatter(utcYear(first) == utcYear(now) ? "MM月dd日" : "yyyy年MM月dd日");
    return formatter.stringFromDate(mondayOfWeek(calendar, first)) + " ~ " + formatter.stringFromDate(first);
}

} // namespace

std::vector<IncomeWeekGroup> incomeWeekGroups(const std::vector<std::shared_ptr<MyselfGodIncomeViewModel>>& records, ns::Date now)
{
    const auto calendar = ns::Calendar::currentCalendar();
    const ns::DateFormatter journalTime("yyyy-MM-dd HH:mm:ss");
    std::vector<IncomeWeekGroup> groups;
    std::optional<ns::Date> lastDate;
    for (const auto& record : records) {
        const auto date = journalTime.dateFromString(record->time());
        const bool sameWeek = date && lastDate && mondayOfWeek(calendar, *date) == mondayOfWeek(calendar, *lastDate);
        // After an undated opening group lastDate is still empty, so the first dated record starts
        // a group of its own.
        if (groups.empty() || (date && !sameWeek))
            groups.push_back({date ? weekGroupTitle(calendar, *date, now) : "", {}});
        groups.back().records.push_back(record);
        // An undated record leaves lastDate alone, so the next dated one is compared with the last
        // readable date and can stay in the same group.
        if (date)
            lastDate = date;
    }
    return groups;
}

} // namespace kvr
