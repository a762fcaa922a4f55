/*
 * Checks the age and the zodiac sign derived from a birthday text in the form year-month-day. Age
 * depends on the pinned year, the sign only on month and day. Texts that are not a real date in
 * exactly this form give an empty age and the unknown sign.
 */
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"

#include "Resources/LocalizedString.h"
#include "foundation/TimeZone.h"
#include "support/PlatformTest.h"

#include <string>
#include <vector>

namespace kvr {
namespace {

// The pinned now is 2024-05-20 in Shanghai.
class BirthdayTest : public test::PlatformTest {
protected:
    // The zone lookup is dereferenced unchecked, so the name has to be one the zone data contains.
    static void useZone(const char* name) { ns::TimeZone::setDefaultTimeZone(*ns::TimeZone::timeZoneWithName(name)); }
};

TEST_F(BirthdayTest, AgeIsTheDifferenceOfYears) {
    // Only the years are subtracted: 2024 - 1925 = 99. Results outside 1 to 99 become 99, so 0 for
    // 2024, 100 for 1924 and -6 for 2030 all read the same.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"2000-05-19", "24"}, {"2000-05-20", "24"}, {"2000-05-21", "24"}, // day and month take no part
        {"2023-12-31", "1"},  {"1925-01-01", "99"},
        {"2024-01-01", "99"}, {"1924-05-20", "99"}, {"2030-01-01", "99"}, // below 1 or above 99
        {"", ""},             {"2023-02-29", ""},   {"2000-13-01", ""},   {"2000-05-20 10:00:00", ""}, {"May", ""},
    };
    for (const auto& [birthday, age] : cases)
        EXPECT_EQ(kvrage::kvrAge(birthday), age) << birthday;
}

TEST_F(BirthdayTest, ZodiacSignsChangeOnTheirFirstDays) {
    // Pairs of neighbouring days fix the borders between signs. 29 February is accepted in 2000
    // but not in 2001, which is no leap year.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"2000-01-19", "Capricornus"}, {"2000-01-20", "Aquarius"}, {"2000-02-18", "Aquarius"},
        {"2000-02-19", "Pisces"},      {"2000-02-29", "Pisces"},   {"2000-03-21", "Aries"},
        {"2000-04-20", "Aries"},       {"2000-04-21", "Taurus"},   {"2000-10-23", "Libra"},
        {"2000-10-24", "Scorpio"},     {"2000-12-21", "Sagittarius"}, {"2000-12-22", "Capricornus"},
        {"", "Unknown"},               {"2001-02-29", "Unknown"},  {"birthday", "Unknown"},
    };
    for (const auto& [birthday, sign] : cases)
        EXPECT_EQ(constellation::constellationString(birthday), localizedString(sign)) << birthday;
    // Compares with a literal text, since the loop above would also pass if both sides returned
    // the bare key.
    EXPECT_EQ(constellation::constellationString("2000-04-20"), "白羊座");
}

TEST_F(BirthdayTest, DaysWithoutALocalMidnightReadLikeAnyOther) {
    // Clocks went from 23:59:59 to 01:00 in Sao Paulo on 2018-11-04 and in Beirut on 2023-03-26.
    useZone("America/Sao_Paulo");
    // A parser that insisted on local midnight would find no such moment on this day and give the
    // unknown sign and an empty age.
    EXPECT_EQ(constellation::constellationString("2018-11-04"), localizedString("Scorpio"));
    EXPECT_EQ(kvrage::kvrAge("2018-11-04"), "6");
    useZone("Asia/Beirut");
    EXPECT_EQ(constellation::constellationString("2023-03-26"), localizedString("Aries"));
    EXPECT_EQ(kvrage::kvrAge("2023-03-26"), "1");
}

} // namespace
} // namespace kvr
