// The walks with the stand-in service as the IM service's other side: the world's people write and
// are named, what the user sends reaches them, and a group's team chat goes both ways.
#include "KestrovaWalk.h"

#include "devserver/ServiceTime.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace kvr::test {
namespace {

// 小林, a person of the world in none of the groups.
constexpr const char* kPerson = "5304";
// A member of 周末开黑 (team-61), which the buyer owns.
constexpr const char* kMember = "5402";

// "HH:mm" of the service's clock now.
std::string serviceClockNow() { return devserver::serviceTime(std::time(nullptr)).substr(11, 5); }

// True if one of the texts equals the given one exactly; a longer message that merely contains it
// doesn't count. An empty list gives false.
bool holds(const std::vector<std::string>& texts, const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); }

// A conversation in both directions: the person's message arrives in the message tab, is opened
// from its row, and the answer is then looked for among the texts the service holds for that
// person. A second message, from an account that doesn't exist, shows the refusal beside it.
TEST_F(KestrovaTest, APersonOfTheWorldWritesThroughTheServiceIsNamedAndHearsTheAnswer)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The message of the unknown account is sent right after the good one and before the message
    // tab opens, so both were dealt out before the outline. 送达 is awaited after the answer, which
    // ties the later check on the person's side to a message already delivered.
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
    // The refused message doesn't fail the run: the status is 0, and the refusal shows in the
    // error text, which is checked further down.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The row and the chat's title name the person the world says wrote.
    EXPECT_TRUE(outlineShows(run.output, "    - Label \"小林\"\n    - Label \"今晚一起上分吗\"")) << run.output;
    EXPECT_TRUE(outlineShows(run.output, "screen: MessageViewController \"小林\"")) << run.output;
    // 我是谁 would show if the refused message had got through. Its absence alone could also mean
    // that it was never sent, so the next check looks for the 404 that answered it.
    EXPECT_FALSE(outlineShows(run.output, "我是谁")) << "the service takes no message of an account no one has";
    EXPECT_NE(run.errors.find("did not take the message of no-such-person (404)"), std::string::npos) << run.errors;
    // The answer is read from the person's side, so this proves more than the chat's own display
    // of a sent message.
    EXPECT_TRUE(holds(imTextsFor(imSessionOf(kPerson)), "好的，八点见")) << "the answer reached the person";
    EXPECT_TRUE(showsFile("im-person.png"));
}

// The member's message is put into the service before the client first runs, so it has to be kept
// until the login. The owner's reply is then checked twice, on the screen and in what the member
// received.
TEST_F(KestrovaTest, AGroupsTeamChatGoesBothWaysBetweenItsOwnerAndItsMembers)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // A member wrote while the owner was away; the owner's client gets it when it logs in.
    const auto member = imSessionOf(kMember);
    // Session type 1 addresses a team, with the team's id as the session id; a message to a person
    // uses type 0, as in the restart test. The 200 is asserted because the walk waits for this
    // text and could not succeed without it.
    ASSERT_EQ(server->im().send(member, {{"type", 0},
                                         {"session", {{"id", "team-61"}, {"type", 1}}},
                                         {"text", "今晚八点老地方"},
                                         {"ext", {{"name", "小雪"}, {"token", kMember}, {"nameTo", "周末开黑"}}}}),
              200);
    // The row is tapped by its full text, speaker included, since in the list a team's last
    // message is shown with its sender's name before it.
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
    // The line break and indents between the two labels belong to the text looked for, so the
    // group's name and the message have to stand next to each other and not merely both appear in
    // the outline.
    EXPECT_TRUE(outlineShows(run.output, "    - Label \"周末开黑\"\n    - Label \"小雪 : 今晚八点老地方\"")) << run.output;
    EXPECT_TRUE(outlineShows(run.output, "screen: MessageViewController \"周末开黑\"")) << run.output;
    EXPECT_FALSE(outlineShows(run.output, "您不在该群,无法发言!")) << "the owner is a member of the group's team";
    // The reply is looked up from the end, so that the position is that of its last appearance in
    // the output, in the outline after it was sent.
    const auto sent = run.output.rfind("收到，准时到");
    // Without this the next check could pass for nothing: a search that starts at npos finds no
    // Spinner and gives npos as well.
    ASSERT_NE(sent, std::string::npos) << run.output;
    // The search runs from the reply to the end of the output, so a spinner shown earlier in the
    // walk doesn't matter.
    EXPECT_EQ(run.output.find("Spinner", sent), std::string::npos) << "the service took the message";
    // The same session that sent the first message is used to read the reply, so the texts are
    // those of the member and not of the team as a whole.
    EXPECT_TRUE(holds(imTextsFor(member), "收到，准时到")) << "the member heard the owner";
    EXPECT_TRUE(showsFile("im-team.png"));
}

