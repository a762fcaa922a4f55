// The viewer's own feed list against the stand-in service: from the Me tab to the list, a love and a
// repeated love, a reward refused on one's own feed, a comment through the detail, the feed messages
// and a photo feed published from the list's menu.
#include "KestrovaWalk.h"

#include <gtest/gtest.h>

#include <string>

namespace kvr::test {
namespace {

// One script goes through the list, the feed's detail, the messages and the publishing form,
// returning to the list between them. The checks then compare the outlines with the feed's age,
// and the recorded requests with what was tapped and typed. The age depends on the clock, so its
// text is computed on both sides of the run.
TEST_F(KestrovaTest, AUserLovesCommentsAndPublishesFromTheirOwnFeedList)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // Must be taken before the script runs. At 10:19:30 a feed from 18:20 the day before has 15
    // full hours behind it, at 10:20:00 it has 16, so a walk starting just before such a change
    // may show either text.
    const auto postedAtStart = agoTextNow("@day-1 18:20:00");
    // The heart is tapped first by its blue picture and then by its red one, so the second tap
    // finds a target only once a heart has turned red. The refusal of the reward is outlined as
    // soon as it appears, with no pause between. The new feed's text is typed without tapping a
    // field first, so the walk relies on the form taking the typing when it opens.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "tap 我的\n"
                               "wait 5 for 我的动态\n"
                               "tap 我的动态\n"
                               "wait 10 for 今晚双排，有人一起吗\n"
                               "wait 5 for pictures\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/own-feeds.png\n"
                               "tap [list_dongtailist_heart_blue]\n"
                               "wait 1\n"
                               "tap [list_dongtailist_heart_red]\n"
                               "wait 1\n"
                               "tap [list_dt_dashang]\n"
                               "wait 1 for 不能给自己打赏\n"
                               "outline\n"
                               "snapshot shots/own-feeds-loved.png\n"
                               "wait 1\n"
                               "tap [list_dt_comment]\n"
                               "wait 10 for 带我一个\n"
                               "wait 2 for pictures\n"
                               "outline\n"
                               "snapshot shots/own-feed-detail.png\n"
                               "back\n"
                               "wait 2\n"
                               "tap gengduo\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/own-feeds-menu.png\n"
                               "tap 消息\n"
                               "wait 10 for 这套皮肤好看\n"
                               "outline\n"
                               "back\n"
                               "wait 2\n"
                               "tap gengduo\n"
                               "wait 1\n"
                               "tap 发布\n"
                               "wait 3 for 相机胶卷\n"
                               "tap 拍照\n"
                               "wait 2\n"
                               "tap 拍照\n"
                               "wait 2\n"
                               "tap 确定\n"
                               "wait 5 for 发布\n"
                               "type 刚发的新动态\n"
                               "outline\n"
                               "tap 发布\n"
                               "wait 5 for 我的动态\n"
                               "wait 2\n"
                               "outline\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The list's more menu offers publishing and the messages.
    for (const char* shown : {"    - ImageView [detail_fabu]\n    - Label \"发布\"\n", "    - ImageView [detail_xiaoxi]\n    - Label \"消息\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The first feed of the list, 88101, was posted the evening before the world started; the
    // walk may cross into the next hour of its age.
    const auto postedAgo = agoTextNow("@day-1 18:20:00");
    // Either age passes, the one from before the run or the one from after it; both are printed on
    // failure.
    EXPECT_TRUE(outlineShows(run.output, "Label \"|" + postedAgo + "\"") || outlineShows(run.output, "Label \"|" + postedAtStart + "\""))
        << postedAtStart << " or " << postedAgo << "\n" << run.output;
    for (const char* shown : {"screen: UserFeedListViewController \"我的动态\"", "Label \"隐身\"", "Label \"17 \"", "不能给自己打赏", "screen: FeedDetailViewController", "screen: FeedMessagesViewController",
                              "screen: CreateFeedViewController"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shot : {"own-feeds.png", "own-feeds-loved.png", "own-feed-detail.png", "own-feeds-menu.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    const auto page = lastCall("GetUserDongTaiList");
    // JSON equality tells types apart: the page number must be the number 0, while the page size
    // must be the string "20".
    EXPECT_EQ(page["pageno"], 0);
    EXPECT_EQ(page["pagesize"], "20");
    // The key itself must be absent; sending it with an empty value would fail too.
    EXPECT_FALSE(page.contains("user_token"));
    // The hearts are tapped by picture name, not by row, so this id proves that the tap landed on
    // the first feed.
    EXPECT_EQ(lastCall("CommendDongTai")["dongtai_id"], "88101");
    // The whole array is compared, so a second entry or a love_count of "2" would fail; the one
    // repeated tap accounts for the "1".
    EXPECT_EQ(lastCall("DongTaiMoreCommand")["love_array"], nlohmann::json::parse(R"([{"dongtai_id": "88101", "love_count": "1"}])"));
    EXPECT_EQ(lastCall("GetUserReplyList")["type"], "2");
    // The text typed into the form must arrive unchanged, so it has to match the script's "type"
    // line.
    EXPECT_EQ(lastCall("CreateDongTai")["content"], "刚发的新动态");
}

} // namespace
} // namespace kvr::test
