// What the phone reports of its user: the position it uploads moves him among the nearby people
// (and nothing else of his row), a position that is no place is refused and moves no one, and the
// daily-active report makes him online now for everyone who sees him. The version check is
// answered with the client's own version, no update offered.
#include "devserver/World.h"

#include "tools/devserver/ReplyCode.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace devserver {
namespace {

using test::code;

constexpr const char* kReporter = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, on People's Square, online 4 hours ago
constexpr const char* kOnlooker = "3c59dc048e8850243be8079a5c74d079"; // 小鹿, a few hundred metres from him
constexpr const char* kPresenceNoAccount = "00000000000000000000000000000000";
constexpr std::time_t kPresenceNow = 1716170400; // 2024-05-20 10:00 in the service's zone

class WorldPresenceTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kPresenceNow; });
    }

    nlohmann::json report(const std::string& token, const std::string& lat, const std::string& lng)
    {
        return world->answer("UserUploadPosition", {{"token", token},
                                                    {"lat", lat},
                                                    {"lng", lng},
                                                    {"nickname", "冒名的人"},
                                                    {"age", "99"},
                                                    {"gender", "0"},
                                                    {"avatar", "http://127.0.0.1:8035/files/upload/someone-else.jpg"},
                                                    {"playgames", ""}});
    }

    nlohmann::json reportActive(const std::string& token)
    {
        return world->answer("SetUserLivings",
                             {{"token", token}, {"v_num", "35"}, {"platform", "iOS"}, {"device_name", "iPhone"}, {"udid", "device-1"}});
    }

    /// 小柯's row among the nearby people 小鹿 sees from her own place, online within `seconds`
    /// ("" for any time); nothing when he is not among them.
    std::optional<nlohmann::json> reporterSeenNearby(const std::string& seconds = "")
    {
        const auto reply = world->answer("GetNearUsers", {{"token", kOnlooker},
                                                          {"lat", "0"},
                                                          {"lng", "0"},
                                                          {"gender", ""},
                                                          {"sectimes", seconds},
                                                          {"pageno", "0"},
                                                          {"pagesize", "500"}});
        EXPECT_EQ(code(reply), "8000") << reply;
        for (const auto& row : reply.value("result", nlohmann::json::array()))
            if (textOf(row, "user_token") == kReporter)
                return row;
        return std::nullopt;
    }

    nlohmann::json reporterRow() { return *world->snapshot().person(kReporter); }

    std::unique_ptr<World> world;
};

TEST_F(WorldPresenceTest, AReportedPositionMovesOnlyTheReportersPlace)
{
    const auto before = reporterRow();
    ASSERT_TRUE(reporterSeenNearby()) << "the seed places 小柯 near 小鹿";

    const auto away = report(kReporter, "39.9042", "116.4074");
    ASSERT_EQ(code(away), "8000") << away;
    EXPECT_FALSE(reporterSeenNearby()) << "he has gone to another city";

    ASSERT_EQ(code(report(kReporter, "31.2344", "121.4750")), "8000");
    const auto back = reporterSeenNearby();
    ASSERT_TRUE(back);
    EXPECT_EQ(textOf(*back, "distance"), "100") << *back;

    const auto after = reporterRow();
    EXPECT_EQ(textOf(after, "lat"), "31.2344");
    EXPECT_EQ(textOf(after, "lng"), "121.4750");
    for (const auto* fact : {"nickname", "gender", "avatar", "birthday"})
        EXPECT_EQ(after.value(fact, nlohmann::json()), before.value(fact, nlohmann::json())) << fact;
}

TEST_F(WorldPresenceTest, APositionThatIsNoPlaceChangesNothing)
{
    struct Case {
        const char* lat;
        const char* lng;
        const char* code;
    };
    const Case cases[] = {
        {"", "", "8020"},
        {"31.2336", "", "8020"},
        {"north", "121.4751", "8020"},
        {"31.2336x", "121.4751", "8020"},
        {"90.5", "121.4751", "8020"},
        {"31.2336", "-180.5", "8020"},
        {"nan", "121.4751", "8020"},
        {"0", "0", "8000"}, // a phone without a fix yet: acknowledged, moves no one
    };
    const auto before = reporterRow();
    for (const auto& c : cases) {
        const auto reply = report(kReporter, c.lat, c.lng);
        EXPECT_EQ(code(reply), c.code) << c.lat << "," << c.lng << ": " << reply;
        EXPECT_EQ(reporterRow(), before) << c.lat << "," << c.lng;
    }
}

TEST_F(WorldPresenceTest, TheDailyActiveReportMakesTheCallerOnlineNow)
{
    ASSERT_FALSE(reporterSeenNearby("3600")) << "the seed has 小柯 online four hours ago";
    const auto reply = reportActive(kReporter);
    ASSERT_EQ(code(reply), "8000") << reply;
    const auto seen = reporterSeenNearby("3600");
    ASSERT_TRUE(seen);
    EXPECT_EQ(textOf(*seen, "times"), "刚刚") << *seen;
}

TEST_F(WorldPresenceTest, ReportsOfAVisitorAreAcknowledgedAndKeepNothing)
{
    const auto before = world->snapshot().rows("people");
    for (const auto& reply : {report(kPresenceNoAccount, "31.2336", "121.4751"), reportActive(kPresenceNoAccount)})
        EXPECT_EQ(code(reply), "8000") << reply;
    EXPECT_EQ(world->snapshot().rows("people"), before);
}

TEST_F(WorldPresenceTest, TheVersionCheckOffersNoUpdateOfTheCurrentVersion)
{
    const auto reply = world->answer("GetLastVersion", {{"platform", "ios"}});
    ASSERT_EQ(code(reply), "8000") << reply;
    const auto& version = reply["result"];
    EXPECT_EQ(textOf(version, "version_code"), "35");
    EXPECT_EQ(textOf(version, "is_must_update"), "0");
    EXPECT_EQ(textOf(version, "download_url"), "");
    EXPECT_FALSE(textOf(version, "brief_desc").empty());
}

} // namespace
} // namespace devserver
