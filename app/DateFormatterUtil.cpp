/*
 * Turns the server's time texts into the texts shown on order screens. The text methods parse with
 * formatterToDate(), choose a pattern by day or year and print through formatted(). Those given a
 * begin and an end need both to be readable, since one bad text empties the whole result. No state
 * is kept, but several results depend on the current time, so the same input can read differently
 * a day later.
 */
#include "DateFormatterUtil.h"

#include "Vender/Category/Foundation/NSDate/DayRelativeTime.h"
#include "Vender/Category/Foundation/NSDate/NSDate+Category.h"
#include "Vender/Category/Foundation/NSDateFormatter/NSDateFormatter+Category.h"
#include "foundation/Calendar.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kSecondsPerHour = 3600;

std::string formatted(ns::Date date, const char* format) {
    return category::dateFormatterWithFormat(format).stringFromDate(date);
}

// In June 2024, 5 March 2024 at 09:30 gives "03月05日 09:30", and the same day of 2023 gives
// "2023年03月05日 09:30".
std::string dayInYear(ns::Date date) {
    return formatted(date, DateFormatterUtil::isThisYearInUtc(date) ? "MM月dd日 HH:mm" : "yyyy年MM月dd日 HH:mm");
}

} // namespace

bool DateFormatterUtil::isThisYearInUtc(ns::Date date) {
    // One calendar reads both years; mixing time zones would shift the turn of the year for one
    // side only.
    const ns::Calendar utc(ns::TimeZone::utc());
    return utc.components(date).year == utc.components(ns::Date::now()).year;
}

bool DateFormatterUtil::compareOrderTwoDate(ns::Date date, ns::Date comparedDate, long timeLong) {
    // The division keeps fractions and the comparison is strict: with `timeLong` 2, exactly 7200
    // seconds is false and 7201 is true. A `date` before `comparedDate` gives a negative number,
    // so it is false for any limit of 0 or more.
    return date.timeIntervalSinceDate(comparedDate) / kSecondsPerHour > static_cast<double>(timeLong);
}

std::optional<ns::Date> DateFormatterUtil::formatterToDate(std::string_view time) {
    return category::defaultDateFormatter().dateFromString(time);
}

std::string DateFormatterUtil::formatterClockTime(std::string_view time) {
    const auto date = formatterToDate(time);
    return date ? formatted(*date, "HH:mm") : "";
}

std::string DateFormatterUtil::formatterDate(std::string_view time) {
    const auto date = formatterToDate(time);
    // The last two patterns are the same, so all days before yesterday look alike and never show a
    // year.
    return date ? category::stringByDayFromToday(*date, {"HH:mm", "昨天 HH:mm", "MM-dd HH:mm", "MM-dd HH:mm"}) : "";
}

std::string DateFormatterUtil::formatterOrderCellTime(std::string_view time) {
    const auto date = formatterToDate(time);
    if (!date)
        return {};
    return category::isToday(*date) ? formatted(*date, "HH:mm") : dayInYear(*date);
}

std::string DateFormatterUtil::formatterOrderBeginTime(std::string_view beginTime, std::string_view endTime) {
    const auto begin = formatterToDate(beginTime);
    const auto end = formatterToDate(endTime);
    if (!begin || !end)
        return {};
    // Only the begin decides on "今天". The end shows no day, so 23:00 to 01:00 the next morning
    // reads "今天 23:00 ~ 01:00".
    if (category::isToday(*begin))
        return fmt::format("今天 {} ~ {}", formatted(*begin, "HH:mm"), formatted(*end, "HH:mm"));
    return fmt::format("{} ~ {}", formatted(*begin, "MM月dd日 HH:mm"), formatted(*end, "HH:mm"));
}

std::string DateFormatterUtil::formatterOrderBeginTime(std::string_view beginTime, std::string_view duration,
                                                       std::string_view unit) {
    // Only the begin is parsed; duration and unit are pasted in as given. "2" and "小时" for 18:00
    // today give "今天  18:00  2小时".
    const auto begin = formatterToDate(beginTime);
    if (!begin)
        return {};
    if (category::isToday(*begin))
        return fmt::format("今天  {}  {}{}", formatted(*begin, "HH:mm"), duration, unit);
    return fmt::format("{}  {}{}", formatted(*begin, "MM月dd日  HH:mm"), duration, unit);
}

std::string DateFormatterUtil::formatterStanderTimeWithBeginTime(std::string_view beginTime, std::string_view endTime) {
    const auto begin = formatterToDate(beginTime);
    const auto end = formatterToDate(endTime);
    if (!begin || !end)
        return {};
    return fmt::format("{}~{}", formatted(*begin, "yyyy-MM-dd HH:mm"), formatted(*end, "HH:mm"));
}

std::string DateFormatterUtil::formatDateToChinese(std::string_view time) {
    const auto date = formatterToDate(time);
    return date ? formatted(*date, "yyyy年MM月dd日 HH:mm:ss") : "";
}

std::string DateFormatterUtil::formatterOrderListCellBeginTime(std::string_view beginTime, std::string_view endTime) {
    const auto begin = formatterToDate(beginTime);
    const auto end = formatterToDate(endTime);
    if (!begin || !end)
        return {};
    // The year test looks at the begin alone, and the end is reduced to its clock time even when
    // it falls on another day.
    return fmt::format("{}~{}", dayInYear(*begin), formatted(*end, "HH:mm"));
}

std::string DateFormatterUtil::formatterOrderListCellBeginTime(std::string_view beginTime) {
    const auto begin = formatterToDate(beginTime);
    // Today gets no special form here, unlike in formatterOrderCellTime(), which shows only the
    // clock time for it.
    return begin ? dayInYear(*begin) : "";
}

} // namespace kvr
