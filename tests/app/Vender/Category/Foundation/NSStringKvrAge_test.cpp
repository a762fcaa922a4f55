#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"

#include "support/PlatformTest.h"

namespace kvr::test {
namespace {

class KvrAgeTest : public PlatformTest {};

// The wall clock is pinned in 2024.
TEST_F(KvrAgeTest, CountsYearsOnlyAndCapsAtNinetyNine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1990-12-31", "34"}, // day and month take no part
        {"2023-01-01", "1"},  {"2024-05-20", "99"}, {"2030-01-01", "99"}, {"1925-01-01", "99"},
        {"1924-06-01", "99"}, {"1926-01-01", "98"}, {"", ""},            {"1990/01/01", ""},
        {"1990-13-01", ""},   {"birthday", ""},
    };
    for (const auto& [birthday, age] : cases)
        EXPECT_EQ(kvrage::kvrAge(birthday), age) << birthday;
}

} // namespace
} // namespace kvr::test