// The publishing, the arrival of responses and the payment are one walk, with three outlines of
// the selection screen taken as the list fills. The checks compare these outlines with one
// another, so their order in the script is part of the test.
TEST_F(KestrovaTest, ThePublishedRequestsResponsesArriveOnItsClockAndOneIsChosenAndPaid)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The pace has to leave room between the responses: the first outline needs an empty list, and
    // the second needs 阿泽 there but not yet 小满. It is set before the run so that it holds when the
    // request is published.
    server->setResponsePace(devserver::ResponsePace::everySeconds(3));
    // The waits of 8 and 12 seconds are limits within which the awaited name has to show. 小满 is
    // picked by the picture, and the price of 30元 a game then has to come back as the sum on the
    // payment button.
    const auto run = runScriptWithTheImService(std::string(kSignInFromTheOrderButton) + kPublishARequest +
                                               "wait 5 for screen: SelectGodViewController\n"
                                               "outline\n"
                                               "wait 8 for 阿泽\n"
                                               "outline\n"
                                               "wait 12 for 小满\n"
                                               "wait 10 for pictures\n"
                                               "outline\n"
                                               "snapshot shots/im-responses.png\n"
                                               "tap 小满的头像\n"
                                               "wait 5 for 单价30元/局\n"
                                               "wait 1\n"
                                               "tap 选TA\n"
                                               "wait 5 for 支付 30元\n"
                                               "wait 1\n"
                                               "tap 支付 30元\n"
                                               "wait 5 for screen: UnfinishedOrderDetailViewController\n"
                                               "wait 5 for 小满\n"
                                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The list the screen opened with was still empty, the first response came alone, then the rest.
    const auto outlines = [&run] {
        // Cuts the output into one piece for each outline of the selection screen, running from
        // its title to the next "screen: " of whatever class. After the last title that search
        // gives npos; the length is then huge, and substr stops at the end of the output.
        std::vector<std::string> found;
        // The next search starts one character past the current title, so that it doesn't find the
        // same one again.
        for (auto at = run.output.find("screen: SelectGodViewController"); at != std::string::npos;
             at = run.output.find("screen: SelectGodViewController", at + 1))
            found.push_back(run.output.substr(at, run.output.find("screen: ", at + 1) - at));
        return found;
    }();
    // The checks below use indexes 0, 1 and 2, so fewer pieces have to end the test. More than
    // three are allowed.
    ASSERT_GE(outlines.size(), 3U) << run.output;
    EXPECT_EQ(outlines[0].find("阿泽"), std::string::npos) << outlines[0];
    EXPECT_NE(outlines[1].find("阿泽"), std::string::npos) << outlines[1];
    // This is what makes the second outline the stage in between: with all responses delivered at
    // once, 小满 would be here too.
    EXPECT_EQ(outlines[1].find("小满"), std::string::npos) << outlines[1];
    // The third outline has to hold all four names, in whatever order; their arrival after one
    // another was shown by the two outlines before.
    for (const char* god : {"小鹿", "阿泽", "七七", "小满"})
        EXPECT_NE(outlines[2].find(god), std::string::npos) << god << "\n" << outlines[2];
    EXPECT_TRUE(outlineShows(run.output, "screen: UnfinishedOrderDetailViewController")) << run.output;
    EXPECT_EQ(lastCall("CustomerConfirmResponseV3")["pay_type"], "3");
    EXPECT_TRUE(showsFile("im-responses.png"));
}

