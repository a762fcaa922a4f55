// The loves of feeds as rows of their own, and the feed messages drawn from the rows of loves and
// comments.
#include "devserver/ServiceTime.h"
#include "devserver/World.h"

#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace devserver::feed_love_test {
namespace {

using devserver::test::code;

constexpr const char* kXiaoKe = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, the author of 9701
constexpr const char* kXiaoLu = "3c59dc048e8850243be8079a5c74d079"; // 小鹿, the author of 88012
constexpr const char* kAShi = "6563b8d8b560b8698303a8dedc7295f6";   // 阿试, another account
constexpr const char* kAQing = "b6d767d2f8ed5d21a44b0e5886680cb9";  // 阿青
constexpr std::time_t kNow = 1716170400;                             // 2024-05-20 10:00 in the service's zone

// Loves, lovers and messages are read back through the same calls a phone makes. One of these
// reads is not neutral: messages() with type "1" marks what it returns as read, so its place in a
// test matters.
class WorldFeedLovesTest : public test::WorldCallTest {
protected:
    WorldFeedLovesTest() : WorldCallTest(kNow) {}

    // The viewer matters because "is_loved" is answered for the token that asks; 小柯 and 小鹿 get
    // different hearts for the same feed.
    nlohmann::json feed(const std::string& viewer, const std::string& id)
    {
        return call("GetDongTaiDetail", {{"token", viewer}, {"dongtai_id", id}})["result"];
    }

    // The count is text in the reply, which is why the tests compare it with "12" and not 12.
    std::string loves(const std::string& id) { return textOf(feed(kXiaoLu, id), "love_count"); }

    std::vector<std::string> lovers(const std::string& id)
    {
        std::vector<std::string> tokens;
        // Pages are counted from 0, and a size of 500 is far above the lovers these tests deal
        // with, so one call is enough.
        const auto reply = call("GetDongTaiZanList", {{"token", kXiaoKe}, {"dongtai_id", id}, {"pageno", "0"}, {"pagesize", "500"}});
        for (const auto& lover : reply["result"])
            tokens.push_back(textOf(lover, "user_token"));
        return tokens;
    }

    // The texts of `reader`'s messages of `type` ("[love] <name>" for a love), the latest first.
    std::vector<std::string> messages(const std::string& reader, const std::string& type, const std::string& endTime = "")
    {
        // Type "1" gives the messages not yet read and moves the reader's mark; type "2" gives the
        // history, read ones included, and leaves the mark alone.
        nlohmann::json body{{"token", reader}, {"type", type}, {"pageno", "0"}, {"pagesize", "500"}};
        // Without an end time the key is left out altogether, so the plain case is tested as a
        // request that never mentions it.
        if (!endTime.empty())
            body["end_time"] = endTime;
        std::vector<std::string> texts;
        const auto reply = call("GetUserReplyList", body);
        for (const auto& message : reply["result"])
            texts.push_back(textOf(message, "is_zan") == "1" ? "[love] " + textOf(message, "replyer_nickname") : textOf(message, "content"));
        return texts;
    }

    // Returns the new comment's id, which a later answer passes as replyId and a deletion as
    // reply_id. Without a replyId the comment is on the feed itself.
    std::string comment(const std::string& token, const std::string& feedId, const std::string& content, const std::string& replyId = "")
    {
        return textOf(call("ReplyDongTai", {{"token", token}, {"dongtai_id", feedId}, {"content", content}, {"reply_id", replyId}})["result"], "id");
    }

    // How many of the lovers of `id` are `token`.
    std::size_t rowsOfLover(const std::string& id, const std::string& token)
    {
        const auto all = lovers(id);
        // std::count gives a signed number; the cast lets it be compared with 1u and 0u without
        // mixing signs.
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), token));
    }
};

