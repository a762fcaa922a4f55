/*
 * Checks the duration text and the generated identifiers; as the latter cannot be known
 * beforehand, they are tested for their shape and for being unequal.
 */
#include "Vender/Category/Foundation/NSString/NSString+Utility.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kvr::utility {
namespace {

TEST(DurationTextTest, ShowsHoursMinutesAndSecondsWithoutDays) {
    // Parts are not padded and fractions are cut. Whole days vanish: 24 * 3600 + 61 leaves 61
    // seconds, and with no hours left it reads 1:1.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0:0"}, {65, "1:5"}, {59.9, "0:59"}, {3605, "1:0:5"}, {25 * 3600, "1:0:0"}, {24 * 3600 + 61, "1:1"},
        {std::numeric_limits<double>::quiet_NaN(), "0:0"}, {std::numeric_limits<double>::infinity(), "0:0"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(getTimeDurationStringFromTimeInterval(seconds), text) << seconds;
    }
}

/// 8-4-4-4-12 upper-case hex digits, version 4, standard variant.
bool isRandomUuid(const std::string& uuid) {
    const std::string hexDigits = "0123456789ABCDEF";
    for (std::size_t i = 0; i < uuid.size(); ++i) {
        // The dashes follow from the group lengths: 8, then 8 + 1 + 4 = 13, then 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? uuid[i] != '-' : hexDigits.find(uuid[i]) == std::string::npos) {
            return false;
        }
    }
    // The length is tested first, so that positions 14 and 19 exist when they are read.
    return uuid.size() == 36 && uuid[14] == '4' && std::string("89AB").find(uuid[19]) != std::string::npos;
}

TEST(GenerateUUIDTest, GivesFreshUpperCaseRandomUuids) {
    const std::string first = generateUUID();
    EXPECT_TRUE(isRandomUuid(first)) << first;
    EXPECT_NE(generateUUID(), first);
}

} // namespace
} // namespace kvr::utility
