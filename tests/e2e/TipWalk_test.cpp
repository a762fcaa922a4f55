// A tip from a buyer of the world, walked through kestrova against the stand-in service: 小柯, a god,
// takes 阿俊's order from its notice; 阿俊 confirms it was served and tips him in their chat; the
// Message tab names the chat and the system channel tells of the tip; 小柯 opens the red envelope.
#include "KestrovaWalk.h"

#include <filesystem>

namespace kvr::test {
namespace {

TEST_F(KestrovaTest, ABuyerOfTheWorldTipsTheGodAfterTheOrderAndTheGodOpensTheTip)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    server->setPeopleActAfter(1);
    const auto run = runScriptWithTheImService(std::string(kSignInFromTheOrderButton) +
                                               "open KvrMessageViewController\n"
                                               "wait 5 for 周日台球\n"
                                               "select 0.16\n"
                                               "wait 5 for screen: UnfinishedGodOrderDetailViewController\n"
                                               "tap 确认\n"
                                               "wait 2 for 确定接单?\n"
                                               "alert 确定\n"
                                               "wait 5 for screen: KvrMessageViewController\n"
                                               "back\n"
                                               "wait 1\n"
                                               "tap 消息\n"
                                               "wait 15 for 阿俊打赏了你10.00元，快去聊天里领取吧\n"
                                               "wait 15 for Label \"阿俊\"\n"
                                               "wait 5 for pictures\n"
                                               "outline\n"
                                               "snapshot shots/tip-message-tab.png\n"
                                               "tap 阿俊\n"
                                               "wait 5 for screen: MessageViewController\n"
                                               "wait 3 for ¥10.00\n"
                                               "wait 5 for pictures\n"
                                               "outline\n"
                                               "snapshot shots/tip-chat.png\n"
                                               "tap [dashang1_1]\n"
                                               "wait 5 for 开红包\n"
                                               "tap 开红包\n"
                                               "wait 5 for 红包可以直接用来消费\n"
                                               "outline\n"
                                               "snapshot shots/tip-opened.png\n"
                                               "tap 红包可以直接用来消费\n"
                                               "wait 1\n"
                                               "back\n"
                                               "wait 1\n"
                                               "tap 系统通知\n"
                                               "wait 5 for screen: MessageSystemNotifyViewController\n"
                                               "wait 5 for 阿俊打赏了你10.00元，快去聊天里领取吧\n"
                                               "outline\n"
                                               "snapshot shots/tip-system-notices.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_EQ(lastCall("ApprovePlayOrder")["play_order_id"], "6000");
    // The Message tab names the buyer's chat by its last line and the system channel by the notice.
    const auto tab = run.output.find("screen: MessageListViewController");
    ASSERT_NE(tab, std::string::npos) << run.output;
    for (const char* shown : {"    - Label \"阿俊\"\n", "    - Label \"系统通知\"\n    - Label \"阿俊打赏了你10.00元，快去聊天里领取吧\""})
        EXPECT_TRUE(outlineShows(run.output.substr(tab), shown)) << shown << "\n" << run.output.substr(tab);
    // The chat holds his thanks and the red envelope, which opens for 10.00元.
    for (const char* shown : {"screen: MessageViewController \"阿俊\"", "ZazAttributedLabel \"大神辛苦了，玩得很开心，打赏你的～\"",
                              "    - ImageView [dashang1_1]\n    - Label \"¥10.00\"", "- Label \"阿俊\"", "- Label \"10.00元\"\n- Label \"红包可以直接用来消费\"",
                              "screen: MessageSystemNotifyViewController \"系统通知\""})
        EXPECT_TRUE(outlineShows(run.output, shown)) << shown << "\n" << run.output;
    EXPECT_FALSE(lastCall("GetCashGive").is_null());
    for (const auto* shot : {"tip-message-tab.png", "tip-chat.png", "tip-opened.png", "tip-system-notices.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test