// Two runs against the same service play two users. The first publishes a request and ends, and
// the second signs in afterwards, so the notice can't have been handed to a client that was online
// at the time.
TEST_F(KestrovaTest, AnotherBuyersRequestReachesAGodOfItsCategoryAsAGrabNoticeAtHisNextSignIn)
{
    // 阿试 publishes a 王者荣耀 request and leaves.
    const auto signInAsTheOtherBuyer = signInFromTheOrderButtonAs("13900008000");
    // The run ends at the selection screen, which shows that the request was taken. Nobody is
    // chosen, so it stays open for a god to grab.
    const auto published = runScriptWithTheImService(signInAsTheOtherBuyer + kPublishARequest +
                                                     "wait 5 for screen: SelectGodViewController\n");
    // Without a published request the second run would wait for a notice that can't come, so the
    // test ends here.
    ASSERT_EQ(published.status, 0) << published.output << published.errors;
    // 小柯, a god of 王者荣耀, signs in later on another phone: the notice waited for him.
    std::filesystem::remove_all(home());
    // The home folder has just been removed, so this client starts without anything the first run
    // saved and has to sign in; the notice can then have come from the service alone.
    const auto run = runScriptWithTheImService(std::string(kSignInFromTheOrderButton) +
                                               "tap 消息\n"
                                               "wait 3 for screen: MessageListViewController\n"
                                               "wait 5 for 有新的王者荣耀订单等你来抢\n"
                                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_TRUE(outlineShows(run.output, "Label \"有新的王者荣耀订单等你来抢\"")) << run.output;
}

// Nothing in the script makes the others act. It pays an order and opens the message tab, and then
// waits for the god's acceptance, his greeting and the group's talk to come in by themselves. The
// later checks put the notice's time between two readings of the service's clock and compare the
// order's time with it.
TEST_F(KestrovaTest, TheWorldsPeopleActOnTheirOwnAGodTakesTheDirectOrderWritesFirstAndTheGroupTalks)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // Set before the run, because the waits of 8 seconds in the script rely on the people acting
    // soon.
    server->setPeopleActAfter(2);
    // Read before the client starts, so that no notice of this walk can be older. Together with
    // walkEnded it bounds the time the notice may show.
    const auto walkBegan = serviceClockNow();
    // 阿峰, a god of the world no one signs in as.
    writeFile("feng.json", R"({"token": "b4d6f8a0c2e4b6d8f0a2c4e6b8d0f2a4"})");
    // Both waits on the message tab come before its outline, so the acceptance and the group's
    // line have to be there when it is taken. The order-status channel is opened last, which is
    // what the checks on the end of the output rely on.
    const auto run = runScriptWithTheImService(kPayADirectOrderToFengThenOpenTheMessages +
                                               "wait 8 for 大神已接单，请准时到达\n"
                                               "wait 8 for 今晚八点老地方见\n"
                                               "wait 5 for pictures\n"
                                               "outline\n"
                                               "snapshot shots/im-world-acts.png\n"
                                               "tap 阿峰\n"
                                               "wait 5 for screen: MessageViewController\n"
                                               "wait 3 for 准时见\n"
                                               "outline\n"
                                               "snapshot shots/im-god-writes.png\n"
                                               "back\n"
                                               "wait 1\n"
                                               "tap 订单状态\n"
                                               "wait 5 for screen: MessageOrderStatusViewController\n"
                                               "wait 5 for 大神已接单，请准时到达\n"
                                               "wait 5 for pictures\n"
                                               "outline\n"
                                               "snapshot shots/im-order-status.png\n");
    // Read straight after the run and before the checks, so that the bounds stay as narrow as the
    // walk itself.
    const auto walkEnded = serviceClockNow();
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The god's answer came from the order-status account, and the god wrote first, named.
    EXPECT_TRUE(outlineShows(run.output, "    - Label \"订单状态\"\n    - Label \"大神已接单，请准时到达\"")) << run.output;
    // The label is left open after the comma: the start of the greeting, with the god's name and
    // the K歌 order, is pinned, and its remaining words are not.
    EXPECT_TRUE(outlineShows(run.output, "    - Label \"阿峰\"\n    - Label \"你好，我是阿峰，你的K歌订单我接了，")) << run.output;
    EXPECT_TRUE(outlineShows(run.output, "screen: MessageViewController \"阿峰\"")) << run.output;
    // The members of the user's groups talked in the group's chat, each line naming its speaker.
    const auto groupRow = run.output.find("    - Label \"周末开黑\"\n    - Label \"");
    ASSERT_NE(groupRow, std::string::npos) << run.output;
    // Takes two lines, the group's name and the message under it. The inner find gives the end of
    // the first line and the outer one, started a character later, the end of the second, so the
    // rows that follow stay out.
    const auto lastLine = run.output.substr(groupRow, run.output.find('\n', run.output.find('\n', groupRow) + 1) - groupRow);
    EXPECT_NE(lastLine.find(" : "), std::string::npos) << lastLine;
    // Several members talk, and which line comes last depends on the timing of the run, so each of
    // the three is accepted. The separator checked above shows that a speaker is named before it.
    EXPECT_TRUE(lastLine.find("有人一起开黑吗？") != std::string::npos || lastLine.find("我在线，来一局") != std::string::npos ||
                lastLine.find("今晚八点老地方见") != std::string::npos)
        << lastLine;
    EXPECT_EQ(lastCall("CreatePlayOrderV3")["god_id"], "2042");
    EXPECT_TRUE(showsFile("im-world-acts.png"));
    EXPECT_TRUE(showsFile("im-god-writes.png"));
    // The order-status channel lists the notice with the order it is about.
    const auto channel = run.output.rfind("screen: MessageOrderStatusViewController");
    ASSERT_NE(channel, std::string::npos) << run.output;
    // The message tab printed the same acceptance text earlier, so the output is cut to the
    // channel's own screen; otherwise the checks below could be met by the row in the list.
    const auto channelOutline = run.output.substr(channel);
    EXPECT_NE(channelOutline.find("大神已接单，请准时到达"), std::string::npos) << channelOutline;
    // The notice has to stand directly under 订单:, as the two labels are matched together with the
    // line break between them.
    EXPECT_NE(channelOutline.find("Label \"订单:\"\n    - Label \"大神已接单，请准时到达\""), std::string::npos) << channelOutline;
    EXPECT_NE(channelOutline.find("星海KTV(人民广场店)"), std::string::npos) << channelOutline;
    // The device reads the notice's time as the service wrote it, on the same clock as the order:
    // today's notice shows its time of day, taken while the walk ran, and the order it is about
    // begins after it, today or tomorrow.
    const auto noticeTime = labelAfter(channelOutline, "  - row 0.0\n");
    // Times written as HH:mm with leading zeros sort as text in the order of the day. An end that
    // is smaller than the beginning therefore means that the walk crossed midnight, as from 23:59
    // to 00:01.
    const bool midnightPassed = walkEnded < walkBegan;
    // Across midnight the allowed span wraps, so one bound is enough: with 23:59 and 00:01, a
    // notice of 23:59 or 00:00 passes and 12:00 fails. On an ordinary day both bounds apply. Equal
    // minutes pass, since a short walk can begin and end within one.
    EXPECT_TRUE(midnightPassed ? (noticeTime >= walkBegan || noticeTime <= walkEnded) : (noticeTime >= walkBegan && noticeTime <= walkEnded))
        << noticeTime << " outside " << walkBegan << "–" << walkEnded << "\n" << channelOutline;
    const auto orderTime = labelAfter(channelOutline, "    - Label \"K歌\"\n");
    // An order for tomorrow is later than the notice whatever its hour. For today the prefix is
    // skipped by its length in bytes, and the five characters after it are compared as text: 今天
    // 21:30 against a notice of 20:05 compares 21:30 with 20:05. An equal minute doesn't pass.
    EXPECT_TRUE(orderTime.starts_with("明天 ") || (orderTime.starts_with("今天 ") && orderTime.substr(std::string_view("今天 ").size(), 5) > noticeTime))
        << orderTime << " against the notice at " << noticeTime << "\n" << channelOutline;
    EXPECT_TRUE(showsFile("im-order-status.png"));
}

