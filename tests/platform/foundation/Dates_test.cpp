/*
 * Checks dates, formatters, zones, locales and calendars against a pinned clock, so that expected
 * texts and seconds can be written as constants. kPinnedNow is 2024-05-20 10:00 in Shanghai, the
 * default zone, which is 02:00 UTC; tests format it, read it back and split it into components.
 * Days on which Sao Paulo and New York changed their clocks separate elapsed time from calendar
 * time. Formatters and calendars carry their own zone and locale, and some tests use several in
 * turn to show that one's settings do not reach another.
 */
#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"
#include "foundation/Locale.h"

#include "support/PlatformTest.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

using ns::Date;

class DatesTest : public kvr::test::PlatformTest {
protected:
    // Dereferences the optional unchecked, so pass only identifiers that are known to exist; the
    // unknown ones are tested through timeZoneWithName directly.
    static ns::TimeZone zone(const char* name) { return *ns::TimeZone::timeZoneWithName(name); }

    // 2024-05-20 00:00:00 in Shanghai.
    static constexpr Date kShanghaiMidnight{1716134400};
    // 2018-11-04: Sao Paulo moved from 00:00 -03:00 to 01:00 -02:00, so that day had no midnight.
    static constexpr Date kSaoPauloDayStart{1541300400};
};

TEST_F(DatesTest, HarnessPinsZoneLocaleAndAClockThatMovesWithVirtualTime)
{
    EXPECT_EQ(ns::TimeZone::defaultTimeZone().name(), "Asia/Shanghai");
    EXPECT_EQ(ns::Locale::currentLocale().regionCode(), "CN");
    EXPECT_EQ(Date::now(), kPinnedNow);
    advance(90);
    EXPECT_EQ(Date::now(), kPinnedNow.dateByAddingTimeInterval(90));
    // Setting the clock replaces the base but keeps it tied to virtual time: 1000 plus an advance
    // of 5 reads 1005.
    setNow(Date(1000));
    advance(5);
    EXPECT_EQ(Date::now(), Date(1005));

    // From here Date::now() follows the system clock, so it can only be compared within a
    // tolerance, here 60 seconds.
    Date::resetNowProvider();
    const double system = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_LT(std::abs(Date::now().timeIntervalSince1970() - system), 60);
}

TEST_F(DatesTest, PreferredLanguagesComeFromTheLanguageListElseTheLocale)
{
    const char* saved = std::getenv("LANGUAGE");
    // Copied because the setenv calls below may invalidate the pointer that getenv returned.
    const std::string kept = saved ? saved : "";
    // Entries are split at colons, lose their encoding suffix and get a hyphen for the underscore:
    // "zh_CN.UTF-8" becomes "zh-CN". A list of nothing but separators counts as empty and falls
    // back to the pinned locale.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases{
        {"en_GB:zh_CN.UTF-8:fr", {"en-GB", "zh-CN", "fr"}},
        {"::", {"zh-CN"}},
        {"", {"zh-CN"}},
    };
    for (const auto& [list, expected] : cases) {
        ::setenv("LANGUAGE", list, 1);
        // The reset has to follow the change of the variable, so that the next call reads the new
        // list.
        ns::Locale::resetPreferredLanguages();
        EXPECT_EQ(ns::Locale::preferredLanguages(), expected) << list;
    }
    if (saved)
        ::setenv("LANGUAGE", kept.c_str(), 1);
    else
        ::unsetenv("LANGUAGE");
}

TEST_F(DatesTest, TimeZonesByIdentifier)
{
    EXPECT_EQ(ns::TimeZone::utc().name(), "UTC");
    EXPECT_EQ(zone("Asia/Shanghai").name(), "Asia/Shanghai");
    EXPECT_FALSE(ns::TimeZone::timeZoneWithName("Nowhere/Atlantis").has_value());
    EXPECT_FALSE(ns::TimeZone::timeZoneWithName("").has_value());
}

TEST_F(DatesTest, FormatsWithPatternZoneAndLocale)
{
    struct Case {
        const char* pattern;
        const char* zone;
        const char* locale;
        const char* expected;
    };
    // The same moment is used throughout, so differences come from pattern, zone and locale alone:
    // "HH" gives 02 in UTC, eight hours behind the 10:00 in Shanghai, and the weekday's language
    // follows the locale.
    const Case cases[] = {
        {"yyyy-MM-dd", "Asia/Shanghai", "zh_CN", "2024-05-20"},
        {"MM月dd日 HH:mm", "Asia/Shanghai", "zh_CN", "05月20日 10:00"},
        {"yyyy-MM-dd HH:mm:ss", "Asia/Shanghai", "zh_CN", "2024-05-20 10:00:00"},
        {"HH", "UTC", "zh_CN", "02"},
        {"EEEE", "Asia/Shanghai", "zh_CN", "星期一"},
        {"EEEE", "Asia/Shanghai", "en_US_POSIX", "Monday"},
    };
    for (const auto& c : cases) {
        ns::DateFormatter formatter(c.pattern);
        formatter.setTimeZone(zone(c.zone));
        formatter.setLocale(ns::Locale(c.locale));
        EXPECT_EQ(formatter.stringFromDate(kPinnedNow), c.expected) << c.pattern << " " << c.zone << " " << c.locale;
    }
}

