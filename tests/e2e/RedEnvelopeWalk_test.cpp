// Red envelopes between the user and a person of the world, walked through kestrova against the
// stand-in service: 小柯 sends 阿May one in their chat, she opens it, thanks him and sends one back,
// which he opens.
#include "KestrovaWalk.h"

#include <filesystem>

namespace kvr::test {
namespace {

TEST_F(KestrovaTest, AnEnvelopeToAPersonOfTheWorldIsOpenedAndOneComesBackThatTheUserOpens)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    server->setPeopleActAfter(1);
    const auto run = runScriptWithTheImService(
        std::string(kSignInFromTheOrderButton) +
        "push opened {\"aps\": {\"alert\": \"阿May:你好\"}, \"EaseMessage\": {\"name\": \"阿May\", \"avatar\": \"/upload/avatar/may.jpg\", "
        "\"token\": \"7b1d3f5a9c2e4b6d8f0a2c4e6b8d0f2a\"}, \"ConversationChatter\": \"7b1d3f5a9c2e4b6d8f0a2c4e6b8d0f2a\"}\n"
        "wait 5 for screen: MessageViewController\n"
        "tap 更多\n"
        "wait 1 for 红包\n"
        "tap 红包\n"
        "wait 5 for 赏了\n"
        "tap 20元\n"
        "tap 赏了\n"
        "wait 10 for 谢谢你的红包～\n"
        "wait 3\n"
        "outline\n"
        "snapshot shots/envelope-chat.png\n"
        "tap [dashang1]\n" // the first tap closes the more panel
        "wait 1\n"
        "tap [dashang1]\n"
        "wait 5 for 已领取\n"
        "outline\n"
        "snapshot shots/envelope-opened-by-her.png\n"
        "tap 已领取\n" // a touch outside its buttons closes the popover
        "wait 1\n"
        "tap [dashang1_1]\n"
        "wait 5 for 开红包\n"
        "outline\n"
        "tap 开红包\n"
        "wait 5 for 红包可以直接用来消费\n"
        "outline\n"
        "snapshot shots/envelope-opened.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // Her thanks and her envelope followed his in the chat.
    EXPECT_TRUE(outlineShows(run.output, "    - Label \"¥20\"\n  - row 0.2\n    - ImageView [image]\n    - ImageView [chat_receiver_bg]\n"
                                              "    - ZazAttributedLabel \"谢谢你的红包～\"\n  - row 0.3\n    - ImageView [image]\n"
                                              "    - ImageView [dashang1_1]\n    - Label \"¥1.88\"\n"))
        << run.output;
    // His own envelope shows her opening it; hers waits to be opened, then shows as opened.
    for (const char* shown : {"- Label \"小柯\"\n- Label \"20.00元\"\n- Label \"已领取\"", "- Button [cashcoin] {开红包}",
                              "- Label \"阿May\"", "- Label \"1.88元\"\n- Label \"红包可以直接用来消费\""})
        EXPECT_TRUE(outlineShows(run.output, shown)) << shown << "\n" << run.output;
    EXPECT_EQ(lastCall("CreateCashGive")["total_money"], "20");
    EXPECT_FALSE(lastCall("GetCashGive").is_null());
    for (const auto* shot : {"envelope-chat.png", "envelope-opened-by-her.png", "envelope-opened.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test