// The chat of group 63 is shown in the list first, then the group is left, and a second outline of
// the list has to lack it. The push at the end reopens the chat that is no longer listed, to see
// that writing there is refused.
TEST_F(KestrovaTest, LeavingAGroupEndsItsChatAndTheServiceRefusesTheFormerMember)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The members of the world talk in the user's groups as soon as he logs in.
    server->setPeopleActAfter(0);
    // The first wait for 猫奴联盟 matters: without that chat in the list beforehand, its absence later
    // would prove nothing. The leave is confirmed with 确定, and the walk continues on the message
    // list. The pushed notice names the chat by team-63, so it opens without a row to tap.
    const auto run = runScriptWithTheImService(std::string(kSignInFromTheOrderButton) +
                                               "tap 消息\n"
                                               "wait 3 for screen: MessageListViewController\n"
                                               "wait 8 for 猫奴联盟\n"
                                               "outline\n"
                                               "url kestrova://open?page_type=group_detail&group_id=63\n"
                                               "wait 5 for screen: GroupDetailViewController\n"
                                               "wait 5 for 猫奴联盟\n"
                                               "tap [gengduo]\n"
                                               "wait 1\n"
                                               "tap [group_more_setting]\n"
                                               "wait 3 for screen: GroupSettingsMemberViewController\n"
                                               "tap 退出群组\n"
                                               "wait 1 for 确定退出该群组?\n"
                                               "alert 确定\n"
                                               "wait 5 for screen: MessageListViewController\n"
                                               "wait 6\n" // the service tells the client of the team it left
                                               "outline\n"
                                               // A notice of the group's chat from before opens it once more.
                                               "push opened {\"aps\": {\"alert\": \"小白:在吗\"}, \"EaseMessage\": {\"nameTo\": \"猫奴联盟\", "
                                               "\"grouptoken\": \"63\", \"groupAvatar\": \"/upload/group-63.jpg\", \"name\": \"小白\"}, "
                                               "\"ConversationChatter\": \"team-63\"}\n"
                                               "wait 5 for screen: MessageViewController\n"
                                               "tap 输入消息\n"
                                               "type 我还在吗\n"
                                               "return\n"
                                               "wait 5 for 您不在该群,无法发言!\n"
                                               "outline\n"
                                               "snapshot shots/im-left-group.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_EQ(lastCall("LeaveGroup")["group_id"], "63");
    // Splits the output as the responses test does, here into the outlines of the message list,
    // each ending where the next screen's title begins.
    const auto outlines = [&run] {
        std::vector<std::string> found;
        for (auto at = run.output.find("screen: MessageListViewController"); at != std::string::npos;
             at = run.output.find("screen: MessageListViewController", at + 1))
            found.push_back(run.output.substr(at, run.output.find("screen: ", at + 1) - at));
        return found;
    }();
    // Exactly two are expected, one before the group is left and one after. A further outline of
    // this screen in the script would shift what the indexes below mean.
    ASSERT_EQ(outlines.size(), 2U) << run.output;
    EXPECT_NE(outlines[0].find("Label \"猫奴联盟\""), std::string::npos) << outlines[0];
    // Any mention of the name fails here, not just a label that equals it, so a last message or a
    // notice that still names the group would be caught as well.
    EXPECT_EQ(outlines[1].find("猫奴联盟"), std::string::npos) << "the chat of the group he left is gone\n" << outlines[1];
    // Guards against passing on an empty list: a client that lost all its chats would also lack
    // 猫奴联盟.
    EXPECT_NE(outlines[1].find("Label \"周末开黑\""), std::string::npos) << "his other groups' chats stay\n" << outlines[1];
    // The service told the client of the team it left, so the chat refuses him as the service does.
    EXPECT_TRUE(outlineShows(run.output, "您不在该群,无法发言!")) << run.output;
    EXPECT_TRUE(showsFile("im-left-group.png"));
}

