// The second road walked through kestrova: a reward and a comment on a feed of the timeline, which
// its row, its detail and the account's journal then show, and the comment deleted again.
#include "KestrovaWalk.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

TEST_F(KestrovaTest, ARewardAndACommentShowOnTheFeedsRowItsDetailAndTheJournal)
{
    const auto run = runScript(std::string(kSignInFromTheOrderButton) + kOpenTheTimelineAndReadItsReplies +
                               "tap [list_dt_dashang]\n"
                               "wait 2 for 赏了\n"
                               "tap 5元\n"
                               "tap 赏了\n"
                               "wait 5 for 打赏成功\n"
                               "wait 2\n"
                               "tap feedListCommentInput\n"
                               "wait 5 for 对这张图说点什么\n"
                               "type 周末见\n"
                               "return\n"
                               "wait 3\n"
                               "outline\n"
                               "select 0\n"
                               "wait 10 for 动态详情\n"
                               "wait 2\n"
                               "scroll end\n"
                               "wait 1\n"
                               "outline\n"
                               "tap 周末见\n"
                               "wait 2 for 删除评论\n"
                               "tap 删除评论\n"
                               "wait 3\n"
                               "outline\n"
                               "back\n"
                               "wait 2\n"
                               "back\n"
                               "wait 2 for tab bar:\n"
                               "tap 我的\n"
                               "wait 5 for 我的钱包\n"
                               "wait 3\n"
                               "tap 我的钱包\n"
                               "wait 5 for 余额账户\n" +
                               kFromTheWalletToTheBalanceJournal +
                               "wait 1\n"
                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The row leads its latest comments with the comment and the reward, by their writer.
    const auto row = outlineOf(run.output, "TimeLineViewController");
    EXPECT_NE(row.find("Label \"小柯\"\n    - Label \"周末见\"\n    - Label \"小柯\"\n    - Label \"打赏了5.00元\""), std::string::npos) << row;
    // The detail lists both under the seed's comments, newest last.
    const auto detailStart = run.output.find("screen: FeedDetailViewController");
    ASSERT_NE(detailStart, std::string::npos) << run.output;
    const auto detail = outlineOf(run.output.substr(detailStart), "FeedDetailViewController");
    const auto reward = detail.find("Label \"打赏了5.00元\"");
    EXPECT_NE(reward, std::string::npos) << detail;
    EXPECT_NE(detail.find("Label \"周末见\"", reward), std::string::npos) << detail;
    // Deleted, the comment leaves the detail; the reward stays.
    const auto afterStart = run.output.find("screen: FeedDetailViewController", detailStart + 1);
    ASSERT_NE(afterStart, std::string::npos) << run.output;
    const auto after = outlineOf(run.output.substr(afterStart), "FeedDetailViewController");
    EXPECT_EQ(after.find("Label \"周末见\""), std::string::npos) << after;
    EXPECT_NE(after.find("Label \"打赏了5.00元\""), std::string::npos) << after;
    // The reward is the journal's newest movement.
    const auto journal = outlineOf(run.output, "KVRRecordViewController");
    const auto first = journal.substr(0, journal.find("row 0.1"));
    for (const char* shown : {"红包/打赏", "-5.00"})
        EXPECT_NE(first.find(shown), std::string::npos) << shown << "\n" << journal;

    const auto comment = lastCall("ReplyDongTai");
    EXPECT_EQ(comment["content"], "周末见");
    EXPECT_EQ(comment["dongtai_id"], lastCall("DongTaiDaShang")["dongtai_id"]);
    EXPECT_FALSE(lastCall("DeleteDongTaiReply")["reply_id"].get<std::string>().empty()) << "the delete names the comment";
}

} // namespace
} // namespace kvr::test