TEST_F(DatesTest, ParsesWholeValidTextsOnly)
{
    ns::DateFormatter full("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(full.dateFromString("2024-05-20 10:00:00"), kPinnedNow);
    // A pattern without a time reads as the start of that day in the formatter's zone, here the
    // default one.
    EXPECT_EQ(ns::DateFormatter("yyyy-MM-dd").dateFromString("2024-05-20"), kShanghaiMidnight);
    full.setTimeZone(ns::TimeZone::utc());
    EXPECT_EQ(full.dateFromString("2024-05-20 02:00:00"), kPinnedNow);

    // Parsing does not carry overflowing fields: February 30 is refused here, whereas
    // Calendar::dateFromComponents turns it into March 1. Text left over after the pattern and
    // text that ends too early are refused as well.
    for (const char* text : {"2024-02-30 10:00:00", "2024-13-01 10:00:00", "2024-05-20 25:00:00",
                             "2024-05-20 10:00:00 tail", "2024-05-20", "", "not a date"})
        EXPECT_FALSE(full.dateFromString(text).has_value()) << text;
}

TEST_F(DatesTest, ReadingADaySkippedAtMidnightGivesItsFirstMoment)
{
    ns::DateFormatter formatter("yyyy-MM-dd");
    formatter.setTimeZone(zone("America/Sao_Paulo"));
    // Midnight did not exist on this day, so the result is 01:00 -02:00. The next check shows that
    // this leniency does not extend to a day that is not in the calendar, November 31.
    EXPECT_EQ(formatter.dateFromString("2018-11-04"), kSaoPauloDayStart);
    EXPECT_FALSE(formatter.dateFromString("2018-11-31").has_value());
}

TEST_F(DatesTest, FormattersAlikeInPatternKeepTheirOwnZoneAndLocale)
{
    ns::DateFormatter shanghai("yyyy-MM-dd HH:mm EEEE");
    ns::DateFormatter utc("yyyy-MM-dd HH:mm EEEE");
    utc.setTimeZone(ns::TimeZone::utc());
    ns::DateFormatter english("yyyy-MM-dd HH:mm EEEE");
    english.setLocale(ns::Locale("en_US_POSIX"));
    // The second round uses each formatter again after others with the same pattern have run, so
    // anything shared by pattern alone would show up as a wrong zone or language.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(shanghai.stringFromDate(kPinnedNow), "2024-05-20 10:00 星期一");
        EXPECT_EQ(utc.stringFromDate(kPinnedNow), "2024-05-20 02:00 星期一");
        EXPECT_EQ(english.stringFromDate(kPinnedNow), "2024-05-20 10:00 Monday");
        EXPECT_EQ(utc.dateFromString("2024-05-20 02:00 星期一"), kPinnedNow);
        // The same text that gave kPinnedNow in UTC names a moment eight hours earlier when read
        // as Shanghai time.
        EXPECT_EQ(shanghai.dateFromString("2024-05-20 02:00 星期一"), kPinnedNow.dateByAddingTimeInterval(-8 * 3600));
    }
}

TEST_F(DatesTest, AFormatterChangedAfterUseFormatsAndReadsByItsNewSettings)
{
    struct Case {
        const char* name;
        std::function<void(ns::DateFormatter&)> change;
        const char* expected;
        // Left empty when the new pattern drops information: "MM月dd日 HH:mm" has no year, so its
        // text cannot lead back to kPinnedNow.
        std::optional<Date> readBack;
    };
    const Case cases[] = {
        {"pattern", [](auto& f) { f.setDateFormat("MM月dd日 HH:mm"); }, "05月20日 10:00", std::nullopt},
        {"zone", [](auto& f) { f.setTimeZone(ns::TimeZone::utc()); }, "2024-05-20 02:00:00", kPinnedNow},
        {"locale", [](auto& f) { f.setLocale(ns::Locale("ar_EG")); }, "٢٠٢٤-٠٥-٢٠ ١٠:٠٠:٠٠", kPinnedNow},
    };
    for (const auto& c : cases) {
        ns::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
        // Both directions are used once before the change, so that anything the formatter prepared
        // under its old settings exists and must be replaced.
        ASSERT_EQ(formatter.stringFromDate(kPinnedNow), "2024-05-20 10:00:00") << c.name;
        ASSERT_EQ(formatter.dateFromString("2024-05-20 10:00:00"), kPinnedNow) << c.name;
        c.change(formatter);
        EXPECT_EQ(formatter.stringFromDate(kPinnedNow), c.expected) << c.name;
        if (c.readBack) {
            EXPECT_EQ(formatter.dateFromString(c.expected), c.readBack) << c.name;
        }
    }
}