// Two calls are placed in a row, the first by an account that doesn't exist. It has to be refused
// with an error and without failing the run, while the second brings up the call screen.
TEST_F(KestrovaTest, APersonOfTheWorldCallsThroughTheServiceAndOnlyKnownPeopleRing)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The microphone is allowed before a call comes in. The ringing call is recorded in the
    // outline before refuse is tapped, since the checks need the screen as it was while ringing.
    const auto run = runScriptWithTheImService(std::string(kSignInFromTheOrderButton) +
                                               "mic allow\n"
                                               "im ring no-such-person voice\n"
                                               "im ring " + kPerson + " voice\n"
                                               "wait 5 for 邀请你语音聊天\n"
                                               "outline\n"
                                               "snapshot shots/im-call.png\n"
                                               "tap refuse\n"
                                               "wait 2\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The position is kept so that the caller's name is looked for from the call screen on, and an
    // earlier mention doesn't count.
    const auto ringing = run.output.find("screen: ZIZEAudioChatViewController");
    ASSERT_NE(ringing, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("小林", ringing), std::string::npos) << "the caller is named\n" << run.output;
    // The refused call has its own wording in the error text, apart from that of a refused
    // message, and carries the same 404.
    EXPECT_NE(run.errors.find("did not put the call of no-such-person through (404)"), std::string::npos) << run.errors;
    EXPECT_TRUE(showsFile("im-call.png"));
}

