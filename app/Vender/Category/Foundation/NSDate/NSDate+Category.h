#pragma once
// Calendar tests, arithmetic and display texts of dates. Everything is in the current calendar:
// gregorian, in the default time zone with the current locale's week rules. Days, hours and minutes
// are added as calendar units; weeks run from Monday to Sunday.
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <cstdint>
#include <string>

namespace kvr::category {

// Making dates.

/// The date `interval` seconds after 1970; a value above 140000000000 is taken as milliseconds.
ns::Date dateWithTimeIntervalInMilliSecondSince1970(double interval);
/// formattedTime of the date `milliseconds` after 1970 (seconds are accepted as above).
std::string formattedTimeFromTimeInterval(std::int64_t milliseconds);
ns::Date dateWithDaysFromNow(int days);
ns::Date dateWithDaysBeforeNow(int days);
ns::Date dateWithHoursFromNow(int hours);
ns::Date dateWithHoursBeforeNow(int hours);
ns::Date dateWithMinutesFromNow(int minutes);
ns::Date dateWithMinutesBeforeNow(int minutes);
ns::Date dateTomorrow();
ns::Date dateYesterday();

// Tests. Two dates are on the same day when their calendar days are the same.

bool isEqualToDateIgnoringTime(ns::Date date, ns::Date other);
bool isToday(ns::Date date);
bool isTomorrow(ns::Date date);
bool isYesterday(ns::Date date);
/// In the same Monday-to-Sunday week.
bool isSameWeekAsDate(ns::Date date, ns::Date other);
bool isThisWeek(ns::Date date);
bool isNextWeek(ns::Date date);
bool isLastWeek(ns::Date date);
bool isSameMonthAsDate(ns::Date date, ns::Date other);
bool isThisMonth(ns::Date date);
bool isSameYearAsDate(ns::Date date, ns::Date other);
bool isThisYear(ns::Date date);
bool isNextYear(ns::Date date);
bool isLastYear(ns::Date date);
bool isEarlierThanDate(ns::Date date, ns::Date other);
bool isEarlierThanOrEqualToDate(ns::Date date, ns::Date other);
bool isLaterThanDate(ns::Date date, ns::Date other);
bool isInPast(ns::Date date);
bool isInFuture(ns::Date date);
/// Saturday or Sunday.
bool isTypicallyWeekend(ns::Date date);
bool isTypicallyWorkday(ns::Date date);

// Arithmetic. A result that would lie outside the calendar leaves the date as it is.

ns::Date dateByAddingDays(ns::Date date, int days);
ns::Date dateBySubtractingDays(ns::Date date, int days);
ns::Date dateByAddingHours(ns::Date date, int hours);
ns::Date dateBySubtractingHours(ns::Date date, int hours);
ns::Date dateByAddingMinutes(ns::Date date, int minutes);
ns::Date dateBySubtractingMinutes(ns::Date date, int minutes);
/// The first moment of the date's day (00:00:00, or the moment a daylight-saving change starts it).
ns::Date dateAtStartOfDay(ns::Date date);
/// Monday 00:00:00 of the date's week.
ns::Date dateAtStartOfWeek(ns::Date date);
/// The last second of the Sunday that ends the date's week.
ns::Date dateAtEndOfWeek(ns::Date date);

/// The quarter-hour at or after the date's whole minute, plus 15 minutes; seconds become 0
/// (10:00:30 gives 10:15, 10:01 gives 10:30, 10:46 gives 11:15, 23:50 gives 00:15 of the next day).
ns::Date dateToNearest15Minutes(ns::Date date);
/// dateToNearest15Minutes of the date 10 minutes later.
ns::Date dateToNearest15MinutesDateByAdding10Minutes(ns::Date date);
/// The quarter-hour at or after the date's whole minute (10:00 stays, 10:01 gives 10:15): the
/// default start of an order.
ns::Date orderTaStartTime(ns::Date date);

/// The date with its hour (minute) set; values out of range carry into the next unit.
ns::Date dateByReplaceHour(ns::Date date, int hour);
ns::Date dateByReplaceMinute(ns::Date date, int minute);

/// The calendar difference from `other` to `date` in years, months, weeks, weekday ordinals, days,
/// weekdays, hours, minutes and seconds.
ns::DateDifference componentsWithOffsetFromDate(ns::Date date, ns::Date other);
/// Whole calendar units from `other` to `date` (after) or from `date` to `other` (before), cut
/// toward zero.
int minutesAfterDate(ns::Date date, ns::Date other);
int minutesBeforeDate(ns::Date date, ns::Date other);
int hoursAfterDate(ns::Date date, ns::Date other);
int hoursBeforeDate(ns::Date date, ns::Date other);
int daysAfterDate(ns::Date date, ns::Date other);
int daysBeforeDate(ns::Date date, ns::Date other);
/// Whole calendar days from `date` to `other` (daysBeforeDate).
int distanceInDaysToDate(ns::Date date, ns::Date other);

// Fields.

/// The date's hour, or the next hour from minute 30 on.
int nearestHour(ns::Date date);
int hour(ns::Date date);
int minute(ns::Date date);
int seconds(ns::Date date);
int day(ns::Date date);
int month(ns::Date date);
int year(ns::Date date);
/// 1 is Sunday.
int weekday(ns::Date date);
/// The ordinal of the weekday in its month (2 on the second Monday).
int nthWeekday(ns::Date date);
/// The week of the month.
int week(ns::Date date);
double timeIntervalSince1970InMilliSecond(ns::Date date);

// Display texts.

/// The time in a list by the date's calendar day: today "HH:mm", yesterday "昨天", the day before
/// "前天", any other day "MM-dd".
std::string formattedTime(ns::Date date);
/// As formattedTime, with the time: "HH:mm", "昨天 HH:mm", "前天 HH:mm", "MM月dd日 HH:mm".
std::string formattedTimeWithDetail(ns::Date date);
/// How long ago: just now, minutes, hours or days ago (fractions rounded by the text), the day
/// within the last year, then years ago.
std::string timeIntervalDescription(ns::Date date);
/// Today "ah:mm", yesterday that time in the text for yesterday, within a week "EEEE ah:mm",
/// otherwise "yyyy-MM-dd ah:mm".
std::string minuteDescription(ns::Date date);
/// Just now, whole minutes or hours ago (up to 6 hours), then "today"/"yesterday" with "HH:mm", or
/// "yyyy-MM-dd HH:mm".
std::string formattedDateDescription(ns::Date date);

} // namespace kvr::category
