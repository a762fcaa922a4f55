/*
 * Checks how server times are shown in order lists and whether two of them lie within three
 * minutes. The expected list texts depend on the pinned clock and its time zone, because days are
 * told apart by the calendar and not by elapsed hours.
 */
#include "Vender/Category/Foundation/NSString/NSString+KvrTimeFormat.h"

#include "Resources/LocalizedString.h"
#include "support/PlatformTest.h"

#include <string>
#include <vector>

namespace kvr::kvrtimeformat {
namespace {

// The pinned now is Monday 2024-05-20 10:00:00 in Shanghai.
using ServerTimeTextTest = test::PlatformTest;

TEST_F(ServerTimeTextTest, OrderListTimesByCalendarDay) {
    struct Case {
        const char* time;
        std::string compete;
        std::string publicBegin;
    };
    // 23:40 on the 19th is less than eleven hours before now, yet it counts as yesterday. A later
    // day gets a plain date, and a text without a time of day is not accepted.
    const std::vector<Case> cases = {
        {"2024-05-20 00:10:00", "00:10", "今天 00:10"},
        {"2024-05-19 23:40:00", "昨天 23:40", "05月19日 23:40 "},
        {"2024-05-18 00:00:00", "前天 00:00", "05月18日 00:00 "},
        {"2024-05-17 23:59:00", "05-17 23:59", "05月17日 23:59 "},
        {"2024-05-21 08:00:00", "05-21 08:00", "05月21日 08:00 "},
        {"2024-05-20", "", localizedString("Server Error")},
        {"", "", localizedString("Server Error")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(convertToCompeteOrderFormat(c.time), c.compete) << c.time;
        EXPECT_EQ(convertToPublicOrderBeginTimeFormat(c.time), c.publicBegin) << c.time;
    }
    // Shows that the key has an entry; otherwise the cases above would pass with the bare key.
    EXPECT_NE(localizedString("Server Error"), "Server Error");
    EXPECT_EQ(localizedString("Server Error."), "Server Error."); // a key without an entry shows itself
}

TEST_F(ServerTimeTextTest, WithinThreeMinutes) {
    struct Case {
        const char* other;
        bool within;
    };
    // The limit acts on whole minutes: 239 seconds are 3 minutes and pass, 240 are 4 and fail. An
    // unreadable time on either side counts as within.
    const std::vector<Case> cases = {
        {"2024-05-20 10:03:59", true},
        {"2024-05-20 10:04:00", false},
        {"2024-05-20 09:00:00", true}, // any earlier time counts
        {"later", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isInThreeMinutes("2024-05-20 10:00:00", c.other), c.within) << c.other;
    EXPECT_TRUE(isInThreeMinutes("", "2024-05-20 11:00:00"));
}

} // namespace
} // namespace kvr::kvrtimeformat
