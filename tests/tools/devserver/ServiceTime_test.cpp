// The service's clock face and the dates the seed and the fixtures write from the world's start.
#include "devserver/DevServer.h"
#include "devserver/ServiceTime.h"
#include "devserver/World.h"
#include "devserver/WorldDates.h"
#include "devserver/WorldPeople.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <tuple>

namespace devserver {
namespace {

constexpr std::time_t kMonday = 1716170400; // 2024-05-20 10:00 in Beijing, 02:00 in UTC
constexpr std::time_t kSecondsPerMinute = 60;

// Puts the service's clock in another zone for one case and back in Beijing time after it.
class ServiceZoneGuard {
public:
    // A zone the service refuses is reported as a failure but does not end the test, so the lines
    // after it would run in the old zone.
    explicit ServiceZoneGuard(std::string_view zone) { EXPECT_TRUE(setServiceTimeZone(zone)) << zone; }
    // Goes back to the default, not to the zone found on construction, so guards follow one
    // another in separate scopes and are not nested.
    ~ServiceZoneGuard() { setServiceTimeZone(kDefaultServiceTimeZone); }
    ServiceZoneGuard(const ServiceZoneGuard&) = delete;
    ServiceZoneGuard& operator=(const ServiceZoneGuard&) = delete;
};

TEST(ServiceClockTest, TimesAreWrittenInTheServicesZone)
{
    EXPECT_EQ(serviceTimeZone(), "Asia/Shanghai");
    EXPECT_EQ(serviceTime(kMonday), "2024-05-20 10:00:00");
    {
        const ServiceZoneGuard utc("UTC");
        EXPECT_EQ(serviceTime(kMonday), "2024-05-20 02:00:00");
        EXPECT_FALSE(setServiceTimeZone("Nowhere/Atlantis"));
        EXPECT_EQ(serviceTimeZone(), "UTC") << "an unknown zone changes nothing";
    }
    {
        // Summer time: Berlin is two hours ahead in May, one in January.
        const ServiceZoneGuard berlin("Europe/Berlin");
        EXPECT_EQ(serviceTime(kMonday), "2024-05-20 04:00:00");
        // 1704067200 is midnight UTC on New Year's Day, so Berlin's winter hour makes it 01:00,
        // where kMonday's 02:00 UTC became 04:00.
        EXPECT_EQ(serviceTime(1704067200), "2024-01-01 01:00:00");
    }
    EXPECT_EQ(serviceTime(kMonday), "2024-05-20 10:00:00");
}

TEST(ServiceClockTest, AWeekBeginsOnTheMondayOfTheServicesClockFace)
{
    constexpr std::time_t kSecondsPerDay = 24 * 60 * kSecondsPerMinute;
    // Weeks are counted from the local date: kMonday plus 6 days and 13 hours is Sunday 26 May
    // 23:00, still in the week of the 20th, and kMonday less 3 hours is Sunday 23:00 in UTC but
    // Monday 07:00 in Beijing, so it belongs to the new week.
    const struct {
        const char* what;
        std::time_t time;
        const char* weekStart;
    } cases[] = {
        {"a Monday", kMonday, "2024-05-20 00:00:00"},
        {"the Sunday after it, late", kMonday + 6 * kSecondsPerDay + 13 * 60 * kSecondsPerMinute, "2024-05-20 00:00:00"},
        {"the Sunday before it", kMonday - kSecondsPerDay, "2024-05-13 00:00:00"},
        {"Monday 07:00 in Beijing, still Sunday in UTC", kMonday - 3 * 60 * kSecondsPerMinute, "2024-05-20 00:00:00"},
        {"a Sunday of June whose week began in May", kMonday + 13 * kSecondsPerDay, "2024-05-27 00:00:00"},
        {"a week that began in the year before", 1735689600, "2024-12-30 00:00:00"}, // 2025-01-01 08:00 in Beijing, a Wednesday
    };
    for (const auto& [what, time, weekStart] : cases)
        EXPECT_EQ(serviceWeekStart(time), weekStart) << what;
}

TEST(ServiceClockTest, AServiceInAZoneNoOneKnowsDoesNotStart)
{
    Options options;
    options.timeZone = "Nowhere/Atlantis";
    // The constructor itself throws, and the zone set before must survive the failed start, or
    // later tests in this process would read another clock.
    EXPECT_THROW(DevServer{options}, std::runtime_error);
    EXPECT_EQ(serviceTimeZone(), "Asia/Shanghai");
}

TEST(WorldDatesTest, DatesFromTheStartAreWrittenOutOnTheServicesClockFace)
{
    constexpr std::time_t kLateMonday = kMonday + 13 * 3600 + 59 * 60; // 23:59 in Beijing
    // The number moves the calendar date and the rest of the text stays: 403 days before
    // 2024-05-20 is 366 to 2023-05-20, across 29 February, and 37 more to 2023-04-13. With no
    // digit after the sign just "@day" is replaced, so "@day-x" keeps its "-x".
    const std::tuple<const char*, std::time_t, const char*> cases[] = {
        {"@day", kMonday, "2024-05-20"},
        {"@day-3 21:30:00", kMonday, "2024-05-17 21:30:00"},
        {"@day+1 08:00", kMonday, "2024-05-21 08:00"},
        {"@day-20", kMonday, "2024-04-30"},
        {"@day-403 21:30:00", kMonday, "2023-04-13 21:30:00"},
        {"从@day到@day+2", kMonday, "从2024-05-20到2024-05-22"},
        {"@day+1", kLateMonday, "2024-05-21"},
        {"@day-x", kMonday, "2024-05-20-x"},
        {"@da", kMonday, "@da"},
        {"2024-05-01 20:00:00", kMonday, "2024-05-01 20:00:00"},
    };
    for (const auto& [written, start, shown] : cases) {
        nlohmann::json text = written;
        writeOutDates(text, start);
        EXPECT_EQ(text, shown) << written;
    }
    // Strings inside objects and arrays are rewritten too, while the number and the flag come
    // through unchanged.
    nlohmann::json nested{{"rows", {{{"create_time", "@day-1 20:00:00"}, {"count", 3}}}}, {"flag", true}};
    writeOutDates(nested, kMonday);
    EXPECT_EQ(nested, (nlohmann::json{{"rows", {{{"create_time", "2024-05-19 20:00:00"}, {"count", 3}}}}, {"flag", true}}));
}

TEST(WorldDatesTest, ADayBeforeASummerTimeChangeIsTheDayBefore)
{
    const ServiceZoneGuard berlin("Europe/Berlin");
    // 31 March had 23 hours in Berlin that year, so 24 hours before the midnight that begins 1
    // April is 23:00 on 30 March. Days counted back in seconds from midnight would give the 30th
    // for "@day-1"; the calendar gives the 31st.
    constexpr std::time_t kJustAfterMidnight = 1711927800; // 2024-04-01 01:30 in Berlin, after the clocks went forward
    nlohmann::json days{"@day-1", "@day", "@day-2"};
    writeOutDates(days, kJustAfterMidnight);
    EXPECT_EQ(days, (nlohmann::json{"2024-03-31", "2024-04-01", "2024-03-30"}));
}

class WorldStartTest : public kvr::test::PlatformTest {
protected:
    std::unique_ptr<World> worldStartedAt(std::time_t start)
    {
        // The world's clock reads `now` through the fixture at each call, so a test that raises it
        // later moves the time of a world already running. It is set before the World is built,
        // since the dates are written from the start.
        now = start;
        return std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [this] { return now; });
    }