TEST_F(DatesTest, CalendarComponentsInAZone)
{
    EXPECT_EQ(ns::Calendar::currentCalendar().components(kPinnedNow),
              (ns::DateComponents{2024, 5, 20, 10, 0, 0, ns::kMonday}));
    const auto utc = ns::Calendar(ns::TimeZone::utc()).components(Date(1716163199)); // 2024-05-19 23:59:59 UTC
    EXPECT_EQ(utc, (ns::DateComponents{2024, 5, 19, 23, 59, 59, ns::kSunday}));
}

TEST_F(DatesTest, CalendarsMadeInTurnKeepTheirOwnZone)
{
    // 2024-05-19 23:59:59 UTC; each calendar is made after one of another zone (more zones than
    // the few calendars made last) and used again after the others.
    const Date moment(1716163199);
    const std::pair<const char*, int> cases[] = {
        {"UTC", 23},           {"Asia/Shanghai", 7}, {"UTC", 23},          {"America/New_York", 19},
        {"America/New_York", 19}, {"Asia/Tokyo", 8},  {"Europe/London", 0}, {"Asia/Kolkata", 5},
        {"America/Sao_Paulo", 20}, {"Asia/Shanghai", 7}, {"UTC", 23}};
    // Calendars are kept by value, so each must hold its zone through the vector's growth as well
    // as through the creation of later ones.
    std::vector<ns::Calendar> calendars;
    for (const auto& [name, hour] : cases) {
        calendars.emplace_back(zone(name));
        EXPECT_EQ(calendars.back().components(moment).hour, hour) << name;
    }
    // Second pass over the finished list: the hours must still match after calendars of seven
    // different zones have been made and used.
    for (std::size_t i = 0; i < calendars.size(); ++i)
        EXPECT_EQ(calendars[i].components(moment).hour, cases[i].second) << cases[i].first;
}

TEST_F(DatesTest, CalendarDateFromComponentsCarriesOverflowingFields)
{
    const auto calendar = ns::Calendar::currentCalendar();
    EXPECT_EQ(calendar.dateFromComponents({2024, 5, 20, 10, 0, 0}), kPinnedNow);
    // 2024 is a leap year, so February 30 lies one day past the 29th and carries to March 1.
    // Fields not given count as zero, which makes the time midnight.
    const auto carried = calendar.dateFromComponents({2024, 2, 30});
    ASSERT_TRUE(carried.has_value());
    EXPECT_EQ(calendar.components(*carried), (ns::DateComponents{2024, 3, 1, 0, 0, 0, ns::kFriday}));
}

TEST_F(DatesTest, StartOfDayIsLocalMidnightOrTheDaysFirstMoment)
{
    EXPECT_EQ(ns::Calendar::currentCalendar().startOfDayForDate(kPinnedNow), kShanghaiMidnight);
    const ns::Calendar saoPaulo(zone("America/Sao_Paulo"));
    // Eleven hours after the day's start is noon, because that day began at 01:00; going back must
    // end at 01:00 and not at the missing midnight.
    EXPECT_EQ(saoPaulo.startOfDayForDate(kSaoPauloDayStart.dateByAddingTimeInterval(11 * 3600)), kSaoPauloDayStart);
}

TEST_F(DatesTest, AddingDaysAndMonthsKeepsLocalTime)
{
    const ns::Calendar newYork(zone("America/New_York"));
    // 2024-03-09 12:00 EST; the clocks moved forward that night, so the next noon is 23 hours on.
    const Date saturdayNoon(1710003600);
    EXPECT_EQ(newYork.dateByAddingDays(1, saturdayNoon), saturdayNoon.dateByAddingTimeInterval(23 * 3600));
    // Going forward and back again returns to the same moment, since both steps keep the local
    // noon and not a fixed 24 hours.
    EXPECT_EQ(newYork.dateByAddingDays(-1, newYork.dateByAddingDays(1, saturdayNoon)), saturdayNoon);

    const auto calendar = ns::Calendar::currentCalendar();
    const auto january31 = *calendar.dateFromComponents({2024, 1, 31, 9, 30, 0});
    // Adding months clamps the day instead of carrying it: January 31 plus one month is February
    // 29, with the time 09:30 unchanged. Two months back stays in November, although November has
    // no 31st.
    EXPECT_EQ(calendar.components(calendar.dateByAddingMonths(1, january31)),
              (ns::DateComponents{2024, 2, 29, 9, 30, 0, ns::kThursday}));
    EXPECT_EQ(calendar.components(calendar.dateByAddingMonths(-2, january31)).month, 11);
}

