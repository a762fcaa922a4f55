/*
 * Rests date tests, arithmetic and display texts on a few calendar calls: fields of a date, the
 * difference of two dates, a shifted date and the start of a day. Functions that look backwards
 * mostly call their forward twin with the sign or the two dates swapped, so a change to the twin
 * changes both. Tests and texts relative to today read the clock anew on each call and nothing is
 * stored between calls, so an answer can change at midnight.
 */
#include "Vender/Category/Foundation/NSDate/NSDate+Category.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSDate/DayRelativeTime.h"
#include "Vender/Category/Foundation/NSDateFormatter/NSDateFormatter+Category.h"

#include <fmt/printf.h>

#include <cmath>

namespace kvr::category {
namespace {

// Taken as seconds, this value lies past the year 6400; taken as milliseconds, it falls in 1974.
// So 1700000000 stays as seconds and 1700000000000 is divided by 1000, while a millisecond value
// from before that point in 1974, or a negative one, is read as seconds.
constexpr double kMillisecondsThreshold = 140000000000.0;
constexpr int kDaysPerWeek = 7;
constexpr int kMinutesPerQuarter = 15;

ns::Calendar calendar() { return ns::Calendar::currentCalendar(); }

std::string formatted(ns::Date date, std::string format) {
    return dateFormatterWithFormat(std::move(format)).stringFromDate(date);
}

/// Calendar days from today to the date's day (-1 for any time yesterday).
int dayFromToday(ns::Date date) { return calendar().daysBetweenDays(ns::Date::now(), date); }

/// The string-table text of `key` with its "%@" filled by `text`.
std::string localizedWithText(std::string_view key, const std::string& text) {
    std::string format = localizedString(key);
    const auto at = format.find("%@");
    // Only the first "%@" is filled; a table text without one comes back unchanged and `text` is
    // not shown.
    return at == std::string::npos ? format : format.replace(at, 2, text);
}

/// The string-table text of `key` with its number filled by `value`.
std::string localizedWithNumber(std::string_view key, double value) {
    // The number is passed as a double, so the table text needs a floating-point conversion, and
    // that conversion decides how many decimals appear.
    return fmt::sprintf(localizedString(key), value);
}

} // namespace

ns::Date dateWithTimeIntervalInMilliSecondSince1970(double interval) {
    return ns::Date(interval > kMillisecondsThreshold ? interval / 1000 : interval);
}

std::string formattedTimeFromTimeInterval(std::int64_t milliseconds) {
    return formattedTime(dateWithTimeIntervalInMilliSecondSince1970(static_cast<double>(milliseconds)));
}

ns::Date dateWithDaysFromNow(int days) { return dateByAddingDays(ns::Date::now(), days); }
ns::Date dateWithDaysBeforeNow(int days) { return dateBySubtractingDays(ns::Date::now(), days); }
ns::Date dateWithHoursFromNow(int hours) { return dateByAddingHours(ns::Date::now(), hours); }
ns::Date dateWithHoursBeforeNow(int hours) { return dateBySubtractingHours(ns::Date::now(), hours); }
ns::Date dateWithMinutesFromNow(int minutes) { return dateByAddingMinutes(ns::Date::now(), minutes); }
ns::Date dateWithMinutesBeforeNow(int minutes) { return dateBySubtractingMinutes(ns::Date::now(), minutes); }
// This is now moved by one calendar day, not the start of tomorrow; dateAtStartOfDay gives that.
ns::Date dateTomorrow() { return dateWithDaysFromNow(1); }
ns::Date dateYesterday() { return dateWithDaysBeforeNow(1); }

bool isEqualToDateIgnoringTime(ns::Date date, ns::Date other) { return calendar().daysBetweenDays(date, other) == 0; }
bool isToday(ns::Date date) { return dayFromToday(date) == 0; }
bool isTomorrow(ns::Date date) { return dayFromToday(date) == 1; }
bool isYesterday(ns::Date date) { return dayFromToday(date) == -1; }

// Comparing Mondays instead of week numbers keeps a week whole across New Year: 31 December 2024
// and 1 January 2025 both lead back to Monday 30 December 2024.
bool isSameWeekAsDate(ns::Date date, ns::Date other) { return dateAtStartOfWeek(date) == dateAtStartOfWeek(other); }
bool isThisWeek(ns::Date date) { return isSameWeekAsDate(date, ns::Date::now()); }
bool isNextWeek(ns::Date date) { return isSameWeekAsDate(date, dateWithDaysFromNow(kDaysPerWeek)); }
bool isLastWeek(ns::Date date) { return isSameWeekAsDate(date, dateWithDaysBeforeNow(kDaysPerWeek)); }

bool isSameMonthAsDate(ns::Date date, ns::Date other) {
    const auto fields = calendar().components(date);
    const auto otherFields = calendar().components(other);
    // The year must match too, or March of one year would equal March of the next.
    return fields.year == otherFields.year && fields.month == otherFields.month;
}
bool isThisMonth(ns::Date date) { return isSameMonthAsDate(date, ns::Date::now()); }

bool isSameYearAsDate(ns::Date date, ns::Date other) { return year(date) == year(other); }
bool isThisYear(ns::Date date) { return isSameYearAsDate(date, ns::Date::now()); }
// Only the year of the shifted date counts, so it does not matter on which day 29 February lands
// twelve months on.
bool isNextYear(ns::Date date) { return isSameYearAsDate(date, calendar().dateByAddingMonths(12, ns::Date::now())); }
bool isLastYear(ns::Date date) { return isSameYearAsDate(date, calendar().dateByAddingMonths(-12, ns::Date::now())); }

bool isEarlierThanDate(ns::Date date, ns::Date other) { return date < other; }
bool isEarlierThanOrEqualToDate(ns::Date date, ns::Date other) { return date <= other; }
bool isLaterThanDate(ns::Date date, ns::Date other) { return date > other; }
bool isInPast(ns::Date date) { return isEarlierThanDate(date, ns::Date::now()); }
bool isInFuture(ns::Date date) { return isLaterThanDate(date, ns::Date::now()); }

bool isTypicallyWeekend(ns::Date date) {
    const int dayOfWeek = weekday(date);
    return dayOfWeek == ns::kSunday || dayOfWeek == ns::kSaturday;
}
bool isTypicallyWorkday(ns::Date date) { return !isTypicallyWeekend(date); }

ns::Date dateByAddingDays(ns::Date date, int days) { return calendar().dateByAddingDays(days, date); }
ns::Date dateBySubtractingDays(ns::Date date, int days) { return dateByAddingDays(date, -days); }
ns::Date dateByAddingHours(ns::Date date, int hours) { return calendar().dateByAddingHours(hours, date); }
ns::Date dateBySubtractingHours(ns::Date date, int hours) { return dateByAddingHours(date, -hours); }
ns::Date dateByAddingMinutes(ns::Date date, int minutes) { return calendar().dateByAddingMinutes(minutes, date); }
ns::Date dateBySubtractingMinutes(ns::Date date, int minutes) { return dateByAddingMinutes(date, -minutes); }

ns::Date dateAtStartOfDay(ns::Date date) { return calendar().startOfDayForDate(date); }

ns::Date dateAtStartOfWeek(ns::Date date) {
    // Sunday is 1 and Monday 2, so Monday gives 0, Saturday 5, and Sunday (1 - 2 + 7) % 7 = 6.
    // Without the added 7, Sunday would give -1 and move the date forward to the next Monday.
    const int daysSinceMonday = (weekday(date) - ns::kMonday + kDaysPerWeek) % kDaysPerWeek;
    return dateAtStartOfDay(dateBySubtractingDays(date, daysSinceMonday));
}

ns::Date dateAtEndOfWeek(ns::Date date) {
    // Steps back one second from the start of the next Monday. Moving by calendar days keeps this
    // right in a week that a clock change makes an hour longer or shorter. A time within the final
    // second, such as 23:59:59.5, is later than this result.
    return dateAtStartOfDay(dateByAddingDays(dateAtStartOfWeek(date), kDaysPerWeek)).dateByAddingTimeInterval(-1);
}

ns::Date dateToNearest15Minutes(ns::Date date) {
    auto fields = calendar().components(date);
    // Adding 14 before the whole-number division rounds up: minute 0 gives quarter 0, minute 1
    // gives 1, and minute 46 gives 4.
    const int quarterAtOrAfter = (fields.minute + kMinutesPerQuarter - 1) / kMinutesPerQuarter;
    // One more quarter is added on top, so this can reach 75, as for 10:46; the calendar carries
    // it over into 11:15.
    fields.minute = (quarterAtOrAfter + 1) * kMinutesPerQuarter;
    fields.second = 0;
    return calendar().dateFromComponents(fields).value_or(date);
}

ns::Date dateToNearest15MinutesDateByAdding10Minutes(ns::Date date) {
    // 10:00 becomes 10:10, whose next quarter is 10:15, and the extra quarter makes it 10:30.
    return dateToNearest15Minutes(dateByAddingMinutes(date, 10));
}

ns::Date orderTaStartTime(ns::Date date) {
    // Takes back the extra quarter that dateToNearest15Minutes adds: 10:01 goes to 10:30 and then
    // 10:15. As seconds are dropped, 10:00:30 gives 10:00, a little before the date itself.
    return dateBySubtractingMinutes(dateToNearest15Minutes(date), kMinutesPerQuarter);
}

ns::Date dateByReplaceHour(ns::Date date, int hour) {
    auto fields = calendar().components(date);
    fields.hour = hour;
    // An hour of 24 at 10:20 carries over to 00:20 of the next day. If the calendar can make no
    // date from the fields, the original date is returned.
    return calendar().dateFromComponents(fields).value_or(date);
}

ns::Date dateByReplaceMinute(ns::Date date, int minute) {
    auto fields = calendar().components(date);
    fields.minute = minute;
    return calendar().dateFromComponents(fields).value_or(date);
}

ns::DateDifference componentsWithOffsetFromDate(ns::Date date, ns::Date other) {
    using enum ns::CalendarUnit;
    // The span runs from `other` to `date`, so the fields are positive when `date` is the later
    // one. It is shared out over the units, so 90 minutes come out as 1 hour and 30 minutes.
    return calendar().difference(other, date, {year, month, week, weekdayOrdinal, day, weekday, hour, minute, second});
}

int minutesAfterDate(ns::Date date, ns::Date other) {
    // Asking for minutes alone puts the whole span into that field: 90 minutes give 90, not 30.
    return calendar().difference(other, date, {ns::CalendarUnit::minute}).minutes;
}
int minutesBeforeDate(ns::Date date, ns::Date other) { return minutesAfterDate(other, date); }
int hoursAfterDate(ns::Date date, ns::Date other) {
    return calendar().difference(other, date, {ns::CalendarUnit::hour}).hours;
}
int hoursBeforeDate(ns::Date date, ns::Date other) { return hoursAfterDate(other, date); }
int daysAfterDate(ns::Date date, ns::Date other) {
    // Counts full days of elapsed span, not changes of date: from 23:40 to 00:10 the next morning
    // gives 0, where daysBetweenDays gives 1.
    return calendar().difference(other, date, {ns::CalendarUnit::day}).days;
}
int daysBeforeDate(ns::Date date, ns::Date other) { return daysAfterDate(other, date); }
int distanceInDaysToDate(ns::Date date, ns::Date other) { return daysBeforeDate(date, other); }

// Shifting the date instead of adding 1 to the hour makes 23:45 give 0, not 24.
int nearestHour(ns::Date date) { return minute(date) < 30 ? hour(date) : hour(dateByAddingHours(date, 1)); }
int hour(ns::Date date) { return calendar().components(date).hour; }
int minute(ns::Date date) { return calendar().components(date).minute; }
int seconds(ns::Date date) { return calendar().components(date).second; }
int day(ns::Date date) { return calendar().components(date).day; }
int month(ns::Date date) { return calendar().components(date).month; }
int year(ns::Date date) { return calendar().components(date).year; }
int weekday(ns::Date date) { return calendar().components(date).weekday; }
int nthWeekday(ns::Date date) { return calendar().weekdayOrdinal(date); }
int week(ns::Date date) { return calendar().weekOfMonth(date); }
double timeIntervalSince1970InMilliSecond(ns::Date date) { return date.timeIntervalSince1970() * 1000; }

// Chinese characters are not pattern letters, so the formatter copies them into the text as they
// stand.
std::string formattedTime(ns::Date date) { return stringByDayFromToday(date, {"HH:mm", "昨天", "前天", "MM-dd"}); }

std::string formattedTimeWithDetail(ns::Date date) {
    return stringByDayFromToday(date, {"HH:mm", "昨天 HH:mm", "前天 HH:mm", "MM月dd日 HH:mm"});
}

std::string timeIntervalDescription(ns::Date date) {
    // Elapsed seconds decide here, not calendar days: 23:40 yesterday seen at 00:10 is still
    // minutes ago. A date in the future gives a negative number and falls under the first case.
    const double seconds = ns::Date::now().timeIntervalSinceDate(date);
    if (seconds < 60)
        return localizedString("NSDateCategory.text1");
    if (seconds < 3600)
        return localizedWithNumber("NSDateCategory.text2", seconds / 60);
    if (seconds < 86400)
        return localizedWithNumber("NSDateCategory.text3", seconds / 3600);
    // The limits are 30 days here and 365 days below. Fractions are kept, so 129600 seconds pass
    // 1.5 to the text.
    if (seconds < 2592000)
        return localizedWithNumber("NSDateCategory.text4", seconds / 86400);
    // Here the table text is a date pattern for the formatter, not a text to fill in.
    if (seconds < 31536000)
        return formatted(date, localizedString("NSDateCategory.text5"));
    return localizedWithNumber("NSDateCategory.text6", seconds / 31536000);
}

std::string minuteDescription(ns::Date date) {
    // The sign is turned so that past days count up: yesterday is 1.
    const int daysAgo = -dayFromToday(date);
    if (daysAgo == 0)
        return formatted(date, "ah:mm");
    if (daysAgo == 1)
        return localizedWithText("NSDateCategory.text7", formatted(date, "ah:mm"));
    // Two to six days back, the weekday name is unambiguous; seven days back it would be today's
    // own, so the full date takes over from there.
    if (daysAgo < kDaysPerWeek)
        return formatted(date, "EEEE ah:mm");
    return formatted(date, "yyyy-MM-dd ah:mm");
}

std::string formattedDateDescription(ns::Date date) {
    const double seconds = std::trunc(ns::Date::now().timeIntervalSinceDate(date));
    if (seconds < 60)
        return localizedString("NSDateCategory.text1");
    // Units are cut, not rounded, so 119 seconds read as 1 minute.
    if (seconds < 3600)
        return localizedWithNumber("NSDateCategory.text2", std::trunc(seconds / 60));
    // This comes before the day tests, so within 6 hours the age wins even across midnight: 23:00
    // seen at 02:00 reads as 3 hours ago, not as yesterday.
    if (seconds < 21600)
        return localizedWithNumber("NSDateCategory.text3", std::trunc(seconds / 3600));
    if (isToday(date))
        return localizedWithText("NSDateCategory.text14", formatted(date, "HH:mm"));
    if (isYesterday(date))
        return localizedWithText("NSDateCategory.text7", formatted(date, "HH:mm"));
    return formatted(date, "yyyy-MM-dd HH:mm");
}

} // namespace kvr::category
