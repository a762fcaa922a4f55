// The system notices walked through kestrova against the stand-in service: a notice opened from
// the notification centre leads to the channel, where an invitation is accepted, one join request
// refused and another found answered before, the welcome card's guide opens its page, a coupon
// notice the coupon list and the first-recharge row the member account on the Me tab.
#include "KestrovaWalk.h"

#include <filesystem>

namespace kvr::test {
namespace {

/// A user who came from the member system, signed in by an earlier run.
constexpr char kSystemNoticeUser[] = R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小柯", "isbind": "1", "source": "vurn"})";

TEST_F(KestrovaTest, SystemNoticesAreAnsweredInPlaceAndLeadToTheirScreens)
{
    signedInByAnEarlierRun(kSystemNoticeUser);
    std::filesystem::create_directory(dataRoot() / "shots");
    const auto run = runScript(
        "wait 20 for tab bar:\n"
        "push opened {\"aps\": {\"alert\": \"您有新的系统通知\"}, \"EaseMessage\": {}, \"ConversationChatter\": "
        "\"86ff36294b44c21bd4e6ba45bcfaadad\"}\n"
        "wait 5 for 周日台球\n"
        "outline\n"
        "snapshot shots/system-notices.png\n"
        "tap 同意\n"
        "wait 5 for 已同意\n"
        "tap 拒绝\n"
        "wait 5 for 已拒绝\n"
        "tap 拒绝\n"
        "wait 5 for 该申请已处理\n"
        "outline\n"
        "snapshot shots/system-notices-answered.png\n"
        "wait 2\n"  // the HUD takes the touches until it goes
        "select 0.4\n"
        "wait 1\n"
        "outline\n"
        "snapshot shots/system-notices-guides.png\n"
        "tap 新手必读\n"
        "wait 5 for 暑期电竞狂欢节\n"
        "outline\n"
        "snapshot shots/guide-page.png\n"
        "back\n"
        "wait 1\n"
        "select 0.5\n"
        "wait 5 for 我的优惠券\n"
        "outline\n"
        "back\n"
        "wait 1\n"
        "select 0.6\n"
        "wait 1\n"
        "outline\n"
        "snapshot shots/system-notices-god-guide.png\n"
        "select 0.4\n"
        "wait 1\n"
        "tap 首充优惠\n"
        "wait 5 for 会员账户\n"
        "outline\n"
        "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    for (const char* shown : {"screen: MessageSystemNotifyViewController \"系统通知\"", "\"小鹿\" 邀请您加入群 \"周日台球\"", "申请加入的群:",
                              "加入群组", "工商银行(***************3445)", "预计到账时间：", "约玩优惠", "申请大神", "首充优惠", "下单保障",
                              "王者荣耀券(杭州)", "满50元使用", "接单指南",
                              "screen: NewUserGuideInfoViewController \"新手必读\"", "screen: CouponListViewController",
                              "screen: AccountBalanceViewController \"会员账户\""})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The card number never appears whole, on screen or in the log.
    EXPECT_EQ((run.output + run.errors).find("6222020200112233445"), std::string::npos);
    EXPECT_EQ(lastCall("ApproveJoinGroupInvite")["invite_id"], "701");
    EXPECT_EQ(lastCall("AuditJoinGroupApply")["group_member_id"], "9502");
    EXPECT_EQ(lastCall("GetIncNotify")["notify_category"], "notify");
    for (const auto* shot : {"system-notices.png", "system-notices-answered.png", "system-notices-guides.png", "guide-page.png", "system-notices-god-guide.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

} // namespace
} // namespace kvr::test