// Two client runs stand on either side of a restart, each preceded by a message the person sends
// while no client is running. At the end the chat has to hold the first message, the answer and
// the message sent after the restart.
TEST_F(KestrovaTest, AfterTheServiceRestartsTheClientLogsInAgainKeepsItsChatAndGetsWhatWaited)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The service keeps its world, the device's session with it, across the restart.
    keepTheWorldInAStateFile();
    // 小林's client names him in what he writes, as the app's chats do.
    const auto fromXiaoLin = [](const char* words) {
        // Builds a message to the user's own account, type 0 in the session marking a person and
        // not a team. Both sends share it, so they differ in their words alone.
        return nlohmann::json{{"type", 0},
                              {"session", {{"id", "9f86d081884c7d659a2feaa0c55ad015"}, {"type", 0}}},
                              {"text", words},
                              {"ext", {{"name", "小林"}, {"token", kPerson}}}};
    };
    // Sent before the first run, so the message waits for the client. A refused send would leave
    // the walk waiting in vain, hence the ASSERT.
    ASSERT_EQ(server->im().send(imSessionOf(kPerson), fromXiaoLin("今晚一起上分吗")), 200);
    const auto before = runScriptWithTheImService(std::string(kSignInFromTheOrderButton) +
                                                  "tap 消息\n"
                                                  "wait 3 for screen: MessageListViewController\n"
                                                  "wait 5 for 今晚一起上分吗\n"
                                                  "tap 今晚一起上分吗\n"
                                                  "wait 5 for screen: MessageViewController\n"
                                                  "tap 输入消息\n"
                                                  "type 好的，八点见\n"
                                                  "return\n"
                                                  "wait 5 for 送达\n");
    // The second half builds on the chat of the first, so there is no point in restarting after a
    // failed run.
    ASSERT_EQ(before.status, 0) << before.output << before.errors;
    // The service restarts, its IM side knowing no IM session; the person writes while the user is away.
    restartTheService();
    // The person's session is asked for again instead of being kept from before, because the
    // restarted service would not know the old one.
    ASSERT_EQ(server->im().send(imSessionOf(kPerson), fromXiaoLin("我到老地方了")), 200);
    // This script has no sign-in and starts at the tab bar: the user is still signed in from the
    // first run, whose home folder is left in place.
    const auto after = runScriptWithTheImService("wait 20 for tab bar:\n"
                                                 "tap 消息\n"
                                                 "wait 3 for screen: MessageListViewController\n"
                                                 "wait 8 for 我到老地方了\n"
                                                 "tap 我到老地方了\n"
                                                 "wait 5 for screen: MessageViewController\n"
                                                 "wait 3 for 我到老地方了\n"
                                                 "outline\n"
                                                 "snapshot shots/im-after-restart.png\n");
    ASSERT_EQ(after.status, 0) << after.output << after.errors;
    // The title is matched with the person's name, so the search below starts at the chat with 小林,
    // and the row in the message list doesn't count.
    const auto chat = after.output.rfind("screen: MessageViewController \"小林\"");
    ASSERT_NE(chat, std::string::npos) << after.output;
    // The first two lines come from before the restart and the third from after it. Their presence
    // is checked, not their order.
    for (const char* line : {"今晚一起上分吗", "好的，八点见", "我到老地方了"})
        EXPECT_NE(after.output.find(line, chat), std::string::npos) << line << "\n" << after.output.substr(chat);
    EXPECT_TRUE(showsFile("im-after-restart.png"));
}

/// The Message tab's rows in the outlines of `output`: each conversation's name with the count of
/// its unread messages ("0" without a badge), and whether it shows as muted.
std::map<std::string, std::string> messageTabRows(const std::string& output)
{
    // Keyed by name, so a conversation that appears in two outlines, before and after scrolling,
    // ends up as one entry with its later state.
    std::map<std::string, std::string> rows;
    std::string name;
    std::vector<std::string> labels;
    bool muted = false;
    // Closes the row collected so far. The fourth label is the unread badge, so a row with three
    // labels or fewer counts as "0": four labels ending in 1 give "1", and three labels with the
    // muted mark give "0 muted". A row without a name is dropped. Everything is reset for the next
    // row.
    const auto endRow = [&] {
        if (!name.empty())
            rows[name] = (labels.size() > 3 ? labels[3] : "0") + (muted ? " muted" : "");
        name.clear();
        labels.clear();
        muted = false;
    };
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // A row ends where the next one begins or where another screen starts, so the last row of
        // an outline doesn't take in lines of the next screen.
        if (line.starts_with("  - row ") || line.starts_with("screen: ")) {
            endRow();
            continue;
        }
        const auto label = line.find("- Label \"");
        // Four spaces and a dash mark a direct child of the row. Labels nested deeper have more
        // spaces and are left out, which keeps the positions of the labels stable.
        if (label != std::string::npos && line.starts_with("    - ")) {
            // Nine characters, the dash to the opening quote, are skipped, and the closing quote
            // is left off, which makes ten to take from the rest. For 小林 after four spaces the
            // line has 20 bytes: 20 - 4 - 10 leaves the 6 bytes of the name.
            const auto text = line.substr(label + 9, line.size() - label - 10);
            // The first label of a row is taken as the conversation's name.
            if (labels.empty())
                name = text;
            labels.push_back(text);
        }
        if (line.find("ImageView [jingyin_xiaoxi]") != std::string::npos)
            muted = true;
    }
    // No row or screen line follows the last row, so it has to be closed here or it would be lost.
    endRow();
    return rows;
}