    std::time_t now = kMonday;
};

TEST_F(WorldStartTest, TheFixturesDatesAreTheDaysBeforeTheWorldStarted)
{
    constexpr std::time_t kAYearLater = kMonday + 365 * 24 * 3600; // 2025-05-20
    // The first row of 小柯's grab list, 阿捷's request of the seed for tomorrow evening.
    const auto grabbable = [](World& world) {
        return world.answer("GodGetRequestList", {{"token", "9f86d081884c7d659a2feaa0c55ad015"}, {"god_id", "2001"}, {"pageno", "0"}})["result"][0];
    };
    EXPECT_EQ(textOf(grabbable(*worldStartedAt(kMonday)), "begin_time"), "2024-05-21 20:00:00");
    auto later = worldStartedAt(kAYearLater);
    EXPECT_EQ(textOf(grabbable(*later), "begin_time"), "2025-05-21 20:00:00");
    now += 3 * 24 * 3600;
    EXPECT_EQ(textOf(grabbable(*later), "begin_time"), "2025-05-21 20:00:00") << "the world's past stays where it was";
}

TEST_F(WorldStartTest, SomeoneLastOnlineBeforeTheStartGetsFurtherAwayAsTimePasses)
{
    constexpr const char* kMuMu = "000000000000000000000000f0110007"; // online 12 minutes before the start
    auto world = worldStartedAt(kMonday);
    const auto lastOnline = [&world, this] {
        return textOf(shownFacts(*world->snapshot().person(kMuMu), "", now), "last_online");
    };
    EXPECT_EQ(lastOnline(), "12分钟前");
    now += 30 * kSecondsPerMinute;
    EXPECT_EQ(lastOnline(), "42分钟前");
    now += 2 * 60 * kSecondsPerMinute;
    // 12 + 30 + 120 is 162 minutes, shown as whole hours rounded down.
    EXPECT_EQ(lastOnline(), "2小时前");
}

} // namespace
} // namespace devserver
