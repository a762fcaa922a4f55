// A join request to the user's group, walked through kestrova against the stand-in service: 阿试 asks
// to join 周末开黑, its owner 小鹿 sees the request in the Message tab's system row, opens the system
// channel, agrees, and the group's page counts the new member; 阿试, signing in later, finds the
// answer in his own system row.
#include "KestrovaWalk.h"

#include "../tools/devserver/ServiceSession.h"
#include "../tools/devserver/SignedCall.h"
#include "KvrSettings.h"

#include <filesystem>

namespace kvr::test {
namespace {

constexpr const char* kApplicantOf61 = "6563b8d8b560b8698303a8dedc7295f6"; // 阿试

TEST_F(KestrovaTest, TheOwnerSeesAJoinRequestInTheSystemRowAgreesAndTheGroupCountsTheNewMember)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    httplib::Client client(server->baseUrl());
    const auto asked = devserver::test::signedCall(client, KvrSettings::load(KvrSettings::defaultPath()).signatureSecret, "JoinGroup",
                                                   {{"token", devserver::test::signedInTokenOf(*server, kApplicantOf61)}, {"group_id", "61"}, {"apply_content", "想一起开黑"}});
    ASSERT_TRUE(asked);
    ASSERT_NE(asked->body.find("\"8000\""), std::string::npos) << asked->body;
    const auto run = runScriptWithTheImService(kSignInAsTheGroupOwner +
                                               "tap 消息\n"
                                               "wait 3 for screen: MessageListViewController\n"
                                               "wait 8 for 阿试申请加入群「周末开黑」\n"
                                               "wait 5 for pictures\n"
                                               "outline\n"
                                               "snapshot shots/join-request-row.png\n"
                                               "tap 系统通知\n"
                                               "wait 5 for screen: MessageSystemNotifyViewController\n"
                                               "wait 5 for 想一起开黑\n"
                                               "wait 5 for pictures\n"
                                               "outline\n"
                                               "snapshot shots/join-request.png\n"
                                               "tap 同意\n"
                                               "wait 5 for 已同意\n"
                                               "outline\n"
                                               "url kestrova://open?page_type=group_detail&group_id=61\n"
                                               "wait 5 for 成员（11人）\n"
                                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The request came from the system notice account, as the Message tab's system row shows it.
    EXPECT_TRUE(outlineShows(run.output, "    - Label \"系统通知\"\n    - Label \"阿试申请加入群「周末开黑」\"")) << run.output;
    const auto channel = run.output.find("screen: MessageSystemNotifyViewController");
    ASSERT_NE(channel, std::string::npos) << run.output;
    const auto channelOutline = run.output.substr(channel);
    for (const char* shown : {"申请加入的群:", "周末开黑", "阿试", "想一起开黑", "同意", "拒绝", "已同意", "成员（11人）"})
        EXPECT_NE(channelOutline.find(shown), std::string::npos) << shown << "\n" << channelOutline;
    EXPECT_EQ(lastCall("AuditJoinGroupApply")["agree"], "1");
    EXPECT_TRUE(showsFile("join-request-row.png"));
    EXPECT_TRUE(showsFile("join-request.png"));

    std::filesystem::remove_all(home());
    const auto answered = runScriptWithTheImService(signInFromTheOrderButtonAs("13900008000") +
                                                    "tap 消息\n"
                                                    "wait 3 for screen: MessageListViewController\n"
                                                    "wait 8 for 群主同意了你加入群「周末开黑」的申请\n"
                                                    "outline\n");
    ASSERT_EQ(answered.status, 0) << answered.output << answered.errors;
    EXPECT_TRUE(outlineShows(answered.output, "    - Label \"系统通知\"\n    - Label \"群主同意了你加入群「周末开黑」的申请\"")) << answered.output;
}

} // namespace
} // namespace kvr::test