// The same steps are run before and after a restart and the two lists compared as maps. Messages
// handed over a second time would raise the counts in the second run and so show up as a
// difference.
TEST_F(KestrovaTest, TwoSessionsOnOneDataFolderShowTheSameUnreadCountsAfterTheServiceRestarts)
{
    keepTheWorldInAStateFile();
    std::filesystem::create_directory(dataRoot() / "shots");
    // Used in both runs, so that any difference comes from the restart and not from the steps. The
    // list is outlined once before and once after scrolling, and messageTabRows merges the two.
    const std::string messageTab = "tap 消息\n"
                                   "wait 3 for screen: MessageListViewController\n"
                                   "wait 8 for 夜猫子车队\n"
                                   "wait 3\n"
                                   "outline\n"
                                   "scroll down\n"
                                   "wait 1\n"
                                   "outline\n";
    const auto first = runScriptWithTheImService(kSignInFromTheOrderButton + messageTab);
    ASSERT_EQ(first.status, 0) << first.output << first.errors;
    restartTheService();
    // No sign-in here: the second session has to continue on the data the first one left, which is
    // the point of the test.
    const auto second = runScriptWithTheImService("wait 20 for tab bar:\n" + messageTab + "snapshot shots/message-tab-again.png\n");
    ASSERT_EQ(second.status, 0) << second.output << second.errors;

    // What was printed before the message list is cut off, so that rows of other screens don't
    // enter the map. The status checked above ensures that the screen was reached; without its
    // title substr would throw.
    const auto before = messageTabRows(first.output.substr(first.output.find("screen: MessageListViewController")));
    const auto after = messageTabRows(second.output.substr(second.output.find("screen: MessageListViewController")));
    // Two empty maps would be equal too, so a minimum number of rows is required before they are
    // compared.
    ASSERT_GE(before.size(), 12U) << first.output;
    // Equality covers the names, the unread counts and the muted marks together. When it fails,
    // the checks below help to tell which kind changed.
    EXPECT_EQ(after, before) << "what the first session was handed is not handed again";
    // As the seed left them: 小林's message unread, his own last word to Luna read, 夜猫子车队 muted.
    EXPECT_EQ(after.count("小林") ? after.at("小林") : "", "1") << second.output;
    EXPECT_EQ(after.count("Luna") ? after.at("Luna") : "", "0") << second.output;
    EXPECT_TRUE(outlineShows(second.output, "Label \"这局打得漂亮！\"")) << second.output;
    // Just the mark at the end is checked; the unread count before it is left open. A missing row
    // gives false and fails instead of throwing, as at would.
    EXPECT_EQ(after.count("夜猫子车队") ? after.at("夜猫子车队").ends_with(" muted") : false, true) << second.output;
    EXPECT_TRUE(showsFile("message-tab-again.png"));
}

