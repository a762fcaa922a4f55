/*
 * Feeds fixed time strings to the order date formatters and compares the exact Chinese text they
 * return. The wording depends on how a time lies relative to the clock, so the expectations hold
 * only for the pinned now, or for the moment a test sets with setNow before formatting. Unreadable
 * input is expected to give an empty string.
 */
#include "DateFormatterUtil.h"

#include "support/PlatformTest.h"

#include <string>
#include <vector>

namespace kvr {
namespace {

// The pinned now is Monday 2024-05-20 10:00:00 in Shanghai.
using DateFormatterUtilTest = test::PlatformTest;

TEST_F(DateFormatterUtilTest, OrderTimesOfOneServerTime) {
    struct Case {
        const char* time;
        std::string date;
        std::string cell;
        std::string listCell;
        std::string chinese;
    };
    // The rows step away from the pinned now: same day, yesterday, two days back, previous year,
    // then a string with slashes and no seconds, which every formatter turns into "". For
    // 2023-12-31 the cell texts gain the year, while formatterDate still gives just "12-31 12:00".
    const std::vector<Case> cases = {
        {"2024-05-20 08:05:00", "08:05", "08:05", "05月20日 08:05", "2024年05月20日 08:05:00"},
        {"2024-05-19 23:40:00", "昨天 23:40", "05月19日 23:40", "05月19日 23:40", "2024年05月19日 23:40:00"},
        {"2024-05-18 23:40:00", "05-18 23:40", "05月18日 23:40", "05月18日 23:40", "2024年05月18日 23:40:00"},
        {"2023-12-31 12:00:00", "12-31 12:00", "2023年12月31日 12:00", "2023年12月31日 12:00", "2023年12月31日 12:00:00"},
        {"2024/05/20 08:05", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateFormatterUtil::formatterDate(c.time), c.date) << c.time;
        EXPECT_EQ(DateFormatterUtil::formatterOrderCellTime(c.time), c.cell) << c.time;
        EXPECT_EQ(DateFormatterUtil::formatterOrderListCellBeginTime(c.time), c.listCell) << c.time;
        EXPECT_EQ(DateFormatterUtil::formatDateToChinese(c.time), c.chinese) << c.time;
    }
    EXPECT_EQ(DateFormatterUtil::formatterToDate("2024-05-20 10:00:00"), kPinnedNow);
}

TEST_F(DateFormatterUtilTest, BeginAndEndTimes) {
    const char* today = "2024-05-20 16:30:00";
    const char* tomorrow = "2024-05-21 16:30:00";
    const char* end = "2024-05-21 18:30:00";
    // The end contributes its clock time alone: an end on 21 May still reads "今天 16:30 ~ 18:30"
    // when the begin is today.
    EXPECT_EQ(DateFormatterUtil::formatterOrderBeginTime(today, end), "今天 16:30 ~ 18:30");
    EXPECT_EQ(DateFormatterUtil::formatterOrderBeginTime(tomorrow, end), "05月21日 16:30 ~ 18:30");
    EXPECT_EQ(DateFormatterUtil::formatterOrderBeginTime(today, "2", "小时"), "今天  16:30  2小时");
    EXPECT_EQ(DateFormatterUtil::formatterOrderBeginTime(tomorrow, "2", "小时"), "05月21日  16:30  2小时");
    EXPECT_EQ(DateFormatterUtil::formatterStanderTimeWithBeginTime(tomorrow, end), "2024-05-21 16:30~18:30");
    EXPECT_EQ(DateFormatterUtil::formatterOrderListCellBeginTime(tomorrow, end), "05月21日 16:30~18:30");
    EXPECT_EQ(DateFormatterUtil::formatterOrderListCellBeginTime("2025-01-02 09:00:00", "2025-01-02 10:00:00"),
              "2025年01月02日 09:00~10:00");
    // One unreadable end empties the whole result, even though the begin is valid.
    EXPECT_EQ(DateFormatterUtil::formatterOrderBeginTime(today, "soon"), "");
    EXPECT_EQ(DateFormatterUtil::formatterStanderTimeWithBeginTime("", end), "");
}

// The year check and the day check use different zones. At 07:00 the UTC year is still 2024, so
// 2024-12-31 20:00 drops its year and 2025-01-01 09:00 (01:00 UTC) shows it. 2024-12-31 20:00
// falls on the same UTC day as now but still gets a date, so "today" follows Shanghai days.
TEST_F(DateFormatterUtilTest, ThisYearComparesUtcYears) {
    // 1 January 07:00 in Shanghai is still 31 December in UTC.
    setNow(localTime("2025-01-01 07:00:00"));
    EXPECT_EQ(DateFormatterUtil::formatterOrderCellTime("2024-12-31 20:00:00"), "12月31日 20:00");
    EXPECT_EQ(DateFormatterUtil::formatterOrderCellTime("2025-01-01 06:00:00"), "06:00");
    EXPECT_EQ(DateFormatterUtil::formatterOrderListCellBeginTime("2025-01-01 09:00:00"), "2025年01月01日 09:00");

    setNow(localTime("2025-01-01 09:00:00"));
    EXPECT_EQ(DateFormatterUtil::formatterOrderCellTime("2024-12-31 20:00:00"), "2024年12月31日 20:00");
}

TEST_F(DateFormatterUtilTest, ComparesHoursBetweenDates) {
    // The difference is signed and the limit strict: 7201 s exceeds 2 × 3600, 7200 s does not, and
    // swapping the dates gives false.
    EXPECT_TRUE(DateFormatterUtil::compareOrderTwoDate(kPinnedNow.dateByAddingTimeInterval(7201), kPinnedNow, 2));
    EXPECT_FALSE(DateFormatterUtil::compareOrderTwoDate(kPinnedNow.dateByAddingTimeInterval(7200), kPinnedNow, 2));
    EXPECT_FALSE(DateFormatterUtil::compareOrderTwoDate(kPinnedNow, kPinnedNow.dateByAddingTimeInterval(7201), 2));
}

} // namespace
} // namespace kvr
