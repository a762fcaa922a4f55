// The walk of the contact screens: the contacts with their starred and letter sections, following
// a new friend back, finding a god by name, a remark name, a user's card sent to a friend in chat,
// the black list and the page of actions on a user.
#include "KestrovaWalk.h"

#include <algorithm>
#include <string>

namespace kvr::test {
namespace {

// One long run, in which later steps rest on earlier ones: following 晨晨 raises the count of
// followed people, the search for 小雨 opens the profile whose menu leads to the remark and to the
// card, and the chat opened for the card leads back to the message list, where adding a friend
// starts.
TEST_F(KestrovaTest, TheContactsLeadToNewFriendsFindingPeopleARemarkAndACardSentToAFriend)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The waits double as checks. The count goes from 47位关注的人 to 48位关注的人 only if the follow
    // reached the contacts list on the way back. The field is cleared before 小 is typed, because
    // it still holds 阿狸 from the search before. Pictures are waited for ahead of the snapshots
    // that show avatars, so that the shots don't depend on loading speed.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "tap 消息\n"
                               "wait 3 for screen: MessageListViewController\n"
                               "tap [tongxunlu]\n"
                               "wait 5 for 47位关注的人\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/contacts.png\n"
                               "tap 新朋友\n"
                               "wait 5 for 晨晨\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/new-friends.png\n"
                               "tap follow\n"
                               "wait 3 for 关注成功\n"
                               "wait 1\n"
                               "outline\n"
                               "back\n"
                               "wait 3 for 48位关注的人\n"
                               "tap 搜索\n"
                               "type 雨\n"
                               "wait 3 for 小雨\n"
                               "outline\n"
                               "tap 小雨\n"
                               "wait 5 for screen: UserProfileDetailViewController\n"
                               "wait 5 for [user_god_guide]\n"
                               "tap [user_god_guide]\n"
                               "wait 1\n"
                               "tap [gengduo]\n"
                               "wait 2\n"
                               "tap [beizhuming]\n"
                               "wait 3 for screen: UserRemarkViewController\n"
                               "type 雨神\n"
                               "outline\n"
                               "snapshot shots/remark.png\n"
                               "tap 保存\n"
                               "wait 3 for 设置成功\n"
                               "wait 3 for screen: UserProfileDetailViewController\n"
                               "wait 2\n"
                               "tap [gengduo]\n"
                               "wait 2\n"
                               "tap [ShareToKvrFriend]\n"
                               "wait 5 for screen: ShareFriendViewController\n"
                               "wait 5 for 阿杰\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/share-card.png\n"
                               "tap 阿杰\n"
                               "wait 5 for screen: MessageViewController\n"
                               "outline\n"
                               "alert 确定\n"
                               "wait 2\n"
                               "back\n"
                               "wait 2 for screen: MessageListViewController\n"
                               "tap [tianjia]\n"
                               "wait 1\n"
                               "tap 添加好友\n"
                               "wait 5 for 推荐大神\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/add-friend.png\n"
                               "type 阿狸\n"
                               "return\n"
                               "wait 3\n"  // the found rows repeat the recommended ones: no text of their own to wait for
                               "outline\n"
                               "clear\n"
                               "type 小\n"
                               "return\n"
                               "wait 5 for 小鹿\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/search-xiao.png\n");
    // A failed run is noted without ending the test, so the checks below still tell how far the
    // walk came.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The remark screen shows the typed remark over the nickname it replaces.
    for (const char* shown : {"screen: UserRemarkViewController \"备注名\"\n", "- TextField \"雨神\"\n- Label \"用户昵称: 小雨\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* line : {"screen: ContactNewViewController \"通讯录\"", "Label \"★ 标星好友\"", "Label \"Momo\"", "Label \"#\"",
                             "screen: FollowersViewController \"新的朋友\"", "Label \"晨晨\"",
                             "screen: ShareFriendViewController \"选择好友\"", "alert: \"发送 小雨 的名片到当前聊天?\"",
                             "screen: AddFriendViewController \"添加好友\"", "Label \"北辰\""})
        EXPECT_TRUE(outlineShows(run.output, line)) << line << "\n" << run.output;
    // Each search's rows fill the list of found people, below the field that holds the search, in
    // the same outline.
    const auto foundFirst = [&run](const std::string& field, const std::string& name) {
        // Takes the last outline in which the field holds exactly this text. The closing quote
        // matters: "雨" must not match the remark field, which holds "雨神" and is printed later.
        const auto searched = run.output.rfind("TextField \"" + field + "\"");
        // Matches a top-level table whose first line is row 0.0, so a list that is empty or nested
        // deeper is not found.
        const auto found = run.output.find("\n- TableView\n  - row 0.0\n", searched);
        // The table must come before the next screen heading, or it belongs to a later outline. A
        // missing table is npos, which is never below the heading's position, so it ends here too;
        // a missing heading is also npos and lets a table in the last outline through.
        if (searched == std::string::npos || found >= run.output.find("screen:", searched))
            return false;
        // The row ends at the next row or the next screen, whichever is first. Row 0.0's own
        // marker begins 12 characters into the match, so starting 20 in skips it and finds row
        // 0.1. With neither present the end is npos and the row runs to the end of the output.
        const auto rowEnd = std::min(run.output.find("\n  - row", found + 20), run.output.find("screen:", found));
        const auto row = run.output.substr(found, rowEnd - found);
        // Four spaces mean a label directly inside the row, and the quotes ask for the whole name,
        // so a longer name that merely contains it doesn't count.
        return row.find("    - Label \"" + name + "\"\n") != std::string::npos;
    };
    EXPECT_TRUE(foundFirst("雨", "小雨")) << run.output;
    EXPECT_TRUE(foundFirst("阿狸", "阿狸")) << run.output;
    // 小鹿, whom 小柯 follows, is on the first screen of what "小" finds, above the keyboard.
    const auto searchedXiao = run.output.rfind("TextField \"小\"");
    // Has to stop the test when the field is missing: the failure message below cuts the output at
    // this position, and `substr` throws when given npos.
    ASSERT_NE(searchedXiao, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Label \"小鹿\"", searchedXiao), std::string::npos) << run.output.substr(searchedXiao);
    // These calls prove that the taps reached the service and did not just change the screen. The
    // script follows one person only, so the last follow is the tap on 晨晨's row.
    EXPECT_EQ(lastCall("FollowUser")["user_token"], "000000000000000000000000f0220001");
    EXPECT_EQ(lastCall("SetNameAlias")["alias_name"], "雨神");
    // Two searches are sent with return on the page for adding friends, 阿狸 and then 小; the last
    // call must carry the second, without remains of the first.
    EXPECT_EQ(lastCall("SearchUser")["keyword"], "小");
    for (const auto* shot : {"contacts.png", "new-friends.png", "remark.png", "share-card.png", "add-friend.png", "search-xiao.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

// Blocks and then unfollows one user from the page of actions, confirming each in an alert, and
// then goes through the settings to the black list, which must now show that user.
TEST_F(KestrovaTest, TheBlackListAndThePageOfActionsOnAUser)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // Gives the page its user directly instead of walking to a profile. The user is marked as
    // followed, as the script needs 取消关注 on the page to tap it.
    writeFile("abu.json", R"({"token": "000000000000000000000000f0110017", "nickname": "阿布", "is_followed": "1", "is_god": "0"})");
    // 已拉黑 is waited for before the unfollowing starts, so the two confirmations, both answered
    // with 确定, can't be mixed up. The wait for 阿布 on the black list checks that the blocking shows
    // up on another screen as well.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "open UserDetailMoreViewController abu.json\n"
                               "wait 3 for screen: UserDetailMoreViewController\n"
                               "outline\n"
                               "snapshot shots/user-more.png\n"
                               "tap 拉黑\n"
                               "wait 1\n"
                               "alert 确定\n"
                               "wait 3 for 已拉黑\n"
                               "wait 1\n"
                               "tap 取消关注\n"
                               "wait 1\n"
                               "alert 确定\n"
                               "wait 2\n"
                               "outline\n"
                               "back\n"
                               "wait 2\n"
                               "tap 我的\n"
                               "wait 3\n"
                               "tap 设置\n"
                               "wait 3\n"
                               "tap 黑名单\n"
                               "wait 5 for 阿布\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/black-list.png\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // 取消关注 is on the page before it is tapped, while 阿布 is looked for as a label because the black
    // list's rows show the blocked names.
    for (const auto* line : {"screen: UserDetailMoreViewController \"更多\"", "Label \"推荐给好友\"", "Button \"取消关注\"",
                             "screen: BlackContactViewController \"黑名单\"", "Label \"老王\"", "Label \"白羊座 99\"", "Label \"阿布\""})
        EXPECT_TRUE(outlineShows(run.output, line)) << line << "\n" << run.output;
    // Both calls must carry the token written to abu.json, which shows that the page acts on the
    // user it was opened with.
    EXPECT_EQ(lastCall("SetBlackUser")["user_token"], "000000000000000000000000f0110017");
    EXPECT_EQ(lastCall("UnFollowUser")["user_token"], "000000000000000000000000f0110017");
    for (const auto* shot : {"user-more.png", "black-list.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test
