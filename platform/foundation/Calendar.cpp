/*
 * Does date arithmetic in a time zone and locale by handing it to ICU's Gregorian calendar. Each
 * Calendar holds a shared prototype taken from a small cache; an operation clones it, sets the
 * clone to a date, then reads, changes or compares fields there, so the prototype itself stays as
 * it was made. ICU reports failures through a status argument: they are logged in most operations,
 * and those that move a date then give back the date they started from.
 */
#include "foundation/Calendar.h"

#include "foundation/Log.h"
#include "foundation/LruCache.h"

#include <unicode/gregocal.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ns {
namespace {

// Ties a unit to the ICU field that measures it and to the member of DateDifference that receives
// the amount, so one loop can serve them all.
struct UnitField {
    CalendarUnit unit;
    UCalendarDateFields field;
    int DateDifference::*amount;
};

// Largest first: a difference takes each unit after the larger ones.
constexpr UnitField kUnitFields[] = {
    {CalendarUnit::year, UCAL_YEAR, &DateDifference::years},
    {CalendarUnit::month, UCAL_MONTH, &DateDifference::months},
    {CalendarUnit::week, UCAL_WEEK_OF_YEAR, &DateDifference::weeks},
    {CalendarUnit::weekdayOrdinal, UCAL_DAY_OF_WEEK_IN_MONTH, &DateDifference::weekdayOrdinals},
    {CalendarUnit::day, UCAL_DATE, &DateDifference::days},
    {CalendarUnit::weekday, UCAL_DAY_OF_WEEK, &DateDifference::weekdays},
    {CalendarUnit::hour, UCAL_HOUR_OF_DAY, &DateDifference::hours},
    {CalendarUnit::minute, UCAL_MINUTE, &DateDifference::minutes},
    {CalendarUnit::second, UCAL_SECOND, &DateDifference::seconds},
};

// When ICU cannot make a calendar for the locale, the root locale stands in, with the same zone.
std::shared_ptr<const icu::Calendar> madeCalendar(const TimeZone& timeZone, const Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_shared<icu::GregorianCalendar>(timeZone.icuZone(), locale.icuLocale(), status);
    if (U_FAILURE(status)) {
        KVR_LOGE("cannot make a calendar for {} in {}: {}", locale.identifier(), timeZone.name(), u_errorName(status));
        // ICU functions do nothing when handed a status that already holds a failure, so it is
        // reset before the second try.
        status = U_ZERO_ERROR;
        calendar = std::make_shared<icu::GregorianCalendar>(timeZone.icuZone(), icu::Locale::getRoot(), status);
    }
    return calendar;
}

/// The calendars made last, by locale and zone. Making one reads the locale's week data, and the
/// lists make calendars for every time and birthday they show, of two or three zones and locales
/// in turn (a birthday is read in UTC, an age in the local zone); calendars share their prototype,
/// which nothing changes.
std::shared_ptr<const icu::Calendar> recentCalendar(const TimeZone& timeZone, const Locale& locale)
{
    static LruCache<std::string, std::shared_ptr<const icu::Calendar>> recent(4);
    // The line break keeps the two names apart, so different pairs do not run together into one
    // key.
    const auto key = locale.identifier() + '\n' + timeZone.name();
    if (auto prototype = recent.get(key))
        return *prototype;
    std::shared_ptr<const icu::Calendar> prototype = madeCalendar(timeZone, locale);
    recent.put(key, prototype);
    return prototype;
}

} // namespace

Calendar::Calendar(const TimeZone& timeZone, const Locale& locale) : prototype_(recentCalendar(timeZone, locale)) {}

std::unique_ptr<icu::Calendar> Calendar::at(Date date) const
{
    // setTime and the field calls of the callers change the calendar, so they get a copy of their
    // own.
    std::unique_ptr<icu::Calendar> calendar(prototype_->clone());
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(date.millisecondsSince1970(), status);
    if (U_FAILURE(status))
        KVR_LOGE("date {} is outside the calendar: {}", date.timeIntervalSince1970(), u_errorName(status));
    return calendar;
}

Date Calendar::dateOf(icu::Calendar& calendar, Date fallback) const
{
    // ICU works out changed fields only when the time is asked for, so a failure of earlier set()
    // calls shows up here.
    UErrorCode status = U_ZERO_ERROR;
    const UDate milliseconds = calendar.getTime(status);
    if (U_FAILURE(status)) {
        KVR_LOGE("calendar result outside its range: {}", u_errorName(status));
        return fallback;
    }
    return Date::fromMillisecondsSince1970(milliseconds);
}

DateComponents Calendar::components(Date date) const
{
    const auto calendar = at(date);
    UErrorCode status = U_ZERO_ERROR;
    DateComponents result;
    // The extended year runs on through the era change (1 BC is 0, 2 BC is -1), where UCAL_YEAR
    // would count within each era.
    result.year = calendar->get(UCAL_EXTENDED_YEAR, status);
    // ICU counts months from 0, so January becomes 1; dateFromComponents takes the 1 off again.
    result.month = calendar->get(UCAL_MONTH, status) + 1;
    result.day = calendar->get(UCAL_DATE, status);
    result.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    result.minute = calendar->get(UCAL_MINUTE, status);
    result.second = calendar->get(UCAL_SECOND, status);
    result.weekday = calendar->get(UCAL_DAY_OF_WEEK, status);
    // One check covers all the reads above: after a failure the status stays set and the later
    // calls leave it alone.
    if (U_FAILURE(status))
        KVR_LOGE("cannot read the fields of {}: {}", date.timeIntervalSince1970(), u_errorName(status));
    return result;
}

