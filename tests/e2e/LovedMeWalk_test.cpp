// A god's loved-me list against the stand-in service: the count, the users who loved the god, and
// a user's profile opened from the list.
#include "KestrovaWalk.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Starts from a seeded god's sign-in and plays one script that ends on a profile. The printed
// outlines, the snapshot and the recorded list request are then checked against it.
TEST_F(KestrovaTest, AGodSeesWhoLovedThemAndOpensOneOfThem)
{
    // The god_id seeded here is the one the list request has to carry further down.
    signedInByAnEarlierRun(R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小柯", "is_god": "1",
                               "god_model": {"god_id": "2001", "love_count": "18"}})");
    std::filesystem::create_directory(dataRoot() / "shots");
    const auto run = runScript("wait 20 for tab bar:\n"
                               "open UserLovedMeViewController\n"
                               "wait 10 for 木木\n"
                               "wait 5 for pictures\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/loved-me.png\n"
                               "tap 木木\n"
                               "wait 10 for 每天都想打游戏\n"
                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The search covers both outlines together, so a match shows that a text appeared, not on
    // which screen.
    for (const auto* shown : {"screen: UserLovedMeViewController \"喜欢我的人\"", "18人喜欢了我", "七七", "screen: UserProfileDetailViewController"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    EXPECT_TRUE(showsFile("loved-me.png"));
    const auto asked = lastCall("GetGodLoveLog");
    // These values are compared as JSON strings: a numeric 0 or 20 would fail.
    EXPECT_EQ(asked["god_id"], "2001");
    EXPECT_EQ(asked["pageno"], "0");
    EXPECT_EQ(asked["pagesize"], "20");
}

} // namespace
} // namespace kvr::test