TEST_F(WorldFeedLovesTest, EveryLoveIsARowTheCountAndTheHeartAreDrawnFromAndUnlovingTakesThemBack)
{
    // The later counts build on this one: 12, then 13 and 14 by single loves, 16 by a batch of 2,
    // and 12 again once they are taken back.
    ASSERT_EQ(loves("88012"), "12");
    EXPECT_EQ(textOf(feed(kXiaoKe, "88012"), "is_loved"), "0");

    EXPECT_EQ(code(call("CommendDongTai", {{"token", kXiaoKe}, {"dongtai_id", "88012"}})), "8000");
    EXPECT_EQ(loves("88012"), "13");
    EXPECT_EQ(textOf(feed(kXiaoKe, "88012"), "is_loved"), "1");
    EXPECT_EQ(textOf(feed(kXiaoLu, "88012"), "is_loved"), "0") << "the heart is the viewer's own";
    EXPECT_EQ(lovers("88012").front(), kXiaoKe) << "the latest lover first";
    EXPECT_EQ(code(call("CommendDongTai", {{"token", kXiaoKe}, {"dongtai_id", "88012"}})), "8000");
    EXPECT_EQ(loves("88012"), "14") << "every love counts";
    // The batch goes out as a JSON array here and as a string holding JSON in the next call; both
    // forms have to be accepted.
    EXPECT_EQ(code(call("DongTaiMoreCommand", {{"token", kXiaoKe}, {"love_array", {{{"dongtai_id", "88012"}, {"love_count", "2"}}}}})), "8000");
    EXPECT_EQ(code(call("DongTaiMoreCommand", {{"token", kXiaoKe}, {"love_array", R"([{"dongtai_id": "88020", "love_count": "3"}])"}})), "8000");
    EXPECT_EQ(loves("88012"), "16");
    EXPECT_EQ(loves("88020"), "35");
    // The loves 1 + 1 + 2 raised the count by four, yet 小柯 is listed once: the row carries a
    // number of loves.
    EXPECT_EQ(rowsOfLover("88012", kXiaoKe), 1u) << "one lover, one row";
    const auto lists = [&](const std::string& viewer) {
        // The token decides whose heart is shown, user_token whose feeds are listed.
        return call("GetUserDongTaiList", {{"token", viewer}, {"user_token", kXiaoLu}, {"pageno", "0"}})["result"];
    };
    const auto listed = lists(kXiaoKe);
    for (const auto& row : listed)
        if (textOf(row, "id") == "88012") {
            EXPECT_EQ(textOf(row, "love_count"), "16") << "a feed list shows the rows' count";
            EXPECT_EQ(textOf(row, "is_loved"), "1");
        }

    // One cancel takes back the lover's whole row, so the count falls by four from 16 to 12, not
    // by one to 15.
    EXPECT_EQ(code(call("CancelZanDongTai", {{"token", kXiaoKe}, {"dongtai_id", "88012"}})), "8000");
    EXPECT_EQ(loves("88012"), "12");
    EXPECT_EQ(textOf(feed(kXiaoKe, "88012"), "is_loved"), "0");
    EXPECT_EQ(rowsOfLover("88012", kXiaoKe), 0u);

    struct Refusal {
        const char* what;
        const char* method;
        nlohmann::json body;
        const char* code;
    };
    // These rely on the cancel above: 小柯 no longer loves 88012, so unloving it is refused and the
    // count to keep is 12. In the batch with "x" the good entry comes first, so a server that
    // applied entries as it read them would leave 14.
    const Refusal refusals[] = {
        {"no session", "CommendDongTai", {{"token", "no-such-token"}, {"dongtai_id", "88012"}}, "10001"},
        {"a feed the world lacks", "CommendDongTai", {{"token", kXiaoKe}, {"dongtai_id", "404"}}, "8001"},
        {"unloving a feed not loved", "CancelZanDongTai", {{"token", kXiaoKe}, {"dongtai_id", "88012"}}, "8020"},
        {"a batch that is no list", "DongTaiMoreCommand", {{"token", kXiaoKe}, {"love_array", "[{"}}, "8020"},
        {"a batch of no loves", "DongTaiMoreCommand", {{"token", kXiaoKe}, {"love_array", {{{"dongtai_id", "88012"}, {"love_count", "0"}}}}}, "8020"},
        {"a batch with a count that is no number", "DongTaiMoreCommand",
         {{"token", kXiaoKe}, {"love_array", {{{"dongtai_id", "88012"}, {"love_count", "2"}}, {{"dongtai_id", "88020"}, {"love_count", "x"}}}}},
         "8020"},
        {"a batch naming no feed", "DongTaiMoreCommand", {{"token", kXiaoKe}, {"love_array", {{{"love_count", "2"}}}}}, "8020"},
    };
    for (const auto& [what, method, body, expected] : refusals)
        EXPECT_EQ(code(call(method, body)), expected) << what;
    EXPECT_EQ(loves("88012"), "12") << "a refused batch adds nothing, not even its good entries";
    EXPECT_EQ(loves("88020"), "35");

    // The feed is deleted by its own author. Afterwards a single love of it gets 8001, as for an
    // id the world lacks, while a batch naming it is accepted.
    EXPECT_EQ(code(call("DeleteDongTai", {{"token", kXiaoKe}, {"dongtai_id", "9701"}})), "8000");
    EXPECT_EQ(code(call("CommendDongTai", {{"token", kXiaoLu}, {"dongtai_id", "9701"}})), "8001");
    EXPECT_EQ(code(call("DongTaiMoreCommand", {{"token", kXiaoLu}, {"love_array", {{{"dongtai_id", "9701"}, {"love_count", "2"}}}}})), "8000")
        << "the loves of a feed deleted since are dropped, so the phone stops sending them";
}

