/*
 * Checks the date helpers: quarter-hour rounding, list and relative time texts, calendar tests and
 * arithmetic, and duration texts. Inputs are local wall-clock strings turned into dates, and
 * resulting dates are turned back into strings for comparison. Helpers that take no reference date
 * work from the pinned now, so many expected values hold only for that moment. Most edge cases sit
 * at midnight, at week ends or at the switch from one unit to the next.
 */
#include "Vender/Category/Foundation/NSDate/NSDate+Category.h"
#include "Vender/Category/Foundation/NSDate/NSDate+CurrentTimeMillis.h"
#include "Vender/Category/Foundation/NSDate/NSDate+TimeInterval.h"
#include "Vender/Category/Foundation/NSDateFormatter/NSDateFormatter+Category.h"

#include "support/PlatformTest.h"

#include <string>
#include <vector>

namespace kvr::category {
namespace {

// The pinned now is Monday 2024-05-20 10:00:00 in Shanghai.
class DateCategoryTest : public test::PlatformTest {
protected:
    // Turns a result back into the format localTime reads, so a failed check shows two readable
    // times.
    static std::string local(ns::Date date) { return defaultDateFormatter().stringFromDate(date); }
};

TEST_F(DateCategoryTest, QuarterHourStartTimes) {
    struct Case {
        const char* time;
        const char* nearest15;
        const char* orderStart;
    };
    // In spite of its name the first helper does not pick the nearest quarter: it gives the order
    // start plus 15 minutes. The order start rounds up to a quarter-hour by the minute alone and
    // ignores seconds, so 10:00:30 stays at 10:00 but 10:01:00 moves to 10:15. Late times carry
    // into the next day or year.
    const std::vector<Case> cases = {
        {"2024-05-20 10:00:00", "2024-05-20 10:15:00", "2024-05-20 10:00:00"},
        {"2024-05-20 10:00:30", "2024-05-20 10:15:00", "2024-05-20 10:00:00"},
        {"2024-05-20 10:01:00", "2024-05-20 10:30:00", "2024-05-20 10:15:00"},
        {"2024-05-20 10:14:00", "2024-05-20 10:30:00", "2024-05-20 10:15:00"},
        {"2024-05-20 10:15:00", "2024-05-20 10:30:00", "2024-05-20 10:15:00"},
        {"2024-05-20 10:44:00", "2024-05-20 11:00:00", "2024-05-20 10:45:00"},
        {"2024-05-20 10:45:00", "2024-05-20 11:00:00", "2024-05-20 10:45:00"},
        {"2024-05-20 10:46:00", "2024-05-20 11:15:00", "2024-05-20 11:00:00"},
        {"2024-05-20 23:50:00", "2024-05-21 00:15:00", "2024-05-21 00:00:00"},
        {"2024-12-31 23:59:59", "2025-01-01 00:15:00", "2025-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(local(dateToNearest15Minutes(localTime(c.time))), c.nearest15) << c.time;
        EXPECT_EQ(local(orderTaStartTime(localTime(c.time))), c.orderStart) << c.time;
    }
    // The order form's earliest start: the quarter-hour at or after ten minutes from now, plus 15.
    EXPECT_EQ(local(dateToNearest15MinutesDateByAdding10Minutes(localTime("2024-05-20 10:05:00"))),
              "2024-05-20 10:30:00");
    // 10:06 plus ten minutes is 10:16, which rounds up to 10:30, and 15 more make 10:45. One
    // minute earlier the sum is exactly 10:15 and no rounding takes place.
    EXPECT_EQ(local(dateToNearest15MinutesDateByAdding10Minutes(localTime("2024-05-20 10:06:00"))),
              "2024-05-20 10:45:00");
}

TEST_F(DateCategoryTest, ListTimesGoByCalendarDayAroundMidnight) {
    struct Case {
        const char* time;
        const char* brief;
        const char* detailed;
    };
    // Today shows the time alone, the two days before have words of their own, and older days show
    // a date. Tomorrow has no word here and is written as a date too.
    const std::vector<Case> cases = {
        {"2024-05-20 09:59:00", "09:59", "09:59"},
        {"2024-05-20 00:10:00", "00:10", "00:10"},
        {"2024-05-19 23:40:00", "昨天", "昨天 23:40"}, // not "23:40": less than an hour before today began
        {"2024-05-19 00:00:00", "昨天", "昨天 00:00"},
        {"2024-05-18 23:59:00", "前天", "前天 23:59"},
        {"2024-05-18 00:00:00", "前天", "前天 00:00"},
        {"2024-05-17 23:30:00", "05-17", "05月17日 23:30"},
        {"2024-05-21 00:30:00", "05-21", "05月21日 00:30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formattedTime(localTime(c.time)), c.brief) << c.time;
        EXPECT_EQ(formattedTimeWithDetail(localTime(c.time)), c.detailed) << c.time;
    }

    // Ten minutes after midnight, a message of twenty minutes ago is yesterday's.
    setNow(localTime("2024-05-20 00:10:00"));
    EXPECT_EQ(formattedTime(localTime("2024-05-19 23:50:00")), "昨天");
    EXPECT_EQ(formattedTime(localTime("2024-05-20 00:05:00")), "00:05");
}

TEST_F(DateCategoryTest, TimestampsInMillisecondsOrSeconds) {
    const ns::Date yesterdayEvening = localTime("2024-05-19 23:40:00");
    const double seconds = yesterdayEvening.timeIntervalSince1970();
    EXPECT_EQ(dateWithTimeIntervalInMilliSecondSince1970(seconds * 1000), yesterdayEvening);
    // The same helper takes seconds or milliseconds and has only the size of the number to tell
    // them apart.
    EXPECT_EQ(dateWithTimeIntervalInMilliSecondSince1970(seconds), yesterdayEvening);
    EXPECT_EQ(formattedTimeFromTimeInterval(static_cast<std::int64_t>(seconds) * 1000), "昨天");
    EXPECT_EQ(timeIntervalSince1970InMilliSecond(yesterdayEvening), seconds * 1000);

    setNow(ns::Date(1716170400.123456));
    // Digits below the millisecond are dropped: .123456 s becomes 123 ms.
    EXPECT_EQ(currenttimemillis::currentTimeMillis(), 1716170400123);
}

TEST_F(DateCategoryTest, RelativeTimes) {
    struct Case {
        double secondsAgo;
        const char* interval;
        const char* described;
    };
    // The two texts part after a few hours: the interval keeps counting units, while the
    // description turns to a clock time with the day, then to a full date. Two years are counted
    // here as 2 x 365 days; the leap day of 2024 lies between, so the date comes out as 21 May,
    // not 20 May.
    const std::vector<Case> cases = {
        {-300, "刚刚", "刚刚"},
        {59, "刚刚", "刚刚"},
        {60, "1分钟前", "1分钟前"},
        {119, "2分钟前", "1分钟前"}, // a fraction of a minute is rounded, or cut
        {3 * 3600, "3小时前", "3小时前"},
        {6 * 3600, "6小时前", "今天 04:00"},
        {11 * 3600, "11小时前", "昨天 23:00"},
        {3 * 86400, "3天前", "2024-05-17 10:00"},
        {40 * 86400, "04月10日", "2024-04-10 10:00"},
        {2 * 31536000, "2年前", "2022-05-21 10:00"},
    };
    for (const auto& c : cases) {
        // The sign is turned, so -300 means five minutes in the future, which both helpers treat
        // as just now.
        const ns::Date date = kPinnedNow.dateByAddingTimeInterval(-c.secondsAgo);
        EXPECT_EQ(timeIntervalDescription(date), c.interval) << c.secondsAgo;
        EXPECT_EQ(formattedDateDescription(date), c.described) << c.secondsAgo;
    }
}

TEST_F(DateCategoryTest, MinuteDescriptionsByDay) {
    // The clock has twelve hours with a morning or afternoon word. Six days back the weekday is
    // still used; seven days back it would be a Monday like today, and the full date is written
    // instead.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"2024-05-20 09:30:00", "上午9:30"},
        {"2024-05-19 23:40:00", "昨天 下午11:40"},
        {"2024-05-14 08:00:00", "星期二 上午8:00"},
        {"2024-05-13 08:00:00", "2024-05-13 上午8:00"},
    };
    for (const auto& [time, text] : cases)
        EXPECT_EQ(minuteDescription(localTime(time)), text) << time;
}

TEST_F(DateCategoryTest, DayWeekMonthAndYearTests) {
    EXPECT_TRUE(isToday(localTime("2024-05-20 00:00:00")));
    EXPECT_TRUE(isYesterday(localTime("2024-05-19 23:59:59")));
    EXPECT_TRUE(isTomorrow(localTime("2024-05-21 00:00:00")));
    EXPECT_FALSE(isToday(localTime("2024-05-21 00:00:00")));
    EXPECT_TRUE(isEqualToDateIgnoringTime(localTime("2024-03-01 00:00:00"), localTime("2024-03-01 23:59:59")));
    EXPECT_TRUE(isToday(dateAtStartOfDay(kPinnedNow)));
    EXPECT_TRUE(isTomorrow(dateTomorrow()));
    EXPECT_TRUE(isYesterday(dateYesterday()));

    // Weeks run Monday to Sunday, also across the end of a month.
    EXPECT_TRUE(isSameWeekAsDate(localTime("2024-05-27 00:00:00"), localTime("2024-06-02 23:59:59")));
    EXPECT_FALSE(isSameWeekAsDate(localTime("2024-06-02 23:59:59"), localTime("2024-06-03 00:00:00")));
    // 2 June is a Sunday and closes the week that began on 27 May, so the start lies in the month
    // before.
    EXPECT_EQ(local(dateAtStartOfWeek(localTime("2024-06-02 15:00:00"))), "2024-05-27 00:00:00");
    EXPECT_EQ(local(dateAtEndOfWeek(localTime("2024-05-27 00:00:00"))), "2024-06-02 23:59:59");
    // Now is a Monday, so this week runs from 20 to 26 May. Sunday the 19th is yesterday and yet
    // belongs to last week.
    EXPECT_TRUE(isThisWeek(localTime("2024-05-26 23:00:00")));
    EXPECT_TRUE(isNextWeek(localTime("2024-05-27 01:00:00")));
    EXPECT_TRUE(isLastWeek(localTime("2024-05-19 23:00:00")));
    EXPECT_FALSE(isThisWeek(localTime("2024-05-19 23:00:00")));

    EXPECT_TRUE(isThisMonth(localTime("2024-05-01 00:00:00")));
    // The same month of another year does not count as the same month.
    EXPECT_FALSE(isSameMonthAsDate(localTime("2024-05-01 00:00:00"), localTime("2023-05-01 00:00:00")));
    EXPECT_TRUE(isThisYear(localTime("2024-01-01 00:00:00")));
    EXPECT_TRUE(isNextYear(localTime("2025-12-31 23:00:00")));
    EXPECT_TRUE(isLastYear(localTime("2023-12-31 23:00:00")));
    EXPECT_FALSE(isThisYear(localTime("2023-12-31 23:00:00")));

    EXPECT_TRUE(isTypicallyWeekend(localTime("2024-05-18 12:00:00")));
    EXPECT_TRUE(isTypicallyWeekend(localTime("2024-05-19 12:00:00")));
    EXPECT_TRUE(isTypicallyWorkday(kPinnedNow));

    EXPECT_TRUE(isInPast(kPinnedNow.dateByAddingTimeInterval(-1)));
    // The comparison is strict: the present moment is not in the past.
    EXPECT_FALSE(isInPast(kPinnedNow));
    EXPECT_TRUE(isInFuture(kPinnedNow.dateByAddingTimeInterval(1)));
    EXPECT_TRUE(isEarlierThanOrEqualToDate(kPinnedNow, kPinnedNow));
    EXPECT_FALSE(isEarlierThanDate(kPinnedNow, kPinnedNow));
}

TEST_F(DateCategoryTest, CalendarArithmeticAndFields) {
    const ns::Date time = localTime("2024-05-20 10:29:45");
    // Values beyond the normal range carry over: hour 25 is 01 on the next day, and minute 75
    // counts from 10:00 to 11:15. The smaller fields are kept.
    EXPECT_EQ(local(dateByReplaceHour(time, 25)), "2024-05-21 01:29:45");
    EXPECT_EQ(local(dateByReplaceMinute(time, 75)), "2024-05-20 11:15:45");
    EXPECT_EQ(local(dateBySubtractingDays(time, 20)), "2024-04-30 10:29:45");
    // Counts from the pinned 10:00:00, not from the time used around it.
    EXPECT_EQ(local(dateWithMinutesBeforeNow(90)), "2024-05-20 08:30:00");
    EXPECT_EQ(nearestHour(time), 10);
    // Half past rounds up, and 24 wraps to 0, so the result alone does not tell that the day has
    // changed.
    EXPECT_EQ(nearestHour(localTime("2024-05-20 23:30:00")), 0);

    EXPECT_EQ(hour(time), 10);
    EXPECT_EQ(minute(time), 29);
    EXPECT_EQ(seconds(time), 45);
    EXPECT_EQ(day(time), 20);
    EXPECT_EQ(month(time), 5);
    EXPECT_EQ(year(time), 2024);
    EXPECT_EQ(weekday(time), ns::kMonday);
    // The 20th is the third Monday of May, after the 6th and the 13th. The week below is counted
    // within the month: 1 May 2024 is a Wednesday, so the 20th falls in the fourth week.
    EXPECT_EQ(nthWeekday(time), 3);
    EXPECT_EQ(week(time), 4);

    // Whole units, cut toward zero in both directions.
    const ns::Date later = time.dateByAddingTimeInterval(3 * 60 + 59);
    EXPECT_EQ(minutesAfterDate(later, time), 3);
    EXPECT_EQ(minutesBeforeDate(later, time), -3);
    // One second short of a full day, so 23 whole hours and, in the next check, 0 whole days.
    EXPECT_EQ(hoursBeforeDate(time, localTime("2024-05-21 10:29:44")), 23);
    EXPECT_EQ(daysAfterDate(localTime("2024-05-21 10:29:44"), time), 0);
    EXPECT_EQ(distanceInDaysToDate(time, localTime("2024-06-20 10:29:45")), 31);

    // Larger units are taken out first: one year and two months lead to 15 March 2025, the
    // remaining 12 days are one week and five days, then come 2:30:15.
    EXPECT_EQ(componentsWithOffsetFromDate(localTime("2025-03-27 10:30:15"), localTime("2024-01-15 08:00:00")),
              (ns::DateDifference{1, 2, 1, 5, 2, 30, 15}));
}

TEST_F(DateCategoryTest, DurationTexts) {
    // Seconds are rounded before they are split, so 119.6 reads 2:00 and not 1:60. Hours appear
    // only when there are some, and whole days are dropped: a day and 61 seconds reads 1:01.
    const std::vector<std::pair<double, const char*>> cases = {
        {0, "0:00"}, {125, "2:05"}, {3725, "1:02:05"}, {119.6, "2:00"}, {24 * 3600 + 61, "1:01"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(timeinterval::timeDescriptionOfTimeInterval(seconds), text) << seconds;
    // 400 days split into a year of 365, a month of 31 and 4 days, with the 5 seconds kept.
    EXPECT_EQ(timeinterval::componetsWithTimeInterval(400 * 86400.0 + 5), (ns::DateDifference{1, 1, 0, 4, 0, 0, 5}));
}

} // namespace
} // namespace kvr::category