// The user only sends the invitation. The friend's acceptance and greeting have to follow from the
// service by themselves and are seen in the group's row on the message tab.
TEST_F(KestrovaTest, AFriendOfTheWorldInvitedIntoTheGroupAcceptsJoinsAndGreetsItsChat)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The delay also sets when the members' own lines are spoken. The script waits 8 seconds for
    // these to pass, as a later one would take the greeting's place as the last message in the
    // group's row.
    server->setPeopleActAfter(2);
    // The way to the picker is through the contacts, so three back steps are needed afterwards:
    // from the group to the list of groups, on to the contacts, and then to the message tab, where
    // the greeting is awaited.
    const auto run = runScriptWithTheImService(std::string(kSignInFromTheOrderButton) +
                                               "tap 消息\n"
                                               "wait 3 for screen: MessageListViewController\n"
                                               "wait 8\n" // the members' own few lines are said by then
                                               "tap [tongxunlu]\n"
                                               "wait 5 for 群组\n"
                                               "tap 群组\n"
                                               "wait 5 for 周末开黑\n"
                                               "tap 周末开黑\n"
                                               "wait 5 for 成员（10人）\n"
                                               "wait 10 for pictures\n"
                                               "tap [gengduo]\n"
                                               "wait 1\n"
                                               "wait 10 for pictures\n"
                                               "tap [ShareToKvrFriend]\n"
                                               "wait 5 for screen: InviteKvrFriendJoinGroupViewController\n"
                                               "wait 5 for 阿May\n"
                                               "tap 阿May\n"
                                               "tap 提交\n"
                                               "wait 3 for 邀请成功\n"
                                               "wait 3 for screen: GroupDetailViewController\n"
                                               "back\n"
                                               "wait 3 for screen: ContactGroupViewController\n"
                                               "back\n"
                                               "wait 3\n"
                                               "back\n"
                                               "wait 3 for screen: MessageListViewController\n"
                                               "wait 10 for 谢谢邀请\n"
                                               "outline\n"
                                               "snapshot shots/im-invitee-greets.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_EQ(lastCall("InviteFriendJoinGroup")["group_id"], "61");
    // The speaker's name stands before the greeting, so this shows a message in the team's chat
    // written by the friend, not a notice about a friend who joined.
    EXPECT_TRUE(outlineShows(run.output, "Label \"阿May : 大家好，我是阿May，谢谢邀请～\"")) << run.output;
    EXPECT_TRUE(showsFile("im-invitee-greets.png"));
}

// Three messages are sent: a text that is too long, a card that is too large, and a short text
// with two control characters. The first two have to be refused with 414 and leave no trace in the
// chat, while the third arrives unchanged.
TEST_F(KestrovaTest, WhatTheServiceRefusesNeverArrivesAndAControlCharacterTextArrivesAsWritten)
{
    // Ten thousand characters of three bytes each make 30,000 bytes in UTF-8.
    std::string tenThousand;
    for (int i = 0; i < 10000; ++i)
        tenThousand += "字";
    // The card's nickname alone has 70 * 1024 = 71,680 characters. The accepted text is sent last,
    // so once 在吗 shows, both refused messages have already been tried. The escape \x07 takes in
    // any hex digits that follow it, so a text put after it must not begin with 0-9 or a-f.
    const auto run = runScriptWithTheImService(std::string(kSignInFromTheOrderButton) +
                                               "im text " + kPerson + " " + tenThousand + "\n"
                                               "im custom " + kPerson + " {\"type\": 5, \"data\": {\"share_nickname\": \"" +
                                               std::string(70 * 1024, 'x') + "\"}}\n"
                                               "im text " + kPerson + " 在吗\x01\x07？\n"
                                               "tap 消息\n"
                                               "wait 3 for screen: MessageListViewController\n"
                                               "wait 5 for 在吗\n"
                                               "tap 小林\n"
                                               "wait 5 for screen: MessageViewController\n"
                                               "wait 2\n"
                                               "outline\n");
    // The run deals with very long texts, so the failure messages here and below print just the
    // beginning of the output. substr accepts a string shorter than the limit.
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 2000) << run.errors.substr(0, 2000);
    size_t refused = 0;
    // Counts the refusals by searching on from one character past the last hit. The code is part
    // of the text searched for, so a refusal for another reason isn't counted.
    for (auto at = run.errors.find("did not take the message of " + std::string(kPerson) + " (414)"); at != std::string::npos;
         at = run.errors.find("did not take the message of " + std::string(kPerson) + " (414)", at + 1))
        ++refused;
    // One for the text and one for the card. A third would mean that the short text was refused as
    // well.
    EXPECT_EQ(refused, 2U) << run.errors.substr(0, 2000);
    const auto chat = run.output.rfind("screen: MessageViewController \"小林\"");
    ASSERT_NE(chat, std::string::npos) << run.output.substr(0, 4000);
    const auto shown = run.output.substr(chat);
    // The text arrived as written; the outline writes its control characters out.
    EXPECT_NE(shown.find("ZazAttributedLabel \"在吗\\x01\\x07？\""), std::string::npos) << shown;
    // Three in a row are looked for, because a single 字 could occur in some other text of the
    // screen.
    EXPECT_EQ(shown.find("字字字"), std::string::npos) << "the refused text never arrived";
    EXPECT_EQ(shown.find("xxxx"), std::string::npos) << "the refused card never arrived";
}

} // namespace
} // namespace kvr::test