TEST_F(WorldFeedLovesTest, TheFeedMessagesAreTheLovesAndCommentsOfOthersOnTheReadersFeedsAndTheAnswersToTheReadersComments)
{
    // Asking for the badge reads nothing: the two messages it counts are still new in the type "1"
    // call below. It has to come before that call, which brings the badge to 0.
    const auto badge = call("GetDongTaiBadgeForIOS", {{"token", kXiaoKe}})["result"];
    EXPECT_EQ(textOf(badge, "dongtai_badge"), "2");
    // The avatar belongs to whoever sent the newest of the messages, here 阿青, so it is compared
    // with the one in her own profile.
    EXPECT_EQ(textOf(badge, "last_replyer_avatar"), textOf(call("GetUserSimpleInfo", {{"token", kXiaoKe}, {"user_token", kAQing}})["result"], "avatar"));
    EXPECT_EQ(messages(kXiaoKe, "1"), (std::vector<std::string>{"这套皮肤好看", "[love] 大白"})) << "those since 小柯 last read them";
    EXPECT_TRUE(messages(kXiaoKe, "1").empty()) << "read now";
    EXPECT_EQ(textOf(call("GetDongTaiBadgeForIOS", {{"token", kXiaoKe}})["result"], "dongtai_badge"), "0");
    const auto history = messages(kXiaoKe, "2");
    // Both begin() + 5 and at(8) below need this many entries; on a shorter history the range
    // would run past the end.
    ASSERT_GE(history.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(history.begin(), history.begin() + 5),
              (std::vector<std::string>{"这套皮肤好看", "[love] 大白", "[love] 小葵", "[love] 阿福", "带我一个"}));
    EXPECT_EQ(history.at(8), "今晚一起？");
    // Eleven hours before 10:00 is 23:00 the evening before. The newest comment is later than that
    // and drops out, which leaves the love of 大白 in front.
    EXPECT_EQ(messages(kXiaoKe, "2", serviceTime(kNow - 11 * 3600)).front(), "[love] 大白") << "none after the end time";

    // A minute later 小鹿 comments on 小柯's feed, 小柯 on hers, and 阿试 answers 小柯 there.
    now += 60;
    comment(kXiaoLu, "9701", "周末一起");
    const auto own = comment(kXiaoKe, "88012", "好看");
    const auto answer = comment(kAShi, "88012", "同意", own);
    comment(kXiaoKe, "9701", "谢谢");
    // The two are 小鹿's comment on his feed and 阿试's answer to his comment on hers. His own two
    // comments do not count.
    EXPECT_EQ(textOf(call("GetDongTaiBadgeForIOS", {{"token", kXiaoKe}})["result"], "dongtai_badge"), "2");
    // The clock stands still between these comments, yet the answer leads 周末一起: among equal times
    // the one added later comes first. Reading the history leaves both new for the type "1" calls
    // below.
    EXPECT_EQ(messages(kXiaoKe, "2").front(), "同意");
    EXPECT_EQ(messages(kXiaoLu, "2").front(), "同意") << "the comments on her feed";
    EXPECT_EQ(code(call("CommendDongTai", {{"token", kXiaoLu}, {"dongtai_id", "9701"}})), "8000");
    // Deleting the answer takes its message away from 小柯, although he had not read it as new.
    EXPECT_EQ(code(call("DeleteDongTaiReply", {{"token", kAShi}, {"reply_id", answer}})), "8000");
    // The end time is the moment before the clock moved, so nothing new falls within it. If this
    // empty reading moved the mark to now, the next call would no longer find 周末一起.
    EXPECT_EQ(messages(kXiaoKe, "1", serviceTime(now - 60)), std::vector<std::string>{}) << "none after the end time, and those stay new";
    EXPECT_EQ(messages(kXiaoKe, "1"), std::vector<std::string>{"周末一起"})
        << "his own comments are no messages of his, a love again is the same love, a deleted comment is none";

    // An end time that cannot be read as a time is refused, not treated as if none were given.
    EXPECT_EQ(code(call("GetUserReplyList", {{"token", kXiaoKe}, {"type", "1"}, {"end_time", "yesterday"}})), "8020");
    EXPECT_EQ(textOf(call("GetDongTaiBadgeForIOS", {{"token", ""}})["result"], "dongtai_badge"), "0") << "a visitor has none";
}

} // namespace
} // namespace devserver::feed_love_test
