// An account's conversations as the shell loads them into the client's own IM side, drawn from the
// world's rows: its teams with whether it muted them, the messages of its conversations only, each
// from the other side's session and with the service's addresses as the shell writes them.
#include "devserver/ServiceTime.h"
#include "devserver/World.h"
#include "devserver/WorldChatPreload.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace devserver {
namespace {

// 小柯, whom the seed's conversations are with, and 小鹿, who shares only his groups' chats.
constexpr const char* kPreloadReader = "9f86d081884c7d659a2feaa0c55ad015";
constexpr const char* kPreloadOwner = "3c59dc048e8850243be8079a5c74d079";
constexpr std::time_t kPreloadNow = 1716206400;

class WorldChatPreloadTest : public kvr::test::PlatformTest {
protected:
    nlohmann::json preloadOf(const std::string& account)
    {
        return world.read([&account](const WorldState& state) {
            return chatPreloadOf(state, account, {"", {{"one_yuan_grab", "f27043d4c70dc3b75dddff92a76d692b"}}}, kPreloadNow);
        });
    }

    static nlohmann::json entryWith(const nlohmann::json& preload, const std::string& key, const nlohmann::json& value)
    {
        for (const auto& entry : preload["messages"])
            if (entry.value(key, nlohmann::json()) == value)
                return entry;
        return {};
    }

    World world{defaultFixturesFolder(), std::nullopt, false, [] { return kPreloadNow; }};
};

TEST_F(WorldChatPreloadTest, AnAccountsTeamsAndConversationsAsTheShellLoadsThem)
{
    const auto preload = preloadOf(kPreloadReader);
    std::map<std::string, bool> notify;
    for (const auto& team : preload["teams"])
        notify[team["id"]] = team["notify"];
    EXPECT_EQ(notify["8801"], true);
    EXPECT_EQ(notify["8802"], false) << "he muted 夜猫子车队";
    EXPECT_EQ(notify["team-61"], true);

    const auto fromJie = entryWith(preload, "text", "好的，明天见");
    EXPECT_EQ(fromJie["session"], "5303");
    EXPECT_EQ(fromJie["read"], true);
    EXPECT_EQ(fromJie["ext"]["avatar"], "@files/upload/avatar-5314.jpg");
    EXPECT_DOUBLE_EQ(fromJie["minutesAgo"].get<double>() * 60, static_cast<double>(kPreloadNow) - *timeOfServiceTime(serviceTime(kPreloadNow - 86400).substr(0, 11) + "16:30:00"));
    const auto own = entryWith(preload, "text", "这局打得漂亮！");
    EXPECT_EQ(own["session"], "5305") << "his own message stands in the session of its reader";
    EXPECT_EQ(own["read"], true) << "what he wrote himself is no unread message of his";
    EXPECT_EQ(entryWith(preload, "text", "凌晨两点还有人吗")["session"], "8802");
    const auto oneYuan = entryWith(preload, "from", "f27043d4c70dc3b75dddff92a76d692b");
    EXPECT_EQ(oneYuan["custom"]["type"], 106);
    EXPECT_EQ(oneYuan["custom"]["data"]["link_url"], "@content/activity/yiyuan");
    EXPECT_TRUE(entryWith(preload, "text", "大神入驻的问题都可以问我哦").is_null()) << "a service account the settings name none for is left out";

    const auto owners = preloadOf(kPreloadOwner);
    const auto mutedByTheOwner = std::find_if(owners["teams"].begin(), owners["teams"].end(), [](const auto& team) { return team["id"] == "team-63"; });
    ASSERT_NE(mutedByTheOwner, owners["teams"].end());
    EXPECT_EQ((*mutedByTheOwner)["notify"], false) << "she muted 猫奴联盟";
    EXPECT_TRUE(entryWith(owners, "text", "好的，明天见").is_null()) << "another's conversation";
    EXPECT_EQ(entryWith(owners, "text", "今晚八点老地方开黑")["session"], "8801") << "a chat of a team she is in";
}

} // namespace
} // namespace devserver
