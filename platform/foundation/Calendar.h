#pragma once
// The gregorian calendar in a time zone, with the week rules of a locale's region: the fields of a
// date, a date from fields, the start of a day, arithmetic in calendar units and the calendar
// difference between two dates.
#include "foundation/Date.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

#include <unicode/calendar.h>

#include <initializer_list>
#include <memory>
#include <optional>

namespace ns {

/// Weekdays are numbered 1 (Sunday) to 7 (Saturday).
enum Weekday { kSunday = 1, kMonday = 2, kTuesday, kWednesday, kThursday, kFriday, kSaturday };

struct DateComponents {
    int year = 1;
    int month = 1; ///< 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    /// Filled in by Calendar::components; dateFromComponents ignores it.
    int weekday = 0;

    bool operator==(const DateComponents&) const = default;
};

/// A weekday ordinal counts in weeks and a weekday in days; each is taken only after the units of
/// its own length (weeks, days) when those are asked for too.
enum class CalendarUnit { year, month, week, weekdayOrdinal, day, weekday, hour, minute, second };

/// A calendar difference; the units not asked for stay 0.
struct DateDifference {
    int years = 0;
    int months = 0;
    int weeks = 0;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int weekdays = 0;
    int weekdayOrdinals = 0;

    bool operator==(const DateDifference&) const = default;
};

class Calendar {
public:
    explicit Calendar(const TimeZone& timeZone = TimeZone::defaultTimeZone(),
                      const Locale& locale = Locale::currentLocale());

    /// The calendar of the default time zone and the current locale.
    static Calendar currentCalendar() { return Calendar(); }

    DateComponents components(Date date) const;
    /// The week of the month: 1 for the week holding the 1st, weeks starting on the region's first
    /// weekday.
    int weekOfMonth(Date date) const;
    /// The ordinal of the date's weekday in its month: 2 on the second Monday.
    int weekdayOrdinal(Date date) const;
    /// Calendar days from the day of `from` to the day of `to`, whatever their times of day: from
    /// today 00:10 to yesterday 23:40 is -1.
    int daysBetweenDays(Date from, Date to) const;
    /// The date of those local fields; values past their range carry over ("February 30" is in
    /// March). Nothing when the fields name no representable date.
    std::optional<Date> dateFromComponents(const DateComponents& components) const;

    /// Local midnight of the date's day, or the day's first moment when a daylight-saving change
    /// skips midnight.
    Date startOfDayForDate(Date date) const;
    /// The same local time `days` days later (earlier when negative).
    Date dateByAddingDays(int days, Date date) const;
    /// The moment `hours` hours (`minutes` minutes) later; a daylight-saving change does not stretch it.
    Date dateByAddingHours(int hours, Date date) const;
    Date dateByAddingMinutes(int minutes, Date date) const;
    /// The same local time `months` months later; a day past the end of the target month becomes
    /// its last day (January 31 + 1 month is the end of February).
    Date dateByAddingMonths(int months, Date date) const;

    /// The difference from `from` to `to` in the given units: largest unit first, each takes the
    /// whole amount that fits after the larger ones, cut toward zero (negative when `to` is earlier).
    /// Days are calendar days, so a day shortened by a daylight-saving change still counts as one.
    DateDifference difference(Date from, Date to, std::initializer_list<CalendarUnit> units) const;

    /// The first day of the week in the locale's region (kSunday in the US, kMonday in Germany).
    Weekday firstWeekday() const;

private:
    std::unique_ptr<icu::Calendar> at(Date date) const;
    int fieldOf(UCalendarDateFields field, Date date) const;
    Date dateOf(icu::Calendar& calendar, Date fallback) const;
    Date adding(UCalendarDateFields field, int amount, Date date) const;

    std::shared_ptr<const icu::Calendar> prototype_;
};

} // namespace ns
