// The walks with the stand-in service as the IM service's other side: the world's people write and
// are named, what the user sends reaches them, and a group's team chat goes both ways.
#include "KestrovaWalk.h"

#include <algorithm>
#include <string>

namespace kvr::test {
namespace {

// 小林, a person of the world in none of the groups.
constexpr const char* kPerson = "5304";
// A member of 周末开黑 (team-61), which the buyer owns.
constexpr const char* kMember = "5402";

bool imWalkShows(const ProgramRun& run, const std::string& line) { return run.output.find(line) != std::string::npos; }

bool holds(const std::vector<std::string>& texts, const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); }

TEST_F(KestrovaTest, APersonOfTheWorldWritesThroughTheServiceIsNamedAndHearsTheAnswer)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    const auto run = runScriptWithTheImService(std::string(kSignInFromTheOrderButton) +
                                               "im text " + kPerson + " 今晚一起上分吗\n"
                                               "im text no-such-person 我是谁\n"
                                               "tap 消息\n"
                                               "wait 3 for screen: MessageListViewController\n"
                                               "wait 5 for 今晚一起上分吗\n"
                                               "outline\n"
                                               "tap 今晚一起上分吗\n"
                                               "wait 5 for screen: MessageViewController\n"
                                               "tap 输入消息\n"
                                               "type 好的，八点见\n"
                                               "return\n"
                                               "wait 5 for 送达\n"
                                               "outline\n"
                                               "snapshot shots/im-person.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The row and the chat's title name the person the world says wrote.
    EXPECT_TRUE(imWalkShows(run, "    - Label \"小林\"\n    - Label \"今晚一起上分吗\"")) << run.output;
    EXPECT_TRUE(imWalkShows(run, "screen: MessageViewController \"小林\"")) << run.output;
    EXPECT_FALSE(imWalkShows(run, "我是谁")) << "the service takes no message of an account no one has";
    EXPECT_NE(run.errors.find("did not take the message of no-such-person (404)"), std::string::npos) << run.errors;
    EXPECT_TRUE(holds(imTextsFor(imSessionOf(kPerson)), "好的，八点见")) << "the answer reached the person";
    EXPECT_TRUE(showsFile("im-person.png"));
}

TEST_F(KestrovaTest, AGroupsTeamChatGoesBothWaysBetweenItsOwnerAndItsMembers)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // A member wrote while the owner was away; the owner's client gets it when it logs in.
    const auto member = imSessionOf(kMember);
    ASSERT_EQ(server->im().send(member, {{"type", 0},
                                         {"session", {{"id", "team-61"}, {"type", 1}}},
                                         {"text", "今晚八点老地方"},
                                         {"ext", {{"name", "小雪"}, {"token", kMember}, {"nameTo", "周末开黑"}}}}),
              200);
    const auto run = runScriptWithTheImService(std::string(kSignInFromTheOrderButton) +
                                               "tap 消息\n"
                                               "wait 3 for screen: MessageListViewController\n"
                                               "wait 5 for 今晚八点老地方\n"
                                               "outline\n"
                                               "tap 小雪 : 今晚八点老地方\n"
                                               "wait 5 for screen: MessageViewController\n"
                                               "wait 3 for 今晚八点老地方\n"
                                               "tap 输入消息\n"
                                               "type 收到，准时到\n"
                                               "return\n"
                                               "wait 2\n"
                                               "outline\n"
                                               "snapshot shots/im-team.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_TRUE(imWalkShows(run, "    - Label \"周末开黑\"\n    - Label \"小雪 : 今晚八点老地方\"")) << run.output;
    EXPECT_TRUE(imWalkShows(run, "screen: MessageViewController \"周末开黑\"")) << run.output;
    EXPECT_FALSE(imWalkShows(run, "您不在该群,无法发言!")) << "the owner is a member of the group's team";
    const auto sent = run.output.rfind("收到，准时到");
    ASSERT_NE(sent, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Spinner", sent), std::string::npos) << "the service took the message";
    EXPECT_TRUE(holds(imTextsFor(member), "收到，准时到")) << "the member heard the owner";
    EXPECT_TRUE(showsFile("im-team.png"));
}

TEST_F(KestrovaTest, ThePublishedRequestsResponsesArriveOnItsClockAndOneIsChosenAndPaid)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    server->setResponsePace(devserver::ResponsePace::everySeconds(3));
    const auto run = runScriptWithTheImService(std::string(kSignInFromTheOrderButton) + kPublishARequest +
                                               "wait 5 for screen: SelectGodViewController\n"
                                               "outline\n"
                                               "wait 8 for 小鹿\n"
                                               "outline\n"
                                               "wait 12 for 七七\n"
                                               "wait 10 for pictures\n"
                                               "outline\n"
                                               "snapshot shots/im-responses.png\n"
                                               "tap 小鹿的头像\n"
                                               "wait 5 for 单价30元/小时\n"
                                               "wait 1\n"
                                               "tap 选TA\n"
                                               "wait 5 for 支付 30元\n"
                                               "wait 1\n"
                                               "tap 支付 30元\n"
                                               "wait 5 for screen: UnfinishedOrderDetailViewController\n"
                                               "wait 5 for 小鹿\n"
                                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The list the screen opened with was still empty, the first response came alone, then the rest.
    const auto outlines = [&run] {
        std::vector<std::string> found;
        for (auto at = run.output.find("screen: SelectGodViewController"); at != std::string::npos;
             at = run.output.find("screen: SelectGodViewController", at + 1))
            found.push_back(run.output.substr(at, run.output.find("screen: ", at + 1) - at));
        return found;
    }();
    ASSERT_GE(outlines.size(), 3U) << run.output;
    EXPECT_EQ(outlines[0].find("小鹿"), std::string::npos) << outlines[0];
    EXPECT_NE(outlines[1].find("小鹿"), std::string::npos) << outlines[1];
    EXPECT_EQ(outlines[1].find("七七"), std::string::npos) << outlines[1];
    for (const char* god : {"小鹿", "阿泽", "七七"})
        EXPECT_NE(outlines[2].find(god), std::string::npos) << god << "\n" << outlines[2];
    EXPECT_TRUE(imWalkShows(run, "screen: UnfinishedOrderDetailViewController")) << run.output;
    EXPECT_EQ(lastCall("CustomerConfirmResponseV3")["pay_type"], "3");
    EXPECT_TRUE(showsFile("im-responses.png"));
}

TEST_F(KestrovaTest, AnotherBuyersRequestReachesAGodOfItsCategoryAsAGrabNoticeAtHisNextSignIn)
{
    // 阿试 publishes a 王者荣耀 request and leaves.
    const auto signInAsTheOtherBuyer = signInFromTheOrderButtonAs("13900008000");
    const auto published = runScriptWithTheImService(signInAsTheOtherBuyer + kPublishARequest +
                                                     "wait 5 for screen: SelectGodViewController\n");
    ASSERT_EQ(published.status, 0) << published.output << published.errors;
    // 小柯, a god of 王者荣耀, signs in later on another phone: the notice waited for him.
    std::filesystem::remove_all(home());
    const auto run = runScriptWithTheImService(std::string(kSignInFromTheOrderButton) +
                                               "tap 消息\n"
                                               "wait 3 for screen: MessageListViewController\n"
                                               "wait 5 for 有新的王者荣耀订单等你来抢\n"
                                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_TRUE(imWalkShows(run, "Label \"有新的王者荣耀订单等你来抢\"")) << run.output;
}

} // namespace
} // namespace kvr::test