TEST_F(DatesTest, HoursAndMinutesAreElapsedTimeWhileDaysAreCalendarDays)
{
    const ns::Calendar saoPaulo(zone("America/Sao_Paulo"));
    const Date lateSaturday = kSaoPauloDayStart.dateByAddingTimeInterval(-1800); // 2018-11-03 23:30 -03:00
    // One hour on from 23:30 is 3600 real seconds even though the clock jumps in between and then
    // shows 01:30.
    EXPECT_EQ(saoPaulo.dateByAddingHours(1, lateSaturday), lateSaturday.dateByAddingTimeInterval(3600));
    EXPECT_EQ(saoPaulo.dateByAddingMinutes(-90, lateSaturday), lateSaturday.dateByAddingTimeInterval(-5400));

    // Half an hour of elapsed time, but the next calendar day.
    EXPECT_EQ(saoPaulo.daysBetweenDays(lateSaturday, kSaoPauloDayStart), 1);
    EXPECT_EQ(saoPaulo.daysBetweenDays(kSaoPauloDayStart, lateSaturday), -1);
    // Unlike daysBetweenDays, which compares dates, difference counts completed days, and half an
    // hour completes none.
    EXPECT_EQ(saoPaulo.difference(lateSaturday, kSaoPauloDayStart, {ns::CalendarUnit::day}).days, 0);
    // From noon to noon over the short day: 23 hours, one calendar day.
    const Date saturdayNoon = kSaoPauloDayStart.dateByAddingTimeInterval(-12 * 3600);
    // 11 hours and not 12, as the day started at 01:00. With both units asked for, the 23 hours
    // are used up as one day and leave no hours over.
    const Date sundayNoon = kSaoPauloDayStart.dateByAddingTimeInterval(11 * 3600);
    EXPECT_EQ(saoPaulo.difference(saturdayNoon, sundayNoon, {ns::CalendarUnit::day, ns::CalendarUnit::hour}),
              (ns::DateDifference{.days = 1}));
}

TEST_F(DatesTest, DifferencesTakeTheLargestUnitsFirstAndCutTowardZero)
{
    using Unit = ns::CalendarUnit;
    const auto calendar = ns::Calendar::currentCalendar();
    const Date later = kPinnedNow.dateByAddingTimeInterval(400 * 86400.0 + 3 * 3600 + 59.9);
    // 400 days from 2024-05-20 are one year (365 days), one month (31 days, to June 20) and 4
    // days. Minutes are not asked for, so what remains after the hours goes to seconds, where 59.9
    // is cut to 59.
    EXPECT_EQ(calendar.difference(kPinnedNow, later, {Unit::year, Unit::month, Unit::day, Unit::hour, Unit::second}),
              (ns::DateDifference{.years = 1, .months = 1, .days = 4, .hours = 3, .seconds = 59}));
    // Backwards the fields are negative: 57 weeks cover 399 of the 400 days, and the day left over
    // plus 3 hours makes 27 hours.
    EXPECT_EQ(calendar.difference(later, kPinnedNow, {Unit::week, Unit::hour}),
              (ns::DateDifference{.weeks = -57, .hours = -27}));
    // 239 seconds are 3 minutes and 59 seconds; cutting toward zero gives -3, where rounding down
    // would give -4.
    EXPECT_EQ(calendar.difference(kPinnedNow, kPinnedNow.dateByAddingTimeInterval(-239), {Unit::minute}).minutes, -3);
    // Weekdays count like days and weekday ordinals like weeks, after the units of their length.
    EXPECT_EQ(calendar.difference(kPinnedNow, later, {Unit::weekdayOrdinal, Unit::weekday}),
              (ns::DateDifference{.weekdays = 1, .weekdayOrdinals = 57}));
    // When two units of equal length are asked for, week and day take the whole amount, and
    // weekdayOrdinal and weekday are left at zero.
    EXPECT_EQ(calendar.difference(kPinnedNow, later, {Unit::week, Unit::weekdayOrdinal, Unit::day, Unit::weekday}),
              (ns::DateDifference{.weeks = 57, .days = 1}));
}

TEST_F(DatesTest, FirstWeekdayFollowsTheRegion)
{
    const std::pair<const char*, ns::Weekday> cases[] = {
        {"en_US", ns::kSunday}, {"zh_TW", ns::kSunday}, {"de_DE", ns::kMonday}, {"zh_CN", ns::kMonday}};
    // The zone stays the same for each case, so the locale's region alone decides the first
    // weekday.
    for (const auto& [locale, first] : cases)
        EXPECT_EQ(ns::Calendar(ns::TimeZone::utc(), ns::Locale(locale)).firstWeekday(), first) << locale;
}

} // namespace
