#include "Vender/Category/Foundation/NSString/NSString+Utility.h"

#include <gtest/gtest.h>

#include <limits>
#include <regex>
#include <vector>

namespace kvr::utility {
namespace {

TEST(DurationTextTest, ShowsHoursMinutesAndSecondsWithoutDays) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0:0"}, {65, "1:5"}, {59.9, "0:59"}, {3605, "1:0:5"}, {25 * 3600, "1:0:0"}, {24 * 3600 + 61, "1:1"},
        {std::numeric_limits<double>::quiet_NaN(), "0:0"}, {std::numeric_limits<double>::infinity(), "0:0"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(getTimeDurationStringFromTimeInterval(seconds), text) << seconds;
    }
}

TEST(GenerateUUIDTest, GivesFreshUpperCaseRandomUuids) {
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    const std::string first = generateUUID();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_NE(generateUUID(), first);
}

} // namespace
} // namespace kvr::utility
