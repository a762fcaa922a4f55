/*
 * Checks that three KvrUserKeys builders each return their own fixed name with the user's token
 * appended directly, for example OrderTime plus the token. Trying two tokens shows that two users
 * get different keys.
 */
#include "KvrUserKeys.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

TEST(KvrUserKeysTest, EachUserHasKeysOfTheirOwn)
{
    struct Case {
        std::string (*key)(std::string_view token);
        const char* name;
    };
    const Case cases[] = {
        {KvrUserKeys::playOrderId, "PlayOrderId"},
        {KvrUserKeys::orderTime, "OrderTime"},
        {KvrUserKeys::orderAddress, "OrderAddress"},
    };
    const std::string alice = "9f86d081884c7d659a2feaa0c55ad015";
    const std::string bob = "5f4dcc3b5aa765d61d8327deb882cf99";
    for (const auto& c : cases) {
        EXPECT_EQ(c.key(alice), c.name + alice);
        EXPECT_EQ(c.key(bob), c.name + bob);
    }
}

} // namespace
} // namespace kvr::test