int Calendar::fieldOf(UCalendarDateFields field, Date date) const
{
    UErrorCode status = U_ZERO_ERROR;
    const int value = at(date)->get(field, status);
    if (U_FAILURE(status))
        KVR_LOGE("cannot read field {} of {}: {}", static_cast<int>(field), date.timeIntervalSince1970(),
                 u_errorName(status));
    return value;
}

int Calendar::weekOfMonth(Date date) const { return fieldOf(UCAL_WEEK_OF_MONTH, date); }

int Calendar::weekdayOrdinal(Date date) const { return fieldOf(UCAL_DAY_OF_WEEK_IN_MONTH, date); }

// Counts midnights passed in the calendar's zone, not spans of 24 hours: 23:59 to 00:01 the next
// day is 1, and 00:01 to 23:59 of one day is 0. Negative when `to` falls on an earlier day.
int Calendar::daysBetweenDays(Date from, Date to) const
{
    return fieldOf(UCAL_JULIAN_DAY, to) - fieldOf(UCAL_JULIAN_DAY, from);
}

std::optional<Date> Calendar::dateFromComponents(const DateComponents& components) const
{
    std::unique_ptr<icu::Calendar> calendar(prototype_->clone());
    // Without this, fields left from the prototype's own time, such as its milliseconds, would get
    // into the result.
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, components.year);
    calendar->set(UCAL_MONTH, components.month - 1);
    // ICU's calendars are lenient unless told otherwise, so a day past the month's end rolls over:
    // 31 April becomes 1 May. The weekday in `components` is not used.
    calendar->set(UCAL_DATE, components.day);
    calendar->set(UCAL_HOUR_OF_DAY, components.hour);
    calendar->set(UCAL_MINUTE, components.minute);
    calendar->set(UCAL_SECOND, components.second);
    UErrorCode status = U_ZERO_ERROR;
    const UDate milliseconds = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return Date::fromMillisecondsSince1970(milliseconds);
}

Date Calendar::startOfDayForDate(Date date) const
{
    const auto calendar = at(date);
    // Some zones change their clocks at midnight. If 00:00 is skipped, the day starts at the next
    // valid time, such as 01:00; if it comes twice, the first one counts.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->set(UCAL_HOUR_OF_DAY, 0);
    calendar->set(UCAL_MINUTE, 0);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    return dateOf(*calendar, date);
}

// Moves by calendar rules, not by fixed lengths. Months keep the day where they can and otherwise
// take the month's last: 31 January plus 1 month is 28 or 29 February. Days keep the time of day
// across a clock change, while hours and minutes are elapsed time. A negative amount moves back.
Date Calendar::adding(UCalendarDateFields field, int amount, Date date) const
{
    const auto calendar = at(date);
    UErrorCode status = U_ZERO_ERROR;
    calendar->add(field, amount, status);
    if (U_FAILURE(status)) {
        KVR_LOGE("cannot move {} by {}: {}", date.timeIntervalSince1970(), amount, u_errorName(status));
        return date;
    }
    return dateOf(*calendar, date);
}

Date Calendar::dateByAddingDays(int days, Date date) const { return adding(UCAL_DATE, days, date); }

Date Calendar::dateByAddingHours(int hours, Date date) const { return adding(UCAL_HOUR_OF_DAY, hours, date); }

Date Calendar::dateByAddingMinutes(int minutes, Date date) const { return adding(UCAL_MINUTE, minutes, date); }

Date Calendar::dateByAddingMonths(int months, Date date) const { return adding(UCAL_MONTH, months, date); }

DateDifference Calendar::difference(Date from, Date to, std::initializer_list<CalendarUnit> units) const
{
    // Whole milliseconds at both ends, so that a difference of whole seconds is never cut short by
    // a rounding error of the floating-point times.
    const auto calendar = at(from);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(std::round(from.millisecondsSince1970()), status);
    const UDate target = std::round(to.millisecondsSince1970());
    DateDifference result;
    // The table's order decides, not the order of `units`, and a unit left out passes its share to
    // the smaller ones. From 15 January to 20 March, month and day give 2 and 5; day alone gives
    // 64 in a common year.
    for (const auto& [unit, icuField, amount] : kUnitFields) {
        if (std::find(units.begin(), units.end(), unit) == units.end())
            continue;
        // fieldDifference also moves the calendar forward by the amount it returns, so the next
        // unit measures only what remains. With `to` before `from` the amounts are negative.
        result.*amount = calendar->fieldDifference(target, icuField, status);
        if (U_FAILURE(status)) {
            KVR_LOGE("no difference from {} to {}: {}", from.timeIntervalSince1970(), to.timeIntervalSince1970(),
                     u_errorName(status));
            // Amounts already found are dropped too, so a caller does not get a difference that is
            // only partly filled.
            return {};
        }
    }
    return result;
}

Weekday Calendar::firstWeekday() const
{
    UErrorCode status = U_ZERO_ERROR;
    const auto first = prototype_->getFirstDayOfWeek(status);
    // The locale's week data decides the day. The cast relies on Weekday numbering the days as ICU
    // does, from Sunday as 1.
    return U_SUCCESS(status) ? static_cast<Weekday>(first) : kSunday;
}

} // namespace ns
