// The walks through the shell, the main road and the screens reached from the tabs.
#include "KestrovaWalk.h"

#include "KvrSettings.h"
#include "foundation/Files.h"
#include "support/TestVideo.h"

#include <algorithm>
#include <string>

namespace kvr::test {
namespace {

/// Every outline of `output` whose first line starts with `start`, in order, each up to the next.
std::vector<std::string> outlinesStartingWith(const std::string& output, const std::string& start)
{
    // Text before the first match is dropped, and output without a match gives an empty vector.
    // With start "A", the output "xA1 A2" gives the two pieces "A1 " and "A2". Callers index the
    // result, so they assert its size first.
    std::vector<std::string> outlines;
    // There is no step in the loop head because the next match is needed twice in the body: once
    // for the length of the present piece and once as the new position. The loop ends when find
    // reports npos.
    for (auto at = output.find(start); at != std::string::npos;) {
        // The search goes on from at + 1, since searching from at would find the same match again
        // and the loop would not end. find matches start wherever it occurs, also in the middle of
        // a line, so a start that can occur inside an outline would cut it there.
        const auto next = output.find(start, at + 1);
        // substr takes a count, not an end position, so the distance between two matches is
        // passed: matches at 10 and 50 give 40 characters from 10. The last piece has no following
        // match and takes the rest of the output.
        outlines.push_back(output.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return outlines;
}

// One short walk is judged by three witnesses: what the client printed, which calls reached the
// server, and which files were left under home() and dataRoot(). Later walks use the same pattern,
// so a step that shows the right text but sends the wrong request still fails.
TEST_F(KestrovaTest, ANewVisitorSeesTheStartScreenThenTheTabBar)
{
    // The snapshot command below writes to shots/home.png, so the folder is made before the walk
    // begins. create_directory adds just the last level of a path and throws when the parent is
    // absent; dataRoot() therefore has to exist by now.
    std::filesystem::create_directory(dataRoot() / "shots");
    // The script mixes line ends on purpose: its first two lines end in \r\n, the others in \n,
    // and it opens with a # remark. Status 0 below shows that the reader takes both line ends and
    // passes over the remark.
    const auto run = runScript("# a new visitor\r\n"
                               "wait 20 for tab bar:\r\n"
                               "outline\n"
                               "snapshot shots/home.png\n");
    // The client's output and errors are streamed into the failure message, because a walk that
    // stopped early is explained there and not by the number. The check does not end the test, so
    // the later ones still report what was reached.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("screen: HomePageViewController \"首页\"\n"), std::string::npos) << run.output;
    // Asterisks mark the chosen tab. The whole line is compared, so the order of the five tabs and
    // the choice of the first one are checked together; after a tap on 消息 another walk expects the
    // marks around that title instead.
    EXPECT_NE(run.output.find("tab bar: *首页* | 发现 | 约TA | 消息 | 我的\n"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dataRoot() / "shots" / "home.png"));

    // The auto without a reference makes calls a copy of the list, so the iterator found below and
    // calls.end() belong to the same object and stay valid for the rest of the test.
    const auto calls = server->received();
    const auto settings = std::find_if(calls.begin(), calls.end(), [](const auto& call) { return call.method == "GetSimpleSetting"; });
    // This must end the test on failure: settings is dereferenced on the next line, and
    // dereferencing end() is undefined. The check of the signature makes sense just for a call
    // that was found.
    ASSERT_NE(settings, calls.end());
    EXPECT_TRUE(settings->signatureValid);

    // Quiet by default: the terminal shows no debug line; the private log file holds them.
    EXPECT_EQ(run.errors.find(" D ["), std::string::npos) << run.errors;
    // The debug lines that must be missing from the terminal are looked for in this log under
    // home(). Checking both places tells a quiet terminal apart from a client that logs nothing at
    // all.
    const auto logFile = home() / "Private" / "Logs" / "kestrova.log";
    const auto log = ns::Files::read(logFile);
    // The result of the read is tested before it is used through log-> below. A client that wrote
    // no log ends the test here instead of reading a text that is not there.
    ASSERT_TRUE(log);
    // The searched text begins with the same " D [" marker whose absence from the error stream was
    // checked above, and goes on with the name of the source that logged it. A debug line from
    // another source would not satisfy it.
    EXPECT_NE(log->find(" D [UIViewController+Tracking.cpp"), std::string::npos);
    // The mask with perms::all keeps the read, write and execute bits of owner, group and others
    // and drops the set-id and sticky bits. Equality then means mode 0600: the owner may read and
    // write, and one extra bit for the group or others fails the check.
    EXPECT_EQ(std::filesystem::status(logFile).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(std::filesystem::is_directory(home() / "tmp"));
}

// Two launches share one data folder. The first meets both questions and answers them one at a
// time, with an outline before, between and after; the second must meet none. The positions found
// in the first output are chained, so the order of the questions is checked and not just their
// presence.
TEST_F(KestrovaTest, AFreshDeviceAsksAboutNoticesAtLaunchAndAboutLocationOnTheHomeTab)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The location question, asked by the home tab, stands in front of the notices' one of the launch.
    const auto script = writeFile("walk.txt", allowingForLoad("wait 20 for 访问您的位置\n"
                                                              "outline\n"
                                                              "snapshot shots/device-questions.png\n"
                                                              "alert 不允许\n"
                                                              "outline\n"
                                                              "alert 允许\n"
                                                              "wait 20 for tab bar:\n"
                                                              "outline\n"));
    // this-> is needed because the variable being declared is itself called run: its name is
    // already in scope in its own initializer and would hide the member function. The setting in
    // the third argument is passed by each walk here that expects the questions; the runScript
    // walks reach the tab bar without answering any.
    const auto run = this->run({"--script", script.string()}, "/dev/null", {"KESTROVA_ASKED="});
    // Ending the test here keeps the position arithmetic below from working on the output of a
    // walk that stopped halfway, where each missing piece would add another misleading failure.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // This constant ends in a newline, while kLocation does not: in the first outline the location
    // line is followed by the front mark before its line ends, and the notices' line is not
    // marked. The pieces are built so that they can be joined in both ways.
    constexpr std::string_view kNotices = "alert: \"“Kestrova”想给您发送通知\" \"“通知”可能包括提醒、声音和图标标记。这些可在“设置”中配置。\" "
                                          "[0 不允许] [1 允许]\n";
    constexpr std::string_view kLocation = "alert: \"允许“Kestrova”在您使用该应用时访问您的位置吗？\" [0 不允许] [1 允许]";
    // The mark carries the line's newline itself, so it can be set directly behind an alert's text
    // that has none. Its two leading spaces are part of the outline and must be kept, or neither
    // of the joined texts below would be found.
    constexpr std::string_view kInFront = "  (in front)\n";
    // The outline lists the front first and marks it.
    const auto asked = run.output.find(std::string(kLocation) + std::string(kInFront) + std::string(kNotices));
    // Finding the joined text proves three things at once: both alerts show, the location one
    // comes first, and just that one carries the mark. The position is needed for the sums below,
    // so a miss ends the test.
    ASSERT_NE(asked, std::string::npos) << "both questions, location in front\n" << run.output;
    // This is the position just behind the two lines found above. The lengths are byte counts, as
    // find and size count too, so the Chinese text does not disturb the sum. The searches that
    // follow start here and do not see the first outline again.
    const auto located = asked + kLocation.size() + kInFront.size() + kNotices.size();
    // The newline at the end of kNotices is cut off so that the front mark, which brings its own,
    // can follow on the same line: "[1 允许]\n" becomes "[1 允许]  (in front)\n". That is how the
    // question looks once it stands alone.
    const auto noticesAlone = std::string(kNotices.substr(0, kNotices.size() - 1)) + std::string(kInFront);
    const auto noticed = run.output.find(noticesAlone, located);
    ASSERT_NE(noticed, std::string::npos) << "the notices' question alone, in front\n" << run.output;
    // The refusal 不允许 was given before the second outline, so the location text may not occur
    // anywhere behind the first one. Searching the whole output would always meet the first
    // outline's line and fail.
    EXPECT_EQ(run.output.find("访问您的位置", located), std::string::npos) << "asked once\n" << run.output;
    // The search starts behind the notices' line itself, since that line begins with "alert:" too.
    // A hit from there on would be a third question or one that came back after its answer.
    EXPECT_EQ(run.output.find("alert:", noticed + noticesAlone.size()), std::string::npos) << "both answered\n" << run.output;
    // Starting at noticed makes sure that the tab bar line belongs to an outline taken after the
    // location question had been answered, and not to whatever stood behind the alerts at the
    // start.
    EXPECT_NE(run.output.find("tab bar: *首页*", noticed), std::string::npos) << run.output;
    EXPECT_TRUE(showsFile("device-questions.png"));

    // The next launch on the same data folder remembers both answers.
    const auto again = this->run({"--script", writeFile("walk.txt", allowingForLoad("wait 20 for tab bar:\n"
                                                                                    "wait 2\n"
                                                                                    "outline\n"))
                                                  .string()},
                                 "/dev/null", {"KESTROVA_ASKED="});
    // The second walk waits for the tab bar and then two seconds more before its outline. Without
    // that pause the missing alert checked below would prove little, because a question that comes
    // up late would not be in the outline yet.
    ASSERT_EQ(again.status, 0) << again.output << again.errors;
    EXPECT_NE(again.output.find("tab bar: *首页*"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("alert:"), std::string::npos) << "not asked again\n" << again.output;
}

// A phone hears where it stands soon after location is allowed: a new user sees the gods and the
// people around the device's usual position (by 人民广场) without typing one.
TEST_F(KestrovaTest, ANewUserWhoAllowsLocationSeesTheGodsAndPeopleAroundTheDevice)
{
    // No locate command stands in this script, unlike in the walks of visitors who are given a
    // position. The people found must therefore come from the position the device reports once
    // location is allowed, which is why that question is answered with 允许 before anything else.
    const auto script = writeFile("walk.txt", allowingForLoad("wait 20 for 访问您的位置\n"
                                                              "alert 允许\n"
                                                              "wait 5 for 发送通知\n"
                                                              "alert 允许\n"
                                                              "wait 20 for 接单\n"
                                                              "outline\n"
                                                              "tap 发现\n"
                                                              "wait 5 for 附近的人\n"
                                                              "tap 附近的人\n"
                                                              "wait 10 for 阿杰\n"
                                                              "outline\n"));
    const auto run = this->run({"--script", script.string()}, "/dev/null", {"KESTROVA_ASKED="});
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The walk prints two outlines, the home tab's and then the nearby list's. The screen line of
    // the second is the border between them; the checks below use it so that a name shown on one
    // screen is not taken for a name on the other.
    const auto people = run.output.find("screen: NearUsersViewController");
    ASSERT_NE(people, std::string::npos) << run.output;
    // Cutting at the border leaves the home tab's part alone. 阿狸 has to be found in it; the same
    // name in the list of nearby people would not count. The assertion above matters here, since
    // cutting at npos would return the whole output.
    const auto home = run.output.substr(0, people);
    EXPECT_NE(home.find("tab bar: *首页*"), std::string::npos) << run.output;
    EXPECT_NE(home.find("Label \"阿狸\""), std::string::npos) << "a god near 人民广场 on the home tab\n" << run.output;
    // The two people are searched from the border on, so they have to stand in the nearby list.
    // The failing name is streamed in front of the output because both passes of the loop fail on
    // the same line.
    for (const char* near : {"Label \"阿杰\"", "Label \"阿May\""})
        EXPECT_NE(run.output.find(near, people), std::string::npos) << near << "\n" << run.output;
}

// The tab is tapped by its title alone, and what opens is a sign-in screen instead of a page under
// the tab bar. The signed-in walks tap the same title and get the order form, so the two cases
// together cover both answers of this button.
TEST_F(KestrovaTest, TheCentreTabOpensByItsTitle)
{
    const auto run = runScript("wait 20 for tab bar:\n"
                               "tap 约TA\n"
                               "outline\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // A visitor is asked to sign in first, as the centre button does.
    EXPECT_NE(run.output.find("screen: NewSplashScreenViewController"), std::string::npos) << run.output;
}

// The parts of this walk depend on their order. The pushed notice opens a web page, the page's
// share button is used three times under different conditions, and the invitation page and the
// sheet are opened after the alert of the successful share has been closed.
TEST_F(KestrovaTest, PushedPagesInvitationsAndTheMoreSheetShare)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The JSON is the data for the screen that the script opens with "open KvrMoreViewController
    // sheet6.json". The name in the script is relative, so the data has to be written through
    // writeFile before the run starts.
    writeFile("sheet6.json", R"({"style": 6, "title": "来看看", "url": "https://content.test/u/1",
                                 "profile": {"nickname": "小林", "is_star": "1", "is_followed": "1"}})");
    // The link in the notice is put together from server->baseUrl(), so the page is fetched from
    // this test's own server wherever it listens. The literals on either side of the + are first
    // joined by the compiler, then added to that std::string.
    const auto run = runScript(
        "wait 20 for tab bar:\n"
        "push opened {\"aps\": {\"alert\": \"暑期电竞狂欢节\"}, \"type\": \"webpage\", \"title\": \"暑期电竞狂欢节\", "
        "\"url\": \"" + server->baseUrl() + "/activity/summer\", \"share_img\": \"\"}\n"
        "wait 5 for 暑期电竞狂欢节\n"
        "outline\n"
        "snapshot shots/web.png\n"
        "tap fenxianghuodong\n"
        "outline\n"
        "snapshot shots/share-sheet.png\n"
        "tap ShareToWeixinSession\n"
        "alert 确定\n"
        "app messenger installed\n"
        "wait 0.5\n"  // the sheet slides away
        "tap fenxianghuodong\n"
        "tap 朋友圈\n"  // a caption takes no tap: the sheet closes
        "wait 0.5\n"
        "tap fenxianghuodong\n"
        "tap ShareToWeixinTimeline\n"
        "share messenger 0\n"
        "outline\n"
        "snapshot shots/shared.png\n"
        "alert 确定\n"
        "open TellFriendsViewController\n"
        "wait 5 for 邀请好友\n"
        "outline\n"
        "snapshot shots/invite.png\n"
        "open KvrMoreViewController sheet6.json\n"
        "outline\n"
        "snapshot shots/more-sheet.png\n"
        "tap collect\n"
        "outline\n"
        "tap 取消\n"
        "wait 0.5\n"
        "outline\n");
    // The share is tried before and after "app messenger installed". The first try ends in an
    // alert that the script has to close with 确定, since the next command is meant for the page
    // below it; after that the same button leads to a share that "share messenger 0" answers.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("screen: CommonWebViewController \"暑期电竞狂欢节\""), std::string::npos) << run.output;
    // The web views show their pages' text.
    EXPECT_NE(run.output.find("7月15日至8月31日，每天约玩任意大神立减10元"), std::string::npos) << run.output;
    // This text comes from the invitation page, while the check above it reads the activity page.
    // Two pages are compared because they are opened in different ways, one by a notice and one by
    // the open command.
    EXPECT_NE(run.output.find("好友通过你的邀请链接注册并完成首单"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Button [ShareToWeixinSession]"), std::string::npos) << run.output;
    // The title and the share item are checked as one line, so the item has to belong to the
    // invitation page. The web page opened earlier has the same picture name, and a search for the
    // name alone would be met by it.
    EXPECT_NE(run.output.find("navigation: \"邀请好友 得70元大礼包\"  right: [[fenxianghuodong]]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Button [UnfriendAndReport]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Label \"star 0\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Label \"cancel\""), std::string::npos) << run.output;
    // The alert is the client's reaction to the answer that the script gives with "share messenger
    // 0". It has to be up in the outline taken before the script closes it with 确定, so moving that
    // outline would lose it.
    EXPECT_NE(run.output.find("alert: \"分享成功\""), std::string::npos) << run.output;
    for (const char* shot : {"web.png", "share-sheet.png", "shared.png", "invite.png", "more-sheet.png"})
        EXPECT_TRUE(std::filesystem::exists(dataRoot() / "shots" / shot)) << shot;
    // Only the answered share is reported, once, as a WeChat share.
    const auto calls = server->received();
    // The platforms are collected in the order of the calls and compared as a whole. One report
    // for the unanswered try or for the tap on the caption would make the list longer than {"wx"}
    // and fail, which a search for "wx" would not notice.
    std::vector<std::string> reported;
    for (const auto& call : calls) {
        // A report without sns_platform adds an empty entry through the default of value, so it
        // still counts as a report and breaks the comparison below. Reading the field directly
        // would throw and end the test with a less useful message.
        if (call.method == "FinishedShareSns")
            reported.push_back(call.body.value("sns_platform", std::string()));
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"wx"}));
}

// The commands are fed through the client's input, without --script, and end with quit. The walk
// touches most kinds of command once, so it shows that a typed session accepts them one after
// another rather than testing any screen in depth.
TEST_F(KestrovaTest, TheReadmeSessionRunsAtTheTerminal)
{
    // Later lines lean on earlier ones: the text 大神 goes into the page that the tap on 发现 opened,
    // and back leaves what the select brought up. The last snapshot is named without a folder, so
    // no shots directory is made for this test.
    const auto input = writeFile("session.txt", "wait 10 for tab bar:\n"
                                                "outline\n"
                                                "tap 发现\n"
                                                "type 大神\n"
                                                "select 0.2\n"
                                                "alert 确定\n"
                                                "back\n"
                                                "push {\"aps\": {\"alert\": \"新消息\"}, \"type\": \"1\"}\n"
                                                "im text <account> 你好\n"
                                                "pay wallet success\n"
                                                "url kestrova://?page_type=app_start\n"
                                                "default set ShouldCleanPOICache true\n"
                                                "shake\n"
                                                "snapshot home.png\n"
                                                "quit\n");
    // The argument list is empty and the session's text takes the place where other calls pass
    // "/dev/null". That difference is the point of the test: the same commands have to work when
    // they arrive as input and not as a script argument.
    const auto session = run({}, input);
    EXPECT_EQ(session.status, 0) << session.output << session.errors;
    EXPECT_NE(session.output.find("tab bar: "), std::string::npos) << session.output;
    // The newline on both sides asks for a line that consists of the word alone. A longer line
    // that merely contains "opened", such as an echoed push command, would not match.
    EXPECT_NE(session.output.find("\nopened\n"), std::string::npos) << session.output;  // the router took the link
    EXPECT_TRUE(std::filesystem::exists(dataRoot() / "home.png"));
}

// Each row of the table starts the client once and names the status and a part of either stream.
// The rows show three outcomes: 0 for a question that was answered, 2 for a command line or
// settings that do not let the client start, and 1 for a script that failed while running.
TEST_F(KestrovaTest, CommandLineAndScriptsThatCannotRunGiveTheDocumentedStatus)
{
    // The expected version is read from the settings instead of being written here, so a new
    // version number in them does not break the test. The value goes into two rows, one with the
    // normal settings and one with a settings path that cannot be read.
    const auto version = KvrSettings::load(KvrSettings::defaultPath()).version;
    // A directory stands for a path that exists but holds no script. It has to be told apart from
    // the missing path further down: the expected message is "is not a file" here and "does not
    // exist" there.
    const auto folder = dataRoot() / "folder";
    std::filesystem::create_directory(folder);
    const auto device = dataRoot() / "device.txt";
    // The link leads to a device that gives zero bytes without end. A client that tried to read it
    // to its end would not come back, so the refusal has to rest on the kind of the target, and
    // following the link must not make it pass as a plain file.
    std::filesystem::create_symlink("/dev/zero", device);
    // A blank and two line ends are bytes but not commands. The row expects "is empty" for it, so
    // a check of the size alone would not be enough: the content counts as empty when it is white
    // space throughout.
    const auto empty = writeFile("empty.txt", " \n\n");
    // One push line holds 200,000 opening and as many closing brackets. The expected message names
    // a limit of 256 levels, so the client has to stop counting early; a parser that calls itself
    // for each level could run out of stack on such a line. The message also names the script and
    // its line, "deep.txt:1".
    const auto deep = writeFile("deep.txt", "push " + std::string(200'000, '[') + std::string(200'000, ']') + "\nquit\n");
    // The variable points the client to a settings path that was not created. It is kept apart as
    // a list because three rows share it: two questions that must be answered all the same and one
    // start that must be refused.
    const std::vector<std::string> unreadableSettings{"KVR_SETTINGS=" + (dataRoot() / "missing.json").string()};
    // The struct has no name since it serves this one table. The last field has a default, and a
    // row is still written as a plain list of values in the order of the fields, so a new field
    // belongs at the end and needs a default as well.
    const struct {
        std::vector<std::string> arguments;
        // Status 1 is expected in a single row, the one whose script was found and read but whose
        // first command failed. The refusals before a script starts, for a wrong option, a wrong
        // path or an empty script, share status 2.
        int status;
        std::string output;  // a part of standard output
        std::string errors;  // a part of standard error
        // Rows that leave this field out start the client without extra settings. The entries have
        // the form NAME=value, as the row list above shows, and are handed to run as its third
        // argument.
        std::vector<std::string> settings = {};
    } cases[] = {
        {{"--help"}, 0, "usage: kestrova", ""},
        {{"-h"}, 0, "wait <seconds, at most 3600>", ""},
        {{"--version"}, 0, "kestrova " + version + "\n", ""},
        {{"--fly"}, 2, "", "usage: kestrova"},
        {{"--script"}, 2, "", "usage: kestrova"},
        {{"--script", folder.string()}, 2, "", "is not a file"},
        {{"--script", device.string()}, 2, "", "is not a file"},
        {{"--script", empty.string()}, 2, "", "is empty"},
        {{"--script", (dataRoot() / "missing.txt").string()}, 2, "", "does not exist"},
        {{"--script", deep.string()}, 1, "", "deep.txt:1: push: the payload is nested deeper than 256 levels"},
        // Help and the version answer before the settings are read; the client cannot start without them.
        {{"--version"}, 0, "kestrova " + version + "\n", "", unreadableSettings},
        {{"--help"}, 0, "usage: kestrova", "", unreadableSettings},
        {{}, 2, "", "kestrova: cannot read the settings file", unreadableSettings},
    };
    // The checks inside do not end the test, so one wrong row does not hide the rows behind it.
    // The name of the row is streamed into each message because the line number is the same for
    // them all.
    for (const auto& c : cases) {
        // A row is named by its last argument, which for the script rows is the path and so the
        // part that differs. One row has no arguments, and back() on an empty vector is undefined,
        // which is why that case is caught first.
        const auto shown = c.arguments.empty() ? std::string() : c.arguments.back();
        // The input is /dev/null, which ends at once. A client that started although it should
        // have refused would then reach the end of its input instead of waiting at the terminal
        // and holding up the test.
        const auto result = run(c.arguments, "/dev/null", c.settings);
        EXPECT_EQ(result.status, c.status) << shown << "\n" << result.errors;
        // A part of the text is enough, so the wording around it may change. find reports position
        // 0 for an empty part in any text, so a row that leaves one stream open passes that check
        // whatever the stream holds.
        EXPECT_NE(result.output.find(c.output), std::string::npos) << shown << "\n" << result.output;
        EXPECT_NE(result.errors.find(c.errors), std::string::npos) << shown << "\n" << result.errors;
    }
}

// The walk gives a position first and then opens one screen after another that fills itself from
// the service. Each is waited for by a text that comes with its data and not by its title, so the
// outline and the snapshot behind the wait show a filled list.
TEST_F(KestrovaTest, PlacesCitiesMapsAndNearbyUsersFillFromTheService)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The locate line stands before the wait for the tab bar, so the position is known by the time
    // the screens ask for what lies around it. The back between two screens keeps them from piling
    // up; the last ones are opened on top of each other since no later step depends on what is
    // below.
    const auto run = runScript("# a visitor in Shanghai\n"
                               "locate 31.2304 121.4737\n"
                               "wait 20 for tab bar:\n"
                               "open SelectCityViewController\n"
                               "wait 5 for 上海\n"
                               "outline\n"
                               "snapshot shots/city.png\n"
                               "back\n"
                               "open OrderChoosePOIViewController\n"
                               "wait 5 for 星海网咖(徐家汇店)\n"
                               "outline\n"
                               "snapshot shots/places.png\n"
                               "back\n"
                               "open ChoosePOIViewController\n"
                               "wait 5 for 商务楼(中山路店)\n"
                               "snapshot shots/chooser.png\n"
                               "back\n"
                               "open NearUsersViewController\n"
                               "wait 5 for 阿杰\n"
                               "outline\n"
                               "snapshot shots/near.png\n"
                               "open SimpleMapViewController\n"
                               "outline\n"
                               "snapshot shots/map.png\n"
                               "images\n");
    // The same output serves all checks, so a failure prints it whole. For the chooser this status
    // carries more weight than for the others: the script takes no outline there, and just its
    // wait and its snapshot show that the list was filled.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The map shows where it is centred.
    for (const char* shown : {"screen: SimpleMapViewController\n", "MapView \"[map "})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The blank at the end closes the name of the class, and the title follows it in the outline.
    // The map above is searched with a line end in the same place, because its screen line carries
    // no title.
    EXPECT_NE(run.output.find("screen: SelectCityViewController "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen: OrderChoosePOIViewController "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("网吧(中山路店)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("阿杰"), std::string::npos) << run.output;
    // The images command at the end of the script reports which picture names were asked for and
    // which of them have no picture. Asking for "none" turns a misspelled or absent picture on any
    // screen of the walk into a failure, even where the outline looks right.
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    for (const char* shot : {"city", "places", "chooser", "near", "map"})
        EXPECT_TRUE(std::filesystem::exists(dataRoot() / "shots" / (std::string(shot) + ".png"))) << shot;
    // The screens could also fill from something kept on the device, so the calls are looked at as
    // well. Each method has to occur at least once; how often it was called is left open here.
    const auto calls = server->received();
    for (const char* method : {"GetCityCatStoreList", "GetNearUsers"})
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const auto& call) { return call.method == method; })) << method;
}

// Four ways to a profile are walked: a tap on 小雨, a tap on 阿杰, a token in a JSON file and a token
// in a link. The position is changed in between because the nearby list is sorted by distance and
// the person to be tapped has to be near its head.
TEST_F(KestrovaTest, ProfilesOpenFromNearbyUsersLinksAndTokensWithTheirTabs)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // This file carries nothing but a token, so the profile page has to fetch everything it shows.
    // The wait for 陪聊 in the script is met once that answer has arrived.
    writeFile("tang.json", R"({"token": "5b2e7d9c1a3f4e6b8d0c2a4e6f8b0d2c"})");
    // The name is long on purpose: the expected text further down has it in full, so the row may
    // not cut it in the outline. Its picture school.png records how the row deals with the length.
    writeFile("school.json", R"({"school": "上海外国语大学附属外国语学校高中部国际课程班"})");
    // The avatar's address leads to port 1 of the machine itself, not to the test's server. The
    // expected row shows the picture touxiang_moren in its place, which makes this the case of a
    // lover whose own picture is not shown.
    writeFile("loved.json", R"({"nickname": "阿杰", "avatar": "http://127.0.0.1:1/files/upload/avatar-20051.jpg"})");
    // Nearest first: 小雨 heads the list where she stands, 阿杰 where he does.
    const auto run = runScript("locate 31.2243 121.4454\n"
                               "wait 20 for tab bar:\n"
                               "open NearUsersViewController\n"
                               "wait 5 for 小雨\n"
                               "tap 小雨\n"
                               "wait 5 for 接单 12局\n"
                               "outline\n"
                               "snapshot shots/profile-god.png\n"
                               "tap [user_god_guide]\n"
                               "tap userdeatil_detail\n"
                               "wait 1 for 周末开黑\n"
                               "outline\n"
                               "snapshot shots/profile-details.png\n"
                               "tap userdeatil_feed\n"
                               "wait 1 for 周末上分，约起来\n"
                               "snapshot shots/profile-feeds.png\n"
                               "back\n"
                               "locate 31.2304 121.4737\n"
                               "open NearUsersViewController\n"
                               "wait 5 for 阿杰\n"
                               "tap 阿杰\n"
                               "wait 5 for 健身打卡第30天\n"
                               "outline\n"
                               "snapshot shots/profile-user.png\n"
                               "open UserProfileDetailViewController tang.json\n"
                               "wait 5 for 陪聊\n"
                               "snapshot shots/profile-categories.png\n"
                               "url kestrova://open?page_type=user_detail&token=9d4a6c8e0b2d4f6a8c0e2b4d6f8a0c2e\n"
                               "wait 5 for 潜水中\n"
                               "outline\n"
                               "snapshot shots/profile-no-feeds.png\n"
                               "host UserDetailSchoolCell school.json\n"
                               "outline\n"
                               "snapshot shots/school.png\n"
                               "host UserLovedMeUserCell loved.json\n"
                               "outline\n"
                               "snapshot shots/loved.png\n"
                               "images\n");
    // The status covers the waits too: a wait that is not met within its seconds fails, and a
    // failing command ends the script with status 1. So each awaited text, such as 潜水中 on the page
    // without feeds, is checked although no line below repeats it.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The school cell and the lover's cell show their facts.
    for (const char* shown : {"- Label \"学校\"\n- Label \"上海外国语大学附属外国语学校高中部国际课程班\"\n", "- ImageView [touxiang_moren]\n- Label \"阿杰\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // This screen line occurs several times in the output, once for each outlined profile. It
    // shows just that the page opens; which person it belongs to is settled by the labels below
    // and by the waits in the script.
    EXPECT_NE(run.output.find("screen: UserProfileDetailViewController"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Label \"单价 25元/局\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Label \"周末开黑\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Button \"约TA\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Label \"健身打卡第30天\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    for (const char* shot : {"profile-god", "profile-details", "profile-feeds", "profile-user", "profile-categories", "profile-no-feeds",
                             "school", "loved"})
        EXPECT_TRUE(std::filesystem::exists(dataRoot() / "shots" / (std::string(shot) + ".png"))) << shot;
    // The list is copied so that count_if runs over one unchanging list. GetUserProfile is counted
    // rather than searched, since the question is not whether a profile was asked for but how
    // often.
    const auto calls = server->received();
    const auto profiles = std::count_if(calls.begin(), calls.end(), [](const auto& call) { return call.method == "GetUserProfile"; });
    // Four profiles are opened, so four calls are expected: 小雨, 阿杰, the token of tang.json and the
    // token of the link. A page that asks twice, for instance once on each change of its tabs,
    // would raise the number and fail.
    EXPECT_EQ(profiles, 4);
}

// The walk follows a visitor from the home tab through the pager, the search, a profile and a
// category page up to the order button. It ends at the sign-in screen, which the wait for 手机注册
// after the tap on 下单 checks.
TEST_F(KestrovaTest, AVisitorFindsGodsFromTheHomeTab)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The texts that are waited for differ between screens on purpose. The search result reads
    // 接单126次 and the profile 接单 126局, so the wait on the profile cannot be met by the result row
    // that was just tapped.
    const auto run = runScript("locate 31.2304 121.4737\n"
                               "wait 20 for tab bar:\n"
                               "wait 5 for 阿狸\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/home.png\n"
                               "wait 5 for 线上游戏\n"
                               "tap 线上游戏\n"
                               "wait 2 for 英雄联盟\n"
                               "outline\n"
                               "snapshot shots/pager.png\n"
                               "back\n"
                               "tap 搜索\n"
                               "wait 2\n"
                               "type 阿\n"
                               "return\n"
                               "wait 5 for 接单126次\n"
                               "outline\n"
                               "snapshot shots/search.png\n"
                               "back\n"
                               "tap 阿狸\n"
                               "wait 5 for 接单 126局\n"
                               "outline\n"
                               "tap [user_god_guide]\n"
                               "tap 王者荣耀\n"
                               "wait 5 for 很耐心，带飞\n"
                               "outline\n"
                               "snapshot shots/category.png\n"
                               "tap 下单\n"
                               "wait 2 for 手机注册\n"
                               "images\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // Labels from five stages of the walk are looked for in the joined output. The text with two
    // line breaks checks that the category, the order count and the price follow each other in one
    // card; three single searches would also be met by labels from different cards.
    for (const char* shown : {"screen: HomePageViewController \"首页\"", "Label \"精挑细选 TOP100\"", "Label \"线下娱乐\"",
                              "screen: GodZpViewController \"线上游戏\"", "Label \"智能推荐\"", "Label \"新人\"",
                              "screen: HomePageSearchGodViewController", "Label \"接单126次\"",
                              // 阿狸's profile shows his own category card, not another god's.
                              "Label \"王者荣耀\"\n    - Label \"接单 126局\"\n    - Label \"单价 30元/局\"",
                              "screen: GodCategoryDetailViewController", "Button \"下单\"", "without a picture: none\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const char* shot : {"home", "pager", "search", "category"})
        EXPECT_TRUE(showsFile(std::string(shot) + ".png")) << shot;
    // The search is sent by the return command after the text was typed, and the last request has
    // to carry exactly that one character. A request sent while the field was still empty would be
    // overwritten by this one and so is not noticed.
    EXPECT_EQ(lastCall("SearchGods")["keyword"], "阿");
    // Page numbers travel as text and the first page is "0". The comparison is with a string for
    // that reason; a request with the number 0 would not be equal to it.
    EXPECT_EQ(lastCall("GetPlayOrderRateList")["pageno"], "0");
}

// The first part browses a category as rows and as a board and then filters it; the second hosts
// five single views with data from files. The hosted views need no service answers, so their texts
// are fixed by the JSON written at the start.
TEST_F(KestrovaTest, AVisitorBrowsesACategorysGodListsAsRowsAndAsABoard)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // This data belongs to the category tag, which shows its text as it stands: the outline is
    // expected to read "4.8". The colour has no line in the outline and is recorded by the picture
    // god-tag.png.
    writeFile("tag.json", R"({"color": "FF88A0", "text": "4.8"})");
    // One file feeds three hosted views, the property row, the introduction row and the category
    // card of a profile. A changed value here therefore moves several expected texts at once,
    // among them 最强王者 and the memo.
    writeFile("aptitude.json", R"({"cat_name": "王者荣耀", "cat_property_name": "段位", "property_value": "最强王者",
                                    "memo": "国服前百打野，周末全天在线", "rate_count": "12", "rate_score": "54"})");
    // The panel takes texts that are ready to show, such as "25元/局" with its unit, where the
    // aptitude file holds plain numbers. The expected labels below repeat them unchanged.
    writeFile("panel.json", R"({"cat_name": "王者荣耀", "order_count": "接单12", "price": "25元/局", "level": "王者",
                                 "memo": "国服前百打野，周末全天在线"})");
    // The one-time guide over a god's profile shows once the profile has loaded, which on a loaded
    // machine can be after the walk went back; it is taken as seen.
    const auto run = runScript("locate 31.2304 121.4737\n"
                               "wait 20 for tab bar:\n"
                               "default set kGodAptitudeGuideKey_3.1.2 true\n"
                               "wait 5 for 阿狸\n"
                               "wait 5 for 线上游戏\n"  // the categories load apart from the gods
                               "wait 3\n"  // and the city's, which name the board's tabs, apart from both
                               "tap 线上游戏\n"
                               "wait 5 for 夏至\n"
                               "outline\n"
                               "snapshot shots/god-rows.png\n"
                               "wait 5 for 英雄联盟\n"  // the category bar loads apart from the list
                               "tap 英雄联盟\n"
                               "wait 5 for 接单301局\n"
                               "outline\n"
                               "snapshot shots/god-board.png\n"
                               "tap 沐风\n"
                               "wait 5 for screen: UserProfileDetailViewController\n"
                               "back\n"
                               "wait 2 for 英雄联盟\n"
                               "tap [explor_noshaixuan]\n"
                               "alert 只看 男\n"
                               "wait 5 for 沐风\n"
                               "outline\n"
                               "snapshot shots/god-men.png\n"
                               "host GodCategoryDecorationView tag.json\n"
                               "outline\n"
                               "snapshot shots/god-tag.png\n"
                               "back\n"
                               "host GodAptitudeDetailPropertyCell aptitude.json\n"
                               "outline\n"
                               "back\n"
                               "host GodAptitudeDetailIntroductionsCell aptitude.json\n"
                               "outline\n"
                               "back\n"
                               "host GodCategoryCustomView panel.json\n"
                               "outline\n"
                               "snapshot shots/god-panel.png\n"
                               "back\n"
                               "host UserProfileGodCategoryListCell aptitude.json\n"
                               "outline\n"
                               "snapshot shots/god-card.png\n"
                               "images\n");
    // The walk has to leave the hosted views with back, one after another, so that the next host
    // command starts from the same screen. A view that failed to open would already end the script
    // and show up here.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The category tag shows its score; the aptitude card its category and level.
    for (const char* shown : {"GodCategoryDecorationView \"4.8\"", "- Label \"王者荣耀\"\n- Button [star_small]\n- Label \"最强王者\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The board of 英雄联盟 ranks the gods who serve it, most orders first.
    for (const char* shown : {"Label \"推荐\"", "Label \"夏至\"", "Label \"0.3km | 3分钟前\"", "Label \"接单301局\"\n    - Label \"1\"",
                              "without a picture: none\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // These three texts come from the two JSON files and not from the service. They are searched
    // in the whole output since the hosted views stand at its end, each in an outline of its own.
    for (const char* shown : {"Label \"最强王者\"", "Label \"国服前百打野，周末全天在线\"", "Label \"25元/局\""})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const char* shot : {"god-rows", "god-board", "god-men", "god-tag", "god-panel", "god-card"})
        EXPECT_TRUE(showsFile(std::string(shot) + ".png")) << shot;
    // lastCall gives the most recent request of a method. The walk's last change to the list is
    // the choice 只看 男, so the request seen here is the filtered one; a list fetched again without
    // the filter would replace it and fail.
    EXPECT_EQ(lastCall("GetCategoryGodList")["gender"], "1");
    EXPECT_EQ(lastCall("GetCategoryGodList")["data_type"], "2");
}

// The profile step of both sign-ups: avatar from the album, nickname, gender, birthday, confirm.


constexpr const char* kProfileSteps = "tap avatar\n"
                                      "wait 20 for 从相册选择\n"
                                      "tap 从相册选择\n"
                                      "wait 20 for 照片1\n"
                                      "tap 照片1\n"
                                      "wait 1\n"
                                      "tap nickname\n"
                                      "type 新来的玩家\n"
                                      "tap gender\n"
                                      "wait 20 for 女\n"
                                      "tap 女\n"
                                      "wait 20 for 性别选择后不允许修改\n"
                                      "alert 确定\n"
                                      "tap age\n"
                                      "outline\n"
                                      "snapshot shots/birthday.png\n"
                                      "tap 确定\n"
                                      "wait 1\n"
                                      "outline\n"
                                      "snapshot shots/profile.png\n"
                                      "tap 进入Kestrova\n"
                                      "wait 20 for tab bar:\n";

// The walk gives each step a wrong entry before the right one: a number that is too short, a
// number already signed up, then a wrong code. The client has to stay on the phone step each time,
// and the steps of the profile are shared with the WeChat sign-up through kProfileSteps.
TEST_F(KestrovaTest, ANewUserSignsUpInThreeStepsAndEntersTheAppSignedIn)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // The first literal is wrapped in std::string because kProfileSteps is a plain pointer, and a
    // literal cannot be added to a pointer. Once the left side is a string, the shared steps and
    // the last two commands are simply appended.
    const auto run = runScript(std::string("wait 20 for tab bar:\n"
                                           "tap 约TA\n"
                                           "wait 2 for 手机注册\n"
                                           "outline\n"
                                           "snapshot shots/login.png\n"
                                           "tap 手机注册\n"
                                           "wait 2 for 获取验证码\n"
                                           // Each step checks what it can: a number of the wrong
                                           // length and a number already signed up get no code, a
                                           // wrong code does not pass 下一步.
                                           "type 1390000\n"
                                           "tap 获取验证码\n"
                                           "wait 2 for 请输入正确的手机号\n"
                                           "outline\n"
                                           "wait 1\n"
                                           "clear\n"
                                           "type 13800138000\n"
                                           "tap 获取验证码\n"
                                           "wait 2 for 该手机号已注册\n"
                                           "outline\n"
                                           "wait 1\n"
                                           "tap 138 0013 8000\n"
                                           "clear\n"
                                           "type 13900001111\n"
                                           "tap 获取验证码\n"
                                           "wait 2 for 验证码已发送至您手机\n"
                                           "type 1235\n"
                                           "wait 2\n"
                                           "tap 下一步\n"
                                           "wait 2 for 验证码错误\n"
                                           "outline\n"
                                           "wait 1\n"
                                           "tap 1235\n"
                                           "clear\n"
                                           "type 1234\n"
                                           "outline\n"
                                           "snapshot shots/phone.png\n"
                                           "tap 下一步\n"
                                           "wait 2 for 可输入6~20位\n"
                                           "type abc123\n"
                                           "outline\n"
                                           "snapshot shots/password.png\n"
                                           "tap 下一步\n"
                                           "wait 2 for 注册成功后,性别不可修改\n") +
                               kProfileSteps + "outline\nimages\n");
    // The status has to be checked before the parts are cut out of the output below. A walk that
    // stopped on the phone step would never print the password screen, and the refusals would then
    // be searched in a text of the wrong extent.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The birthday wheels open on their first date, the new player's nickname and gender above.
    for (const char* shown : {"- TextField \"新来的玩家\" {nickname}\n", "- TextField \"女\" {gender}\n", "- PickerView \"1998年 1月 1日\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    // The quotation mark behind the name asks for a title on each screen line, which all four
    // steps of the sign-up have. The order of the steps is not compared here; it follows from the
    // script, whose waits are met one after another.
    for (const auto* screen : {"NewSplashScreenViewController", "PerfectPhoneNumberViewController", "PerfectPasswordViewController",
                               "PerfectUserInfoViewController"})
        EXPECT_NE(run.output.find(std::string("screen: ") + screen + " \""), std::string::npos) << screen << "\n" << run.output;
    // The digits are typed as 13900001111 and shown in groups of three, four and four. The script
    // relies on this as well: it taps "138 0013 8000" to get back into the field, while the
    // request further down carries the digits without blanks.
    EXPECT_NE(run.output.find("139 0000 1111"), std::string::npos) << run.output;  // grouped as typed
    // The refusals, each in view on the phone step while it stays there.
    const auto phoneStep = run.output.substr(0, run.output.find("screen: PerfectPasswordViewController"));
    // Each refusal is searched in the part of the output before the password screen, so it must
    // have been shown while the client was still on the phone step. A message that appeared after
    // moving on would not count.
    for (const char* refusal : {"HUD \"请输入正确的手机号\"", "HUD \"该手机号已注册\"", "HUD \"验证码错误\""})
        EXPECT_NE(phoneStep.find(refusal), std::string::npos) << refusal << "\n" << phoneStep;
    // Two codes were tried, 1235 and then 1234. The last check the service received has to be for
    // the second, which shows that the field was cleared before the new code was typed and the two
    // were not joined.
    EXPECT_EQ(lastCall("CheckVericode")["vericode"], "1234");
    for (const auto* shot : {"login.png", "phone.png", "password.png", "birthday.png", "profile.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    // The request is read once into a local, so the lines below all judge the same call. It is the
    // end of the walk: number, code, password, gender and picture were entered on three screens
    // and have to meet in this one request.
    const auto signUp = lastCall("SignUp");
    EXPECT_EQ(signUp["mobile"], "13900001111");
    EXPECT_EQ(signUp["vericode"], "1234");
    // What is sent is not the typed abc123 but a text of 32 hexadecimal digits. The comparison
    // with the complete text fixes the conversion, so a password that goes out as typed fails
    // here.
    EXPECT_EQ(signUp["password"], "e9a5b934db6905019371cfe0d9a9ede8");
    // The script chooses 女, and the request carries "0" for it; the filter for men in the category
    // walk sends "1". The value is text, like the other numbers in these requests.
    EXPECT_EQ(signUp["gender"], "0");
    // The picture itself is not part of the sign-up; the request names it by a key. Just the
    // beginning of the key is compared, so the test does not depend on how the rest of it is made.
    EXPECT_TRUE(signUp["photo_key"].get<std::string>().starts_with("upload/"));
    // The request for a code says what it is for. This sign-up expects "1", the binding after a
    // WeChat login "7" and the change of a number "4", so the three walks together keep these
    // cases from being mixed up.
    EXPECT_EQ(lastCall("SendVericode")["typeid"], "1");
}

// The login through WeChat is answered by the script with "auth messenger 0 wechat-new". That
// identity has no account, so instead of entering the app the client goes on to bind a phone and
// then takes the same profile steps as the ordinary sign-up.
TEST_F(KestrovaTest, AWeChatIdentityWithoutAnAccountBindsAPhoneAndSignsUp)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // The app is declared installed before the start screen is reached, since the login button
    // hands over to it. The answer with auth must follow the tap on 微信登录; only then is a login
    // open that it can belong to.
    const auto run = runScript(std::string("app messenger installed\n"
                                           "wait 20 for tab bar:\n"
                                           "tap 约TA\n"
                                           "wait 2 for 微信登录\n"
                                           "tap 微信登录\n"
                                           "auth messenger 0 wechat-new\n"
                                           "wait 3 for 绑定手机\n"
                                           "type 13900002222\n"
                                           "tap 获取验证码\n"
                                           "wait 2\n"
                                           "type 1234\n"
                                           "outline\n"
                                           "snapshot shots/binding.png\n"
                                           "tap 下一步\n"
                                           "wait 2 for 注册成功后,性别不可修改\n") +
                               kProfileSteps + "outline\nimages\n");
    // Ending here on failure matters for the last check too: it looks into the server's world for
    // the new account, and after a broken walk a missing row would say nothing new.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The birthday wheels open on their first date.
    for (const char* shown : {"- PickerView \"1998年 1月 1日\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen: PerfectPhoneNumberViewController \"绑定手机\""), std::string::npos) << run.output;
    // The field opens with the name 微信玩家, and the shared steps tap it and type without clearing
    // it. The typed 新来的玩家 is therefore added behind: 微信玩家 + 新来的玩家 gives the expected text.
    EXPECT_NE(run.output.find("TextField \"微信玩家新来的玩家\" {nickname}"), std::string::npos) << run.output;  // prefilled
    EXPECT_TRUE(showsFile("binding.png"));
    // The union id is not typed anywhere in the script; it comes with the identity that the auth
    // command answers with. The same value has to return in the sign-up request below, or the new
    // account would not belong to this login.
    EXPECT_EQ(lastCall("CheckWeChatUser")["union_id"], "o6_bmnewwechatuser_2sgVt7hMZ");
    EXPECT_EQ(lastCall("SendVericode")["typeid"], "7");
    // This path ends in a method of its own, WechatSignUp, while the ordinary sign-up ends in
    // SignUp. A client that sent the ordinary request would create an account without the binding
    // that is checked at the end.
    const auto signUp = lastCall("WechatSignUp");
    EXPECT_EQ(signUp["sign_type"], "2");
    EXPECT_EQ(signUp["mobile"], "13900002222");
    EXPECT_EQ(signUp["wechat_unionid"], "o6_bmnewwechatuser_2sgVt7hMZ");
    EXPECT_EQ(signUp["vericode"], "1234");
    // The identity now signs in as the new account of that number.
    server->act([](devserver::WorldState& world, std::time_t) {
        // The check follows two rows: the binding is found under "wechat:" and the union id, and
        // its token leads to the user. Both have to exist for the identity to sign in later.
        const auto* binding = world.row("bindings", "wechat:o6_bmnewwechatuser_2sgVt7hMZ");
        // Without a binding there is no token to look up, so the second step gives a null pointer
        // too. This keeps the lookup from dereferencing a missing row.
        const auto* account = binding ? world.row("users", devserver::textOf(*binding, "token")) : nullptr;
        // The pointer is tested before the row is read, so a missing binding and a missing account
        // both show as a failed expectation and not as a crash. The number compared is the one
        // typed in the walk.
        EXPECT_TRUE(account && devserver::textOf(*account, "mobile") == "13900002222");
        return false;
    });
}

// The walk visits two tabs and then asks for the pictures. It checks both sides: the names
// expected must have been asked for, and none of the names asked for may be without a picture. The
// second check alone would also pass if nothing had been drawn.
TEST_F(KestrovaTest, EveryImageNameOfTheStartScreenAndTheTabsHasAPicture)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    const auto run = runScript("wait 20 for tab bar:\n"
                               "outline\n"
                               "snapshot shots/home.png\n"
                               "tap 发现\n"
                               "wait 5 for screen: ExplorationViewController\n"
                               "outline\n"
                               "snapshot shots/exploration.png\n"
                               "images\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The exploration tab lists its entries.
    for (const char* shown : {"screen: ExplorationViewController \"发现\"\n", "    - Label \"附近的人\"\n", "    - Label \"附近的群组\"\n",
                              "    - Label \"官方活动\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The list of names stands on one line that begins with "images:". Its start is needed to cut
    // out that line, since names such as HomePage also occur in the outlines.
    const auto asked = run.output.find("images:");
    // Cutting from npos would throw, because the position lies behind the end of the text. The
    // assertion turns a missing list into a failure that prints the output.
    ASSERT_NE(asked, std::string::npos) << run.output;
    // The line is cut before its newline and gets one blank at the end. The last name is then
    // followed by a blank like the others, so the search for whole names below works for it as
    // well.
    const auto names = run.output.substr(asked, run.output.find('\n', asked) - asked) + " ";
    // A name is searched with a blank on both sides. Without them "HomePage" would be met by
    // "HomePageHighlighted", and the plain picture could be missing unnoticed. The names are
    // compared as they are spelled in the app, odd spellings included.
    for (const auto* name : {"launch_ship", "HomePage", "HomePageHighlighted", "Exploration", "ExplorationHightlighted",
                             "Message", "AboutMe", "yue_bak"})
        EXPECT_NE(names.find(std::string(" ") + name + " "), std::string::npos) << name << " in " << names;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

// The controls are shown by themselves, through open or host, with sample content. Taps are tried
// on the pager, the sheet and the menu; the tag list, the stars and the end mark are just shown
// and drawn.
TEST_F(KestrovaTest, TheSharedControlsShowTheirContentAndAnswerTaps)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The outline taken after the tap on 全部显示 is needed for the count of menus further down. It
    // has to show a screen without the menu, so the wait of one second before it gives the menu
    // the time to go.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "open ZpButtonBarPagerTabStripViewController\n"
                               "wait 2 for 附近的内容\n"
                               "outline\n"
                               "snapshot shots/pager.png\n"
                               "tap 区域\n"
                               "wait 2 for 区域的内容\n"
                               "back\n"
                               "open KvrActionSheet\n"
                               "wait 2 for 拍照\n"
                               "outline\n"
                               "snapshot shots/sheet.png\n"
                               "tap 拍照\n"
                               "wait 1\n"
                               "back\n"
                               "open MnpMenuPopover\n"
                               "wait 1 for 全部显示\n"
                               "outline\n"
                               "snapshot shots/menu.png\n"
                               "tap 全部显示\n"
                               "wait 1\n"
                               "outline\n"
                               "back\n"
                               "host SelectTagList\n"
                               "wait 1 for 50元\n"
                               "snapshot shots/tags.png\n"
                               "back\n"
                               "host RtStarRating\n"
                               "outline\n"
                               "snapshot shots/stars.png\n"
                               "back\n"
                               "host RemindNoMoreView\n"
                               "wait 1 for 没有更多啦~\n"
                               "snapshot shots/end.png\n"
                               "images\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The star rating draws its rating lit.
    for (const char* shown : {"screen: HostViewController \"RtStarRating\"\n", "RtStarRating \"[stars 3.4/5]\""})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The pager class is opened by its own name but shows up as ShowcasePager in the outline. A
    // search for the name used in the script would find nothing.
    EXPECT_NE(run.output.find("screen: ShowcasePager"), std::string::npos) << run.output;
    // The three buttons are compared as one block, so their order counts: 取消 comes first and 拍照
    // last. Something between them, such as a second copy of a button, would also break the match.
    EXPECT_NE(run.output.find("- Button \"取消\"\n- Button \"从相册选择\"\n- Button \"拍照\"\n"), std::string::npos)
        << "the sheet's buttons" << run.output;
    // The text covers the row's head, its picture and its label, with the indentation the outline
    // uses for nesting. It thereby checks that the picture belongs to this label and that the row
    // is the first one.
    const auto menu = run.output.find("  - row 0.0\n    - ImageView [map_filtergod_nan]\n    - Label \"仅显示男\"\n");
    EXPECT_NE(menu, std::string::npos) << "the menu's rows" << run.output;
    // The menu's first label is counted over the whole output. The menu is outlined once while
    // open and the page once after the choice, so a closed menu gives 1 and one that stayed open
    // gives 2.
    size_t menus = 0;
    // The next search starts one byte behind the last hit. The label cannot overlap itself, so
    // each occurrence is counted once.
    for (auto at = run.output.find("仅显示男"); at != std::string::npos; at = run.output.find("仅显示男", at + 1))
        ++menus;
    EXPECT_EQ(menus, 1u) << "a choice closes the menu" << run.output;
    for (const auto* shot : {"pager", "sheet", "menu", "tags", "stars", "end"})
        EXPECT_TRUE(std::filesystem::exists(dataRoot() / "shots" / (std::string(shot) + ".png"))) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

// The walk needs input that other tests do not: a photo library and a list of pictures as JSON,
// and a real video clip. These are written first, and the three screens are then opened with the
// matching file.
TEST_F(KestrovaTest, PhotosArePickedAndOpenedFullScreen)
{
    // The library has two folders so that the list of albums has something to choose from: 相机胶卷
    // opens first and 旅行 must appear after the tap on 相册. Writing is asserted, because a walk
    // without its input would fail later and less clearly.
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "picker.json", R"({"type": 0, "maximum": 5, "library": [
        {"folder": "Camera Roll", "name": "相机胶卷", "type": "savedPhotos",
         "photos": [{"name": "IMG_1.jpg", "width": 1200, "height": 900}, {"name": "IMG_2.jpg", "width": 900, "height": 1200},
                    {"name": "IMG_3.jpg", "width": 1000, "height": 1000}]},
        {"folder": "Travel", "name": "旅行", "type": "album", "photos": [{"name": "A.jpg", "width": 800, "height": 600}]}]})"));
    // The names are relative paths, and the browser's grid labels its pictures by number. The
    // script's tap on 照片2 therefore means the second of the three entries here.
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "browser.json",
                                           R"({"photos": ["upload/photo/1.jpg", "upload/photo/2.jpg", "upload/photo/3.jpg"]})"));
    // The trimming screen works on a clip that has to exist as a file, so one is made inside the
    // data folder. A failure to make it ends the test before the client is started.
    ASSERT_TRUE(writeTestVideo(dataRoot() / "clip.mp4", 12));
    // The path is known just at run time, so the JSON is built by the library and not by joining
    // strings. dump escapes characters such as quotes or backslashes that a path may hold and that
    // would break hand-made JSON.
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "trim.json", nlohmann::json{{"video", (dataRoot() / "clip.mp4").string()}}.dump()));
    std::filesystem::create_directory(dataRoot() / "shots");
    // 预览 is tapped while no picture is chosen, which has to bring an alert instead of a preview.
    // The script closes it with 确定 before going to the albums, and then cancels the picker to see
    // that this too is reported, as 已取消.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "open SLAssetPickerController picker.json\n"
                               "wait 5 for 相机胶卷\n"
                               "outline\n"
                               "snapshot shots/picker-grid.png\n"
                               "tap 预览\n"
                               "outline\n"
                               "alert 确定\n"
                               "tap 相册\n"
                               "outline\n"
                               "snapshot shots/picker-albums.png\n"
                               "tap 取消\n"
                               "wait 5 for 已取消\n"
                               "outline\n"
                               "open PvwPhotoBrowser browser.json\n"
                               "wait 5 for 照片\n"
                               "tap 照片2\n"
                               "wait 3 for PvwPhotoBrowser\n"
                               "outline\n"
                               "snapshot shots/browser.png\n"
                               "open KvrEditVideoViewController trim.json\n"
                               "wait 5 for 10秒微视频\n"
                               "outline\n"
                               "snapshot shots/trim.png\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("SLAssetViewController"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen: KvrEditVideoViewController \"剪辑\""), std::string::npos) << run.output;
    // This message is the answer to the preview without a choice. It can come from the outline
    // taken between the tap on 预览 and the closing of the alert, so that outline must stay where it
    // is.
    EXPECT_NE(run.output.find("您还没有选择图片"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("旅行"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("已取消"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("PvwPhotoBrowser"), std::string::npos) << run.output;
    for (const char* shot : {"picker-grid.png", "picker-albums.png", "browser.png", "trim.png"})
        EXPECT_TRUE(std::filesystem::exists(dataRoot() / "shots" / shot)) << shot;
}

// The session and its balance are prepared as if by an earlier run, so the walk starts signed in.
// It recharges, pays, and then looks through the present and the past coupons; the request for the
// recharge is checked last.
TEST_F(KestrovaTest, ASignedInUserRechargesPaysAndBrowsesTheirCoupons)
{
    // A user signed in by an earlier run, with an empty app balance.
    signedInByAnEarlierRun(R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小林", "kvr_balance": "0.00", "isbind": "1"})");
    std::filesystem::create_directory(dataRoot() / "shots");
    // The amount is chosen with select 1.1, and the button has to read 支付 100.00元 before it can be
    // tapped, so the tap checks the choice as well. The line "pay wallet success" gives the
    // payment app's answer and must come after that tap.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "open AccountBalanceViewController\n"
                               "wait 5 for 2张\n"
                               "outline\n"
                               "snapshot shots/recharge.png\n"
                               "select 1.1\n"
                               "tap 支付 100.00元\n"
                               "wait 1\n"
                               "pay wallet success\n"
                               "wait 5 for screen: PaySuccessViewController\n"
                               "outline\n"
                               "snapshot shots/pay-success.png\n"
                               "open CouponListViewController\n"
                               "wait 5 for 新人专享券\n"
                               "outline\n"
                               "snapshot shots/coupons.png\n"
                               "scroll end\n"
                               "tap 历史优惠券\n"
                               "wait 5 for 王者荣耀陪玩券\n"
                               "outline\n"
                               "snapshot shots/history.png\n"
                               "images\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The titles show that each screen was reached, and the last two texts show content: the paid
    // amount and the mark 已使用 on a past coupon. They are searched in the joined output, where the
    // outlines stand in the order of the walk.
    for (const auto* shown : {"screen: AccountBalanceViewController \"余额账户\"", "screen: PaySuccessViewController",
                              "screen: CouponListViewController \"我的优惠券\"", "screen: HistoryCouponsViewController",
                              "100元", "已使用"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shot : {"recharge.png", "pay-success.png", "coupons.png", "history.png"})
        EXPECT_TRUE(std::filesystem::exists(dataRoot() / "shots" / shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;

    const auto calls = server->received();
    const auto recharge = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
        return call.method == "KvrLocalAccountRecharge";
    });
    // The iterator is dereferenced below, so a recharge that never reached the service has to end
    // the test here. The success page alone would not prove that the service had been asked.
    ASSERT_NE(recharge, calls.end());
    EXPECT_EQ(recharge->body["paytype"], "alipay");
    // The button shows 100.00元, while the request names the amount as "100". The two forms belong
    // together, and the comparison is with text because the amount is sent as text.
    EXPECT_EQ(recharge->body["money"], "100");
}

// Each field is edited on a screen of its own that closes by itself after saving. The walk changes
// school, job and interests, opens the birthday without changing it, and compares the saved fields
// at the end.
TEST_F(KestrovaTest, TheMeTabShowsTheUserAndEveryProfileFieldIsEditedFromIt)
{
    // A plain user signed in by an earlier run.
    signedInByAnEarlierRun(R"({"token": "3b5d7f9a1c2e4b6d8f0a2c4e6b8d0f13", "nickname": "阿澄", "is_god": "0"})");
    std::filesystem::create_directory(dataRoot() / "shots");
    // After each 修改成功 the script waits for the edit page to return, since the next row can be
    // tapped just there. The counter shows how length is measured: 浙江大学 moves it from (0/20) to
    // (4/20), four characters, although the text takes twelve bytes in UTF-8.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "wait 3\n"
                               "tap 我的\n"
                               "wait 5 for 周末一起开黑\n"
                               "outline\n"
                               "snapshot shots/me.png\n"
                               "tap 阿澄\n"
                               "wait 5 for 请填写学校\n"
                               "wait 5 for pictures\n"
                               "outline\n"
                               "snapshot shots/profile.png\n"
                               "tap 学校\n"
                               "wait 5 for (0/20)\n"
                               "tap entry\n"
                               "type 浙江大学\n"
                               "wait 1 for (4/20)\n"
                               "snapshot shots/school.png\n"
                               "tap 保存\n"
                               "wait 5 for 修改成功\n"
                               "wait 3 for screen: EditUserDetailViewController\n"
                               "tap 职业\n"
                               "wait 5 for 律师/法务\n"
                               "outline\n"
                               "snapshot shots/job.png\n"
                               "tap 律师/法务\n"
                               "tap 保存\n"
                               "wait 5 for 修改成功\n"
                               "wait 3 for screen: EditUserDetailViewController\n"
                               "tap 兴趣\n"
                               "wait 5 for 羽毛球\n"
                               "tap 羽毛球\n"
                               "outline\n"
                               "snapshot shots/interest.png\n"
                               "tap 保存\n"
                               "wait 5 for 修改成功\n"
                               "wait 3 for screen: EditUserDetailViewController\n"
                               "tap 年龄\n"
                               "wait 5 for 出生日期\n"
                               "snapshot shots/birthday.png\n"
                               "back\n"
                               "wait 2\n"
                               "outline\n"
                               "back\n"
                               "wait 3 for 我的钱包\n"
                               "outline\n"
                               "images\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The interests screen marks the three chosen interests.
    for (const char* shown : {"screen: InterestViewController \"兴趣\"\n", "- Button \"DOTA2\" selected\n", "- Button \"篮球\" selected\n",
                              "- Button \"羽毛球\" selected\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The two amounts and 申请大神 belong to the me tab; the screen lines follow the walk into the
    // edit pages. The interests are expected with a blank behind the last one, in the same form in
    // which they are sent.
    for (const auto* shown : {"screen: AboutMeViewController \"我的\"", "36.80", "120.00", "申请大神", "screen: EditUserDetailViewController",
                              "screen: JobViewController \"职业\"",
                              "DOTA2 篮球 羽毛球 "})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shot : {"me.png", "profile.png", "school.png", "job.png", "interest.png", "birthday.png"})
        EXPECT_TRUE(std::filesystem::exists(dataRoot() / "shots" / shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;

    // Field and value are kept as pairs in the order in which the calls came in. The comparison
    // below thus covers which fields were saved, with what and in which order.
    std::vector<std::pair<std::string, std::string>> saved;
    // Other calls are passed over. A save without a field name or value is still kept, with empty
    // text in its place, so it would show up as an extra or wrong entry.
    for (const auto& call : server->received())
        if (call.method == "UpdateUserInfo")
            saved.emplace_back(call.body.value("keyname", ""), call.body.value("keyvalue", ""));
    // Three saves are expected. The birthday page was left with back, so a fourth entry for it
    // would be an unwanted save. 羽毛球 was added to the two interests chosen before, and the blank
    // after each of the three is part of the value.
    EXPECT_EQ(saved, (std::vector<std::pair<std::string, std::string>>{
                         {"school", "浙江大学"}, {"position", "律师/法务"}, {"hobbies", "DOTA2 篮球 羽毛球 "}}));
}

// One long session goes through the account's settings in an order that matters: the number is
// changed while the user is signed in, and logging out comes last because it ends the session that
// the other steps need. The requests are compared after the walk.
TEST_F(KestrovaTest, ASignedInUserLooksAfterTheAccountGetsHelpAndLogsOut)
{
    // A user signed in by an earlier run, not verified, without a member card.
    const auto session = signedInByAnEarlierRun(R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小林", "mobile": "13800138000",
                               "is_auth": "0", "isbind": "0", "is_god": "0", "view_type": "1", "gender": "1"})");
    // The folder receives ten pictures in this walk. It is made before the start because the first
    // snapshot is taken right after the settings have opened.
    std::filesystem::create_directory(dataRoot() / "shots");
    // Where two steps carry the same caption the waits keep them apart: 拍照 is tapped once to
    // choose the camera and, two seconds later, once more to take the picture. The tap on 原手机号 is
    // there to put the keyboard away, since the button 确定 is behind it.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "open SettingsViewController\n"
                               "wait 5 for 清除缓存\n"
                               "outline\n"
                               "snapshot shots/settings.png\n"
                               "tap 账号绑定\n"
                               "wait 5 for 绑定会员卡送10元\n"
                               "outline\n"
                               "snapshot shots/binding.png\n"
                               "tap 手机号\n"
                               "wait 5 for 更换手机号\n"
                               "snapshot shots/bound-phone.png\n"
                               "tap 更换手机号\n"
                               "wait 5 for 原手机号\n"
                               "tap new phone\n"
                               "type 13900130001\n"
                               "tap 获取验证码\n"
                               "wait 5 for 验证码已发送至您手机\n"
                               "wait 2\n"
                               "tap code\n"
                               "type 1234\n"
                               "tap password\n"
                               "type 123456\n"
                               "wait 2\n"
                               "tap 原手机号\n"  // the background: the keyboard goes down and the button shows
                               "tap 确定\n"
                               "wait 5 for 修改成功\n"
                               "outline\n"
                               "snapshot shots/change-phone.png\n"
                               "back\n"
                               "wait 1 for 139****0001\n"
                               "back\n"
                               "back\n"
                               "tap 隐身设置\n"
                               "wait 5 for 对所有人隐身\n"
                               "tap 不出现在附近\n"
                               "wait 5 for 修改成功\n"
                               "outline\n"
                               "snapshot shots/visibility.png\n"
                               "back\n"
                               "tap 修改密码\n"
                               "wait 5 for 忘记密码?\n"
                               "snapshot shots/password.png\n"
                               "back\n"
                               "tap 身份认证\n"
                               "wait 5 for 身份证照片\n"
                               "tap name value\n"
                               "wait 2 for 保存\n"
                               "tap entry\n"
                               "type 林小\n"
                               "tap 保存\n"
                               "wait 2 for 林小\n"
                               "tap id card value\n"
                               "wait 2 for 保存\n"
                               "tap entry\n"
                               "type 110101199001011234\n"
                               "tap 保存\n"
                               "wait 2 for 110101199001011234\n"
                               "tap id card photo\n"
                               "wait 2\n"
                               "tap 拍照\n"
                               "wait 2\n"
                               "tap 拍照\n"
                               "wait 5\n"
                               "tap face photo\n"
                               "wait 2\n"
                               "tap 拍照\n"
                               "wait 2\n"
                               "tap 拍照\n"
                               "wait 5\n"
                               "outline\n"
                               "snapshot shots/verification.png\n"
                               "tap 提交\n"
                               "wait 2 for 是否确定提交认证\n"
                               "tap 确定\n"
                               "wait 5 for 提交成功\n"
                               "wait 2\n"
                               "open AssistViewController\n"
                               "wait 5 for 在线客服\n"
                               "outline\n"
                               "snapshot shots/help.png\n"
                               "tap 400-820-8036\n"
                               "wait 2 for 呼叫\n"
                               "alert 呼叫\n"
                               "wait 1\n"
                               "tap 用户帮助\n"
                               "wait 5 for screen: UserAssistViewController\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/help-page.png\n"
                               "back\n"
                               "tap 意见反馈\n"
                               "wait 5 for 点击添加或替换图片\n"
                               "tap slot 0\n"
                               "wait 2\n"
                               "tap 拍照\n"
                               "wait 2\n"
                               "tap 拍照\n"
                               "wait 5\n"
                               "tap 请输入您对产品的意见或建议\n"
                               "type 希望增加夜间模式\n"
                               "outline\n"
                               "snapshot shots/feedback.png\n"
                               "tap 提交\n"
                               "wait 5 for 反馈成功\n"
                               "wait 2\n"
                               "open SettingsViewController\n"
                               "wait 5 for 退出登录\n"
                               "tap 退出登录\n"
                               "wait 2 for 确定退出当前帐号吗\n"
                               "alert 确定\n"
                               "wait 5\n"
                               "outline\n"
                               "images\n");
    // So many steps follow each other that the output is the best guide to a failure. The test
    // ends here if the script did, since the requests below would be missing and each would add a
    // failure of its own.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The user help page shows its text.
    for (const char* shown : {"screen: UserAssistViewController \"用户帮助\"\n", "1. 如何约大神？"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The last text shows what happens to the call: the client prints the number it would dial,
    // and the hyphens of 400-820-8036 are gone in 4008208036. The other texts are titles and
    // labels of the screens on the way.
    for (const auto* shown : {"screen: SettingsViewController \"设置\"", "screen: AccountBindingViewController", "screen: ModifyBindingIphoneViewController",
                              "screen: InvisibleSettingViewController", "screen: AuthenticationViewController", "screen: AssistViewController",
                              "screen: ProductFeedbackViewController", "版本35", "400-820-8036", "would dial 4008208036\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shot : {"settings.png", "binding.png", "bound-phone.png", "change-phone.png", "visibility.png", "password.png",
                             "verification.png", "help.png", "help-page.png", "feedback.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;

    // The old number is the one from the prepared session and is not typed in the walk; the new
    // one is typed. Afterwards the page shows it as 139****0001, with the middle four digits
    // hidden.
    const auto change = lastCall("UpdateMobile");
    EXPECT_EQ(change["current_mobile"], "13800138000");
    EXPECT_EQ(change["new_mobile"], "13900130001");
    EXPECT_EQ(change["vericode"], "1234");
    // The code is requested for a change of number, which has its own kind "4". The sign-up walks
    // send other values with the same method, so this field tells the service which use is meant.
    EXPECT_EQ(lastCall("SendVericode")["typeid"], "4");
    // The session starts with "1", and the choice 不出现在附近 has to change it to "2". Because the two
    // values differ, a request that merely repeats the old setting fails.
    EXPECT_EQ(lastCall("SetUserViewType")["view_type"], "2");
    // Name and number were typed on separate pages and the two pictures were taken with the
    // camera, but they are sent together when 提交 is confirmed. A page that did not hand its value
    // back would leave its field wrong here.
    const auto verification = lastCall("UserAuth");
    EXPECT_EQ(verification["truename"], "林小");
    EXPECT_EQ(verification["id_card"], "110101199001011234");
    // Both pictures are named by keys and checked one by one, so a picture that was taken but not
    // uploaded is noticed. Just the beginning of a key is fixed.
    EXPECT_TRUE(verification["img_idcard"].get<std::string>().starts_with("upload/"));
    EXPECT_TRUE(verification["img_profile"].get<std::string>().starts_with("upload/"));
    // The feedback has one picture, taken for slot 0, and the other slots were left alone. The
    // size of 1 shows that empty slots are not sent as entries.
    const auto feedback = lastCall("CreateSuggestion");
    EXPECT_EQ(feedback["content"], "希望增加夜间模式");
    EXPECT_EQ(feedback["pic_urls"].size(), 1u);
    // signedInByAnEarlierRun returns the token of the session it prepared, and the logout has to
    // name that same token. Reading it from there keeps the test right if the prepared session
    // changes.
    EXPECT_EQ(lastCall("Logout")["token"], session) << "the device logs out of its own session";
    // The walk ends signed out, and the archive in Documents has to be gone with the session.
    // Checking the disk goes further than the outline, which shows just what this run of the
    // client displays.
    EXPECT_FALSE(std::filesystem::exists(home() / "Documents" / ".mySelfArchiver"));
}

// The first half sends messages of several types to a signed-in user, some of them in a form that
// cannot be decoded. The second half ends the session twice in a row and must still show a single
// alert. The two hosted views at the end are independent of both.
TEST_F(KestrovaTest, CustomMessagesArriveAndAKickEndsTheSessionWithOneAlert)
{
    signedInByAnEarlierRun(R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小林", "isbind": "1"})");
    // The pictures taken here include the kicked state, which exists just between the kick and the
    // closing of the alert. The snapshot line therefore stands before "alert 确定" in the script.
    std::filesystem::create_directory(dataRoot() / "shots");
    // The type comes as a number in most messages and as the text "5" in one, so the decoder has
    // to take both. The order of the fields varies too: one message has its data before its type.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "im custom a1b2c3 {\"type\":1,\"data\":{\"value\":2}}\n"
                               "im custom a1b2c3 {\"data\":{\"share_usertoken\":\"u7\",\"share_nickname\":\"小白\"},\"type\":\"5\"}\n"
                               "im custom a1b2c3 {\"type\":3,\"data\":{\"catalog\":\"default\",\"chartlet\":\"emoji_00\"}}\n"
                               "im custom a1b2c3 {\"type\":2,\"data\":{\"md5\":\"../a\"}}\n"
                               "im custom a1b2c3 {\"type\":6,\"data\":{\"money\":\"8.88\",\"envelopeId\":\"42\"}}\n"
                               "im custom a1b2c3 {\"type\":4,\"data\":{\"flag\":2}}\n"
                               "im custom a1b2c3 {\"type\":101,\"data\":[]}\n"
                               "tap 消息\n"
                               "outline\n"
                               "snapshot shots/messages.png\n"
                               "im kick 1\n"
                               "im kick 2\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/kicked.png\n"
                               "alert 确定\n"
                               "outline\n"
                               "host ZazBadgeView\n"
                               "outline\n"
                               "snapshot shots/badges.png\n"
                               "host ZazLoadProgressView\n"
                               "outline\n"
                               "snapshot shots/progress.png\n"
                               "images\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The badges: a dot, then the values.
    for (const char* shown : {"ZazBadgeView \"[dot]\"", "ZazBadgeView \"5\"", "ZazBadgeView \"12\"", "ZazBadgeView \"99\""})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The progress view is hosted without data and shows its sample value. The quotation marks
    // around 50% ask for exactly this text and not for a longer one that ends in it.
    EXPECT_NE(run.output.find("\"50%\""), std::string::npos) << run.output;
    // The sentence is what the client prints for a message it does not take. It is kept in a
    // constant because the counting loop below needs the same text twice.
    const auto ignored = std::string("ignored: the app's decoder does not take this content; it stays an unsupported message");
    // Refusals are counted, since seven messages are sent and the number tells how many were
    // taken. A single search would not show whether a good message had been refused along with the
    // bad ones.
    std::size_t refused = 0;
    for (auto at = run.output.find(ignored); at != std::string::npos; at = run.output.find(ignored, at + 1))
        ++refused;
    // Two of the seven must be refused: type 4 with flag 2, and type 101, whose data is a list and
    // not an object. A count of 3 would mean that one of the five others was no longer understood.
    EXPECT_EQ(refused, 2U) << "the whiteboard flag 2 and data as a list\n" << run.output;
    // The title and the text of the alert are compared together. The position is used twice below:
    // as the border behind which no second alert may stand, and as the point from which the reset
    // tab bar is searched.
    const auto kicked = run.output.find("alert: \"提示\" \"您正在使用另一台手机登录此帐号!\"");
    ASSERT_NE(kicked, std::string::npos) << run.output;
    // The search begins one character behind the start of the alert, so this alert is not found
    // again. The range also covers the outline taken after 确定, so an alert that waited behind the
    // first one would be found there.
    EXPECT_EQ(run.output.find("alert:", kicked + 1), std::string::npos) << "one alert, not a stack\n" << run.output;
    // Two different kicks were sent, and this wording must not appear for either. Together with
    // the check above it shows that the second kick neither adds an alert nor changes the text of
    // the first.
    EXPECT_EQ(run.output.find("您被服务器踢下线"), std::string::npos) << run.output;
    // The outline lists the alert in front, then the screen under it.
    const auto reset = run.output.find("tab bar: *首页*", kicked);
    // The tab bar is searched from the alert on, so it belongs to the same outline or a later one.
    // It shows the first tab chosen although the walk had gone to 消息, which means that the tabs
    // were set back while the alert was up.
    EXPECT_NE(reset, std::string::npos) << "the alert shows over the reset tabs\n" << run.output;
    // The line with 消息 chosen has to stand earlier in the output than the reset one. Should it be
    // missing, find gives npos, the largest value of its type, and the comparison fails as it
    // should.
    EXPECT_GT(reset, run.output.find("tab bar: 首页 | 发现 | 约TA | *消息*")) << run.output;
    for (const auto* shot : {"messages.png", "kicked.png", "badges.png", "progress.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

// The first command names a button that does not exist. The second is an outline, which prints
// whenever it runs, so it serves as the sign of whether the script went on.
TEST_F(KestrovaTest, AScriptStopsWithAFailureStatusAtItsFirstFailingCommand)
{
    const auto run = runScript("tap 没有这个按钮\noutline\n");
    EXPECT_EQ(run.status, 1);
    // An empty output shows that the outline did not run and that the failure itself is not
    // reported on this stream. The other tests depend on this stop: because of it, status 0 means
    // that each command and each wait succeeded.
    EXPECT_EQ(run.output, "");
}

// The walk fills the form with the category and the time its wheels offer, publishes, watches the
// gods answer and cancels. The request's id then has to be the same in the calls that follow it,
// from the list of answers to the cancelling.
TEST_F(KestrovaTest, ASignedInUserPublishesAnOrderRequestWaitsForGodsAndCancelsIt)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // The constant holds the steps of signing in, which begin at the same button 约TA. For that
    // reason the first line added here taps it again: the first tap led to the sign-in, the second
    // one leads to the form.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "tap 约TA\n"
                               "wait 5 for 发布订单\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/form.png\n"
                               "tap 发布订单\n"
                               "wait 5 for 线上游戏 王者荣耀\n"
                               "outline\n"
                               "snapshot shots/category.png\n"
                               "tap 确定\n"
                               "wait 5 for 不限\n"
                               "tap 选择时间\n"
                               "wait 5 for 数量\n"
                               "outline\n"
                               "snapshot shots/time.png\n"
                               "tap 确定\n"
                               "wait 5 for 1局\n"
                               "tap 发布订单\n"
                               "wait 5 for 七七\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/waiting.png\n"
                               "tap gengduo\n"
                               "wait 5 for 订单详情\n"
                               "tap 取消订单\n"
                               "wait 5 for 确认取消\n"
                               "outline\n"
                               "snapshot shots/cancel.png\n"
                               "tap 确认取消\n"
                               "wait 5 for tab bar:\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The screen line has the form's title, so it cannot be met by the sign-in screen that the
    // same button opens for a visitor.
    EXPECT_NE(run.output.find("screen: OrderViewController \"我要下单\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Label \"选择品类\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("线上游戏 王者荣耀"), std::string::npos) << run.output;       // the category wheels
    EXPECT_NE(run.output.find("screen: SelectGodViewController \"选择大神\""), std::string::npos) << run.output;
    // Names, prices and levels of the answers are searched in the whole output, together with two
    // texts of the waiting and the cancelling step. The blanks around 星耀 belong to the label and
    // are compared as well.
    for (const char* shown : {"阿泽", "七七", "小满", "30元", "  星耀  ", "大神们正在赶来,请稍候", "取消承担风险"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown;
    // Each responder's row shows how far his place is from the buyer's.
    const auto responders = outlineOf(run.output, "SelectGodViewController");
    // For each god the row with his name is cut out first and the distance is searched inside it.
    // A search in the whole list would also pass if the distances were attached to the wrong
    // names. The std::pair values all have the same type, since literals become plain pointers in
    // it.
    for (const auto& [name, distance] : {std::pair{"阿泽", "1.8km"}, std::pair{"七七", "1.9km"}, std::pair{"小满", "3.9km"}})
        EXPECT_TRUE(outlineShows(rowShowing(responders, std::string("Label \"") + name + "\""), std::string("Label \"") + distance + "\""))
            << name << " " << distance << "\n" << responders;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    for (const auto* shot : {"form.png", "category.png", "time.png", "waiting.png", "cancel.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    // The category on the wheels was confirmed as it stood, 线上游戏 王者荣耀, and the request carries its
    // id "101". The same id returns in the buyer's coupon request of another walk.
    const auto request = lastCall("CustomerRequestGod");
    EXPECT_EQ(request["play_category"], "101");
    EXPECT_EQ(request["level"], "1");
    EXPECT_EQ(request["play_poi_name"], "");
    // The list of answers is asked for by the id of the request just published, and the next line
    // expects the same id in the cancelling. A client that kept an older id would cancel the wrong
    // request.
    EXPECT_EQ(lastCall("CustomerGetResponseList")["request_id"], "881");
    EXPECT_EQ(lastCall("CancelRidIro")["request_id"], "881");
}

// The input bar is hosted three times: alone, with the data of a group, and for recording. The
// walk checks which items the panel offers in each case and that a recording is given up when the
// finger slides off the button.
TEST_F(KestrovaTest, TheChatInputBarTypesPicksEmoticonsOpensItsPanelsAndRecords)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // This file makes the hosted bar that of a group. The bars hosted without it stand for a chat
    // between two people, and the difference shows in the red envelope, which the group's panel
    // does not offer.
    writeFile("group.json", R"({"kind": 1})");
    // press and release are separate commands, so the outline between them catches the moment in
    // which the finger is still down. The drag out has to come before the release, or the release
    // would end the recording as a normal one.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "host ZazInputView\n"
                               "tap 输入消息\n"
                               "type 今晚一起开黑吗\n"
                               "wait 1 for 今晚一起开黑吗\n"
                               "snapshot shots/input-text.png\n"
                               "tap 表情\n"
                               "wait 1 for 发送\n"
                               "snapshot shots/input-emoticons.png\n"
                               "tap 更多\n"
                               "wait 1 for 红包\n"
                               "outline\n"
                               "snapshot shots/input-more.png\n"
                               "back\n"
                               "host ZazInputView group.json\n"
                               "tap 更多\n"
                               "wait 1 for 名片\n"
                               "outline\n"
                               "snapshot shots/input-more-group.png\n"
                               "back\n"
                               "host ZazInputView\n"
                               "tap 语音\n"
                               "mic allow\n"
                               "wait 1 for 按住 说话\n"
                               "press 按住 说话\n"
                               "mic level -8\n"
                               "wait 1\n"
                               "drag out\n"
                               "wait 1 for 松开手指，取消发送\n"
                               "outline\n"
                               "snapshot shots/input-recording.png\n"
                               "release\n"
                               "wait 1\n"
                               "outline\n"
                               "images\n");
    // The microphone is allowed by a line of the script right after the tap on 语音. A bar that did
    // not ask for it, or did not show 按住 说话 afterwards, ends the script at the wait and is seen
    // here.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    for (const auto* shot : {"input-text", "input-emoticons", "input-more", "input-more-group", "input-recording"})
        EXPECT_TRUE(showsFile(std::string(shot) + ".png")) << shot;
    // The outlines, in order: the one-to-one panel, the group panel, the slid-off recording, the end.
    const auto outlines = outlinesStartingWith(run.output, "screen: ");
    // The script contains four outline commands, and the lines below use the indexes 0 to 3. The
    // number has to be certain first, since an index behind the end of the vector is undefined.
    ASSERT_EQ(outlines.size(), 4u) << run.output;
    // The six items have to be in the first outline, the panel between two people. Looking in the
    // whole output would let 名片 pass by way of the group's panel.
    for (const auto* item : {"相册", "相机", "位置", "语音通话", "名片", "红包"})
        EXPECT_NE(outlines[0].find(item), std::string::npos) << item;
    // 下单 is offered in a chat with a god, as another walk checks; the bar hosted by itself has no
    // such partner and must leave the item out.
    EXPECT_EQ(outlines[0].find("下单"), std::string::npos);
    EXPECT_NE(outlines[1].find("名片"), std::string::npos);
    // The envelope was found in the first outline and has to be missing in the second. The check
    // of 名片 just before it makes sure that the group's panel was open at all, so the absence means
    // something.
    EXPECT_EQ(outlines[1].find("红包"), std::string::npos) << "no red envelope in a group";
    EXPECT_NE(outlines[2].find("松开手指，取消发送"), std::string::npos) << outlines[2];
    // Between the third and the fourth outline the finger was lifted and a second passed. Just the
    // beginning of the hint is searched, so the hint is noticed in any wording that starts the
    // same way.
    EXPECT_EQ(outlines[3].find("松开手指"), std::string::npos) << "the indicator leaves with the finger";
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

// After signing in and publishing, the buyer opens the page of one god, chooses her, takes a
// coupon and pays. The price can be followed through the walk: 30元 on the sheet, 10 off by the
// coupon, 20元 on the button that is tapped.
TEST_F(KestrovaTest, TheBuyerOpensARespondingGodsPageChoosesTheGodAndPaysFromTheBalance)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // Two shared pieces are joined: the sign-in and the steps that publish a request and open a
    // god's page. The wait for 支付 20元 is the check that the coupon has been taken into account
    // before the payment is sent.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) + kPublishAndOpenARespondingGod +
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/god-page.png\n"
                               "tap 选TA\n"
                               "wait 5 for 支付 30元\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/confirm-sheet.png\n"
                               "tap 有2张优惠券\n"
                               "wait 5 for 可用优惠券\n"
                               "select 0.0\n"
                               "wait 5 for 支付 20元\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/confirm-coupon.png\n"
                               "tap 支付 20元\n"
                               "wait 5 for screen: UnfinishedOrderDetailViewController\n"
                               "outline\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("screen: SelectGodDetailViewController"), std::string::npos) << run.output;
    // The texts come from the god's page and from the sheet that confirms the order. The balance
    // of 100.00 covers the 20 to be paid, and the other two ways to pay are listed next to it.
    for (const char* shown : {"星耀", "接单212局", "全部评论 (3次)", "4.7", "稳得一批，带我连胜", "选TA",
                              "余额支付  (余额100.00元)", "微信支付", "支付宝支付", "-10.00元", "该服务资金安全由Kestrova提供全程担保"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    for (const auto* shot : {"god-page.png", "confirm-sheet.png", "confirm-coupon.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    // The page asks for the god by id; the id of the answer, 8814, is a different number and is
    // used for the confirmation below. Confusing the two would show in one of these lines.
    EXPECT_EQ(lastCall("GetSelectGodInfo")["god_id"], "503");
    const auto confirm = lastCall("CustomerConfirmResponseV3");
    // The full price of 30 is sent although 20 is paid: the reduction is carried by the coupon's
    // id in the same request and not by a lower price.
    EXPECT_EQ(confirm["god_price"], "30") << "the price the god page shows";
    EXPECT_EQ(confirm["response_id"], "8814") << "小满 answered fourth, after 小鹿, 阿泽 and 七七";
    EXPECT_EQ(confirm["coupon_id"], "94");
    // The walk leaves the way to pay as the sheet opens and touches none of the three. The value
    // therefore stands for the balance, which is chosen from the start.
    EXPECT_EQ(confirm["pay_type"], "3");
    // The coupons are asked for with the category of the order. The coupon list thereby holds
    // those that can be used for this order, which the script waits for as 可用优惠券.
    EXPECT_EQ(lastCall("GetUserCouponList")["limit_cat_id"], "101");
}

// One paid order is followed from the order centre: its place on the map, the reasons for
// cancelling, the completion and the chat. The walk looks at the cancelling but leaves it with
// back, so the order can still be completed afterwards.
TEST_F(KestrovaTest, TheBuyerFollowsAPaidOrderMapReasonsCompletionAndChat)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // The paid order of the seed that waits for its service, opened from the order centre.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "tap 我的\n"
                               "wait 5 for 订单中心\n"
                               "tap 订单中心\n"
                               "wait 5 for 待评价\n"
                               "tap explor_noshaixuan\n"
                               "wait 2 for 未完成\n"
                               "tap 未完成\n"
                               "wait 3\n"
                               "select 0.0\n"
                               "wait 5 for screen: UnfinishedOrderDetailViewController\n"
                               "wait 5 for 星海网咖\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/order-detail.png\n"
                               "tap 地点\n"
                               "wait 5 for screen: SimpleMapViewController\n"
                               "back\n"
                               "wait 2 for screen: UnfinishedOrderDetailViewController\n"
                               "tap gengduo\n"
                               "wait 5 for 取消订单\n"
                               "outline\n"
                               "tap 取消订单\n"
                               "wait 5 for 尝试性操作\n"
                               "select 0.3\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/cancel-reasons.png\n"
                               "back\n"
                               "wait 2 for screen: UnfinishedOrderDetailViewController\n"
                               "tap 完成\n"
                               "wait 5 for 是否完成订单？\n"
                               "alert 确定\n"
                               "wait 5 for screen: BuyerRateGodViewController\n"
                               "back\n"
                               "wait 2 for screen: UnfinishedOrderDetailViewController\n"
                               "tap 发送消息\n"
                               "wait 5 for screen: MessageViewController\n"
                               "outline\n"
                               "images\n");
    // Most steps return to the detail page, and the script waits for its screen line each time
    // before the next tap. A step that closed too much or too little would end the script there
    // and show up in this status.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The amounts fit together: two rounds at 30.00 make 60.00, the coupon takes off 10.00, and
    // 支付: 50.00元 remains. The later texts belong to the page with the reasons for cancelling.
    for (const char* shown : {"小鹿", "王者荣耀", "星海网咖", "x2", "30.00元", "-10.00元", "支付: 50.00元", "发送消息", "拨打电话",
                              "大神未响应", "我临时有事", "    取消原因", "其他原因", "提交"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    for (const auto* shot : {"order-detail.png", "cancel-reasons.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    // The detail page and the completion below have to name the same order. The id is not typed in
    // the script, which picks the first row of the list, so it also tells that the filter 未完成
    // brought this order to the top.
    EXPECT_EQ(lastCall("GetPlayOrderDetail")["play_order_id"], "5021");
    EXPECT_EQ(lastCall("BuyerConfirmPlayOrder")["play_order_id"], "5021");
}

// The order centre lists orders in different states, and the walk opens a finished one, then a
// closed request, and completes a third from its row. The rows are picked by position, so the
// order of the list is part of what is tested.
TEST_F(KestrovaTest, TheBuyerBrowsesTheOrderCentrePlayDetailsTheClosedRequestAndCompletesAnOrder)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // The red envelope's sheet has to be closed with 关闭 before back, which is meant for the page
    // under it. The same sheet returns at the end by itself after the order has been completed,
    // which the wait for 微信好友 checks.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "tap 我的\n"
                               "wait 5 for 订单中心\n"
                               "tap 订单中心\n"
                               "wait 5 for 待评价\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/order-centre.png\n"
                               "select 2.0\n"
                               "wait 5 for 很准时\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/play-details.png\n"
                               "tap 红包\n"
                               "wait 1 for 微信朋友圈\n"
                               "outline\n"
                               "snapshot shots/red-envelope.png\n"
                               "tap 关闭\n"
                               "back\n"
                               "wait 3 for screen: OrderCenterViewController\n"
                               "select 4.0\n"
                               "wait 5 for screen: InviteOrderDetailViewController\n"
                               "wait 2 for 全部\n"
                               "outline\n"
                               "snapshot shots/closed-request.png\n"
                               "back\n"
                               "wait 3 for screen: OrderCenterViewController\n"
                               "tap explor_noshaixuan\n"
                               "wait 2 for 未完成\n"
                               "tap 未完成\n"
                               "wait 3\n"
                               "tap 完成订单\n"
                               "wait 5 for 是否完成订单？\n"
                               "alert 确定\n"
                               "wait 3 for 微信好友\n"
                               "outline\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The texts in the first line are the states and buttons of the list's rows, followed by those
    // of the two detail pages. 星海网咖 is searched together with " >", the sign that the place can be
    // opened.
    for (const char* shown : {"screen: OrderCenterViewController \"订单中心\"", "待评价", "申诉订单", "评价大神", "完成订单", "再次下单",
                              "待选择", "screen: PlayDetailsViewController", "很准时，技术好", "支付详情", "星海网咖 >",
                              "screen: InviteOrderDetailViewController \"约玩详情\"", "全部", "已取消", "微信朋友圈"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    for (const auto* shot : {"order-centre.png", "play-details.png", "red-envelope.png", "closed-request.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    // The last order whose details were fetched is 4988, the one opened from the list. Order 5021
    // was completed afterwards, so this also shows that completing from a row does not fetch that
    // order's details.
    EXPECT_EQ(lastCall("GetPlayOrderDetail")["play_order_id"], "4988");
    // The choice 未完成 in the filter becomes "unfinished" in the request. As the last request for
    // the list is looked at, the filter has to hold for the list fetched again after the
    // completion, if there is one.
    EXPECT_EQ(lastCall("GetBuyerOrderList")["order_status"], "unfinished");
    EXPECT_EQ(lastCall("BuyerConfirmPlayOrder")["play_order_id"], "5021");
}

// The buyer chooses a reason, writes an explanation and then chooses another reason before
// sending. This checks that the typed text survives the change and that the later choice counts.
TEST_F(KestrovaTest, TheBuyerAppealsAnOrderFromTheOrderCentre)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // The second select, 0.1, comes after the typing and replaces the choice 0.5. Sending the text
    // once with each reason, or with the first one, would give a different content at the end.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "tap 我的\n"
                               "wait 5 for 订单中心\n"
                               "tap 订单中心\n"
                               "wait 5 for 申诉订单\n"
                               "wait 1\n"
                               "tap 申诉订单\n"
                               "wait 5 for screen: PlayOrderShensuViewController\n"
                               "select 0.5\n"
                               "tap 申诉说明\n"
                               "type 大神迟到了一个小时\n"
                               "select 0.1\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/appeal.png\n"
                               "tap 提交\n"
                               "wait 5 for 申诉已提交\n"
                               "wait 3 for screen: OrderCenterViewController\n"
                               "outline\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The page lists its reasons in full, so the whole sentences are compared. 申诉原因 is indented by
    // four blanks, as the outline prints it, which keeps it apart from other uses of the word.
    for (const char* shown : {"screen: PlayOrderShensuViewController \"申诉\"", "    申诉原因", "大神各种原因未履约",
                              "联系不上/临时有事/身体不适", "大神让我使用现金或微信/支付宝等方式支付订单费用", "其他原因"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    EXPECT_TRUE(showsFile("appeal.png"));
    EXPECT_EQ(lastCall("BuyerPlayOrderShenSu")["play_order_id"], "5030");
    // Reason and explanation are sent as one text, joined by a colon and a blank. The reason is
    // the one chosen last, and the explanation is what was typed before that choice.
    EXPECT_EQ(lastCall("BuyerPlayOrderShenSu")["content"], "大神接单态度恶劣: 大神迟到了一个小时");
}

// Both directions of rating are walked. The buyer rates with stars, text and the preset anonymity;
// the god rates with stars alone. Two hosted rows then show how finished ratings look to either
// side.
TEST_F(KestrovaTest, TheBuyerRatesTheGodAndTheGodRatesTheBuyer)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // 小柯 served 朵朵 as the god of 6004.
    writeFile("god.json", R"({"orderId": "6004"})");
    // One file serves both rows at the end. Each takes its own fields from it: the god's row shows
    // the god_rate text 很有礼貌的老板, the buyer's row the plain rate text. A row that read the other
    // side's fields would show the wrong comment.
    writeFile("rated.json", R"({"status": "3", "god_is_rate": "1", "god_rate_score": "4.5", "god_rate_content": "很有礼貌的老板",
                                "rate_score": "3.5", "rate_content": "免费体验也很用心，推荐"})");
    // Both forms use the same captions 评分 and 提交, so the waits for the screen lines between them
    // matter. The second form is opened with god.json, because the buyer who is signed in has no
    // way to it from his own list.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "tap 我的\n"
                               "wait 5 for 订单中心\n"
                               "tap 订单中心\n"
                               "wait 5 for 评价大神\n"
                               "wait 1\n"
                               "tap 评价大神\n"
                               "wait 5 for screen: BuyerRateGodViewController\n"
                               "wait 5 for 发送消息\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/rate-god.png\n"
                               "tap 评分\n"
                               "tap 评价内容\n"
                               "type 很准时，技术好\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/rate-god-chosen.png\n"
                               "tap 提交\n"
                               "wait 5 for 评价成功\n"
                               "wait 3 for screen: OrderCenterViewController\n"
                               "open GodRateBuyerViewController god.json\n"
                               "wait 5 for 朵朵\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/rate-buyer.png\n"
                               "tap 评分\n"
                               "tap 提交\n"
                               "wait 5 for screen: OrderCenterViewController\n"
                               "host GodPlayOrderDetailRatingTableViewCell rated.json\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/god-rating-row.png\n"
                               "host PlayOrderDetailRatingTableViewCell rated.json\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/buyer-rating-row.png\n"
                               "images\n");
    // The two outlines of the first form, before and after the entries, are both in this output.
    // The block compared below can just come from the second one, since it holds the typed text.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The rating form shows the chosen grade and the typed text; each rating row its stars and comment.
    for (const char* shown : {"    - RtStarRating \"[stars 3/5]\" {评分}\n    - Label \"一般\"\n    - TextView \"很准时，技术好\" {评价内容}\n",
                              "- Label \"评价\"\n- RtStarRating \"[stars 4/5]\"\n- Label \"很有礼貌的老板\"\n",
                              "- Label \"评价\"\n- RtStarRating \"[stars 3.5/5]\"\n- Label \"免费体验也很用心，推荐\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // Titles and names show that each form belongs to the right person: the buyer rates 小鹿, and
    // the god rates 朵朵. The note on anonymity belongs to the buyer's form.
    for (const char* shown : {"screen: BuyerRateGodViewController \"评价大神\"", "小鹿", "匿名评价", "评价已匿名,请放心填写",
                              "screen: GodRateBuyerViewController \"评价用户\"", "朵朵", "很有礼貌的老板"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    for (const char* shot : {"rate-god", "rate-god-chosen", "rate-buyer", "god-rating-row", "buyer-rating-row"})
        EXPECT_TRUE(showsFile(std::string(shot) + ".png")) << shot;
    // The tap on 评分 gave three stars, shown as 3/5 with the word 一般, and the request has to carry
    // the same "3". The comment is sent in a field named context.
    const auto buyer = lastCall("CreatePlayOrderRate");
    EXPECT_EQ(buyer["play_order_id"], "5030");
    EXPECT_EQ(buyer["rate_score"], "3");
    EXPECT_EQ(buyer["context"], "很准时，技术好");
    // The walk does not touch 匿名评价, so the value shows how the form is set when it opens. The page
    // says the same in words: 评价已匿名.
    EXPECT_EQ(buyer["is_hidden"], "1");
    // No text was typed and no tag chosen for this rating, so it tests a form sent with its
    // optional parts left out. It must still reach the service with the right order.
    const auto god = lastCall("GodRateBuyer");
    EXPECT_EQ(god["play_order_id"], "6004");
    EXPECT_EQ(god["context"], "");
    // The comparison is with an empty array made by the library, since an empty array and a
    // missing or null value are not equal in it. The field has to be sent even when no tag was
    // chosen.
    EXPECT_EQ(god["rate_tag"], nlohmann::json::array());
}

// Money moves through four places here: a tip, a red envelope received, the bank account and a
// withdrawal. The bank account has to be set before the withdrawal, whose page shows the card by
// bank and last digits.
TEST_F(KestrovaTest, ASignedInUserTipsOpensARedEnvelopeSetsTheBankAccountAndWithdraws)
{
    // A verified user signed in by an earlier run, with the balance the service holds for them and
    // no bank account yet.
    signedInByAnEarlierRun(R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小林", "name": "王小鹿",
                               "is_auth": "1", "kvr_balance": "100.00", "isbind": "1"})");
    // The records the service keeps: 阿泽's envelope 3201 to him waits; his own 3301 to 小雨 was opened.
    writeFile("waiting.json", R"({"cash": {"id": "3201", "total_money": "8.88", "nickname": "阿泽", "to_user_token":
                                 "9f86d081884c7d659a2feaa0c55ad015", "avatar": ")" + server->filesUrl() + R"(upload/avatar-2302.jpg", "status": "1"}})");
    // The field outgoing turns the view round, so that it shows an envelope the user has sent. The
    // avatar's address is put together from server->filesUrl(), as in the file above, so the
    // picture can be fetched from this test's server.
    writeFile("sender.json", R"({"outgoing": true, "cash": {"id": "3301", "total_money": "5.00", "nickname": "小柯", "to_user_token":
                                "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f", "avatar": ")" + server->filesUrl() + R"(upload/avatar-10086.jpg", "status": "3"}})");
    // With this file the settings page opens on the finished card; without it, the script gets the
    // form to fill in. Both are opened in the walk, the form first.
    writeFile("card.json", R"({"setted": true})");
    // The id returns in the output: after the tip the script waits for "chat_dashang: 20元". That
    // ties the amount to the place from which the page was opened.
    writeFile("envelope.json", R"({"feedId": "chat_dashang"})");
    std::filesystem::create_directories(dataRoot() / "shots");
    // The bank form asks the service for its banks: its picker confirms only a bank it shows, and a
    // form without a bank refuses to submit, so the walk waits for the list before it confirms.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "open RewardViewController envelope.json\n"
                               "wait 5 for 赏了\n"
                               "outline\n"
                               "snapshot shots/reward.png\n"
                               "tap 20元\n"
                               "tap 赏了\n"
                               "wait 5 for chat_dashang: 20元\n"
                               "host KvrCashGivePopoverView waiting.json\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/draw.png\n"
                               "tap 开红包\n"
                               "wait 5 for 红包可以直接用来消费\n"
                               "outline\n"
                               "snapshot shots/opened.png\n"
                               "host KvrCashGivePopoverView sender.json\n"
                               "wait 5 for 已领取\n"
                               "outline\n"
                               "snapshot shots/sender.png\n"
                               "open CashSettingsViewController\n"
                               "wait 5 for 请选择开户银行\n"
                               "select 0.1\n"
                               "wait 5 for 中国工商银行\n"
                               "tap 确定\n"
                               "select 0.2\n"
                               "wait 5 for 请输入您的开户地\n"
                               "clear\n"
                               "type 上海\n"
                               "tap 保存\n"
                               "select 0.3\n"
                               "wait 5 for 如：徐汇分行\n"
                               "type 徐汇分行\n"
                               "tap 保存\n"
                               "select 0.4\n"
                               "wait 5 for 请输入您的卡号\n"
                               "type 6225880212345678\n"
                               "tap 保存\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/bank-form.png\n"
                               "tap 提交\n"
                               "alert 1\n"
                               "wait 5 for 提交成功\n"
                               "wait 2\n"
                               "open CashSettingsViewController card.json\n"
                               "wait 5 for 联系客服\n"
                               "outline\n"
                               "snapshot shots/bank-card.png\n"
                               "open GetCashViewController\n"
                               "wait 5 for 确认提现\n"
                               "outline\n"
                               "snapshot shots/withdraw.png\n"
                               "tap 确认提现\n"
                               "wait 5 for 提现申请已提交\n"
                               "outline\n"
                               "snapshot shots/withdrawn.png\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The red envelope waits to be opened.
    for (const char* shown : {"screen: HostViewController \"KvrCashGivePopoverView\"\n", "- Button [cashcoin] {开红包}\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The card number 6225880212345678 must show up in two shortened forms, with its last four
    // digits as "*** **** **** 5678" and as "(5678)" behind the bank's name. The last amounts
    // belong to the withdrawal page and its confirmation.
    for (const char* shown : {"红包金额", "手动输入红包金额", "阿泽", "8.88元", "红包可以直接用来消费", "5.00元", "已领取", "中国工商银行",
                              "*** **** **** 5678", "如需修改银行卡设置，请", "100.00", "可提现金额：100.00元,仅可输入10的倍数金额",
                              "中国工商银行(5678)", "¥100.00"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shot : {"reward.png", "draw.png", "opened.png", "sender.png", "bank-form.png", "bank-card.png", "withdraw.png",
                             "withdrawn.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    // The envelope opened in the walk is the one waiting for the user, 3201. The other, 3301, was
    // sent by him and is just shown, so it must not be the one that is asked for.
    EXPECT_EQ(lastCall("GetCashGive")["cash_give_id"], "3201");
    // Bank, city, branch and number were entered on four separate pages and saved one by one in
    // the form. They are sent to the service in a single request after the final confirmation.
    const auto bank = lastCall("BankAccountSetting");
    EXPECT_EQ(bank["bank_name"], "中国工商银行");
    // The page for the city is cleared before 上海 is typed, unlike the pages for the branch and the
    // number. Without the clear, text that stood in the field would remain in front of the city.
    EXPECT_EQ(bank["bank_city"], "上海");
    EXPECT_EQ(bank["branch_bank"], "徐汇分行");
    EXPECT_EQ(bank["bank_card_no"], "6225880212345678");
    // The holder's name is not typed in the walk. It comes from the name in the prepared session,
    // 王小鹿, and not from the nickname 小林, which is why that session sets both to different texts.
    EXPECT_EQ(bank["bank_username"], "王小鹿");
    // The amount is not typed either; the page offers the whole balance of 100.00, which satisfies
    // its own rule that amounts are multiples of 10. The request keeps the two decimals.
    EXPECT_EQ(lastCall("ApplyGetCash")["apply_money"], "100.00");
}

// The walk applies for a new aptitude first and then turns the god's switches one after another.
// Each switch starts in a known position given by the session, so that the request and the world
// can show that it was turned and not just sent.
TEST_F(KestrovaTest, AUserAppliesForAnAptitudeAndAGodSetsGrabbingAndChats)
{
    // A god signed in by an earlier run: working, grabbing orders of his one category.
    signedInByAnEarlierRun(R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小柯", "mobile": "13800138000",
                               "is_god": "1", "god_refuse_reason": "多次接单后爽约",
                               "god_model": {"god_id": "2001", "is_working": "1", "is_silence": "0", "is_chat": "1"},
                               "cat_list": [{"cat_id": "101", "cat_name": "王者荣耀", "open_qiangdan": "1", "status": "1"}]})");
    // The same screen that shows a pending application is opened again with this data, and then
    // has to show 已冻结. The two uses differ by the data alone, since the class opened is the same.
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "frozen.json", R"({"type": "7"})"));
    // 台球, an aptitude 小柯 has not applied for yet.
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "billiards.json", R"({"id": "11", "cert_name": "台球",
                                                                           "level_options": ["业余", "半职业", "职业"]})"));
    // Seven pictures are taken in this walk, one for each page that has its own layout. The folder
    // has to be there before the first of them.
    std::filesystem::create_directory(dataRoot() / "shots");
    // Leaving the application page asks 确定退出? even after it has been sent, so the script answers
    // before going on. The chat setting behaves differently from the grabbing switches: it is
    // saved when the page is left and the question is answered with 保存.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "wait 3\n"
                               "open ApplyAptitudeViewController billiards.json\n"
                               "wait 5 for 台球资质\n"
                               "tap 等级\n"
                               "wait 2 for 半职业\n"
                               "alert 半职业\n"
                               "wait 2\n"
                               "tap 简介\n"
                               "wait 3 for 说明\n"
                               "type 斯诺克中式都打\n"
                               "tap 提交\n"
                               "wait 3 for 斯诺克中式都打\n"
                               "tap upload photo\n"
                               "wait 5 for 拍照\n"
                               "tap 拍照\n"
                               "wait 3\n"
                               "tap 拍照\n"
                               "wait 3\n"
                               "tap 确定\n"
                               "wait 5\n"
                               "outline\n"
                               "snapshot shots/apply.png\n"
                               "tap 提交\n"
                               "wait 5 for 提交成功\n"
                               "wait 5 for screen: AuthenticationWaitingForAuditViewController\n"
                               "outline\n"
                               "snapshot shots/audit.png\n"
                               "tap 大神帮助\n"
                               "wait 5 for screen: ViewController \"大神帮助\"\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/god-help.png\n"
                               "back\n"
                               "back\n"
                               "wait 2 for 台球资质\n"
                               "back\n"
                               "wait 2 for 确定退出?\n"
                               "alert 退出\n"
                               "wait 2\n"
                               "open CompeteOrderSettingsViewController\n"
                               "wait 5 for 抢单设置\n"
                               "tap 静音模式开关\n"
                               "wait 5 for 静音中\n"
                               "wait 2\n"
                               "tap 王者荣耀开关\n"
                               "wait 3\n"
                               "outline\n"
                               "snapshot shots/grab-settings.png\n"
                               "back\n"
                               "open MessageSettingsViewController\n"
                               "wait 5 for 屏蔽未认证用户的消息\n"
                               "tap 屏蔽未认证用户的消息开关\n"
                               "outline\n"
                               "snapshot shots/chat-settings.png\n"
                               "back\n"
                               "wait 2 for 是否保存设置\n"
                               "alert 保存\n"
                               "wait 5 for 设置成功\n"
                               "wait 2\n"
                               "open SupplementIntroductionsViewController\n"
                               "wait 5 for 补充说明\n"
                               "tap slot 0\n"
                               "wait 2\n"
                               "tap 拍照\n"
                               "wait 2\n"
                               "tap 拍照\n"
                               "wait 3\n"
                               "outline\n"
                               "snapshot shots/supplement.png\n"
                               "tap 确定\n"
                               "wait 5 for screen: HomePageViewController\n"
                               "open AuthenticationWaitingForAuditViewController frozen.json\n"
                               "wait 5 for 已冻结\n"
                               "outline\n"
                               "snapshot shots/frozen.png\n"
                               "tap 联系客服\n"
                               "wait 5 for screen: MessageViewController\n"
                               "outline\n"
                               "images\n");
    // A failed walk would leave some of the switches unturned, and the checks of the requests and
    // of the world would then fail in a row. Stopping here shows the cause first.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The god help page shows its text.
    for (const char* shown : {"screen: ViewController \"大神帮助\"\n", "1. 如何接单？"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shown : {"screen: ApplyAptitudeViewController \"台球资质\"", "screen: AuthenticationWaitingForAuditViewController",
                              "客服电话 400-820-8036", "screen: CompeteOrderSettingsViewController \"抢单设置\"",
                              "screen: MessageSettingsViewController", "screen: SupplementIntroductionsViewController"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The pictures are checked through showsFile, by their names alone, while the script writes
    // them below shots. The pages that just appear between two steps have no picture of their own.
    for (const auto* shot : {"apply.png", "audit.png", "god-help.png", "frozen.png", "grab-settings.png", "chat-settings.png", "supplement.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;

    // The level was picked from the three in the billiards file, and the text was typed on a page
    // of its own. The request has to join both with the id of the certificate, which the script
    // never types.
    const auto application = lastCall("UserApplyCert");
    EXPECT_EQ(application["cert_id"], "11");
    EXPECT_EQ(application["cert_level"], "半职业");
    EXPECT_EQ(application["memo"], "斯诺克中式都打");
    // The first entry is read on the next line, so its existence must be certain: reading a const
    // array behind its end is undefined in this library. Exactly one entry also shows that the one
    // picture taken was not sent twice.
    ASSERT_EQ(application["pic_urls"].size(), 1u);
    EXPECT_TRUE(application["pic_urls"][0].get<std::string>().starts_with("upload/"));
    // The session has is_silence "0", and the tap on the switch has to send the opposite. The
    // script waits for 静音中 in between, so the page has changed before the next switch is tapped.
    EXPECT_EQ(lastCall("SetGodSilence")["is_silence"], "1");
    // The switch for a category names the category and the new status. 王者荣耀 starts with
    // open_qiangdan "1", so the tap has to send "0".
    EXPECT_EQ(lastCall("SetGodCatQiangDanStatus")["cat_id"], "101");
    EXPECT_EQ(lastCall("SetGodCatQiangDanStatus")["status"], "0");
    EXPECT_EQ(lastCall("SetGodChatInfo")["is_chat"], "0");
    // The service kept every switch on the god's row.
    server->act([](devserver::WorldState& world, std::time_t) {
        // The row is bound as a const reference: reading a field through it cannot add one, which
        // a non-const JSON value would do for a missing name. The row is the one of the user
        // signed in for this walk.
        const auto& god = *world.person("9f86d081884c7d659a2feaa0c55ad015");
        EXPECT_EQ(devserver::textOf(god, "is_silence"), "1");
        EXPECT_EQ(devserver::textOf(god, "is_chat"), "0");
        // The category is the only one in the prepared session, so it is found at index 0. The
        // stored value has to be the one that was sent, which shows that the service kept the
        // change and did not just answer it.
        EXPECT_EQ(devserver::textOf(god["cat_list"][0], "open_qiangdan"), "0");
        return false;
    });
}

// All steps concern one person, 静静, reached from the list of followed users. She is unfollowed,
// reported and followed again, then one of her feeds is loved and tipped. The order matters,
// because the button for following is there just after the unfollowing.
TEST_F(KestrovaTest, ASignedInUserFollowsReportsAndLovesFromTheFollowingList)
{
    signedInByAnEarlierRun(R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小柯", "kvr_balance": "20.00"})");
    // The distance is given in metres and shown in kilometres: "900" becomes 0.9km, joined with
    // the time by a bar to "0.9km|5分钟前". The icon is fetched from this test's own server.
    writeFile("newfriend.json", R"({"user_token": "u-1", "nickname": "木木", "sign": "周末有空", "is_friend": "1", "distance": "900",
                                    "times": "5分钟前", "god_icons": [")" + server->filesUrl() + R"(upload/cat-wzry-icon.png"]})");
    std::filesystem::create_directories(dataRoot() / "shots");
    // Pictures without a caption are tapped by their name in brackets. The more sheet is opened
    // twice, since it closes after 取消关注 and the report starts from it again; the pauses give it
    // the time to slide away.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "open FollowingViewController\n"
                               "wait 5 for 静静\n"
                               "outline\n"
                               "snapshot shots/following.png\n"
                               "tap 静静\n"
                               "wait 5 for 先下单再聊天哦\n"
                               "tap [user_god_guide]\n"
                               "tap [liaotian11]\n"
                               "wait 1 for 立即认证\n"
                               "outline\n"
                               "snapshot shots/chat-protected.png\n"
                               "tap [gengduo]\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/more-sheet.png\n"
                               "tap [Unfollow]\n"
                               "wait 2\n"
                               "tap [gengduo]\n"
                               "wait 1\n"
                               "tap UnfriendAndReport\n"
                               "wait 2 for 举报 静静\n"
                               "select 0.2\n"
                               "outline\n"
                               "snapshot shots/report.png\n"
                               "tap 提交\n"
                               "wait 5 for 举报成功\n"
                               "wait 2\n"
                               "tap [guanzhu11]\n"
                               "wait 1 for 确定关注该用户吗？\n"
                               "alert 确定\n"
                               "wait 2\n"
                               "tap userdeatil_feed\n"
                               "wait 2 for 今天状态超好\n"
                               "tap [list_dongtailist_heart_blue]\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/feeds-loved.png\n"
                               "tap [list_dt_dashang]\n"
                               "wait 2 for 赏了\n"
                               "tap 5元\n"
                               "tap 赏了\n"
                               "wait 5 for 打赏成功\n"
                               "outline\n"
                               "host NewFriendTableViewCell newfriend.json\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/new-friend.png\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The profile's more sheet, the loved feed's count and the new friend's row.
    for (const char* shown : {"    - Label \"拉黑\"\n", "    - Button [list_dongtailist_heart_red]\n",
                              "- Label \"木木\"\n- Label \"0.9km|5分钟前\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The texts follow the walk: the protected chat with its button 立即认证, the unfollowing, the
    // report with the name in its title. 侵犯权益 is the reason picked with select 0.2, which the
    // request below repeats.
    for (const char* shown : {"小雨", "大神开启了聊天保护设置", "立即认证", "取消关注", "举报 静静", "侵犯权益", "提交"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shot : {"following.png", "chat-protected.png", "more-sheet.png", "report.png", "feeds-loved.png", "new-friend.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    EXPECT_EQ(lastCall("GetFavoritesList")["pageno"], "0");
    // The report names the person by token, the reason by its text and the kind of thing reported
    // by type_code. The same token is expected in the calls for unfollowing and following, so the
    // three steps are tied to one person.
    const auto report = lastCall("JuBaoUser");
    EXPECT_EQ(report["to_token"], "c7e1a3b5d7f9a1c3e5b7d9f1a3c5e7b9");
    EXPECT_EQ(report["reason_name"], "侵犯权益");
    EXPECT_EQ(report["type_code"], "person");
    EXPECT_EQ(lastCall("UnFollowUser")["user_token"], "c7e1a3b5d7f9a1c3e5b7d9f1a3c5e7b9") << "a followed user's page offers the unfollowing";
    EXPECT_EQ(lastCall("FollowUser")["user_token"], "c7e1a3b5d7f9a1c3e5b7d9f1a3c5e7b9");
    // Loving and tipping both start from the feed list of the profile. This id tells which feed
    // was meant, since the script taps a heart and not a particular feed.
    EXPECT_EQ(lastCall("CommendDongTai")["dongtai_id"], "9601");
    // The tip is 5, as chosen by the tap on 5元; the unit is not sent. The same reward page is used
    // in chats, where the amount goes out with a different method.
    EXPECT_EQ(lastCall("DongTaiDaShang")["money"], "5");
}

// The sample bubbles are hosted twice, first as received and then as sent messages. Both outlines
// go into one output, and the two pictures record the sides on which the bubbles stand.
TEST_F(KestrovaTest, ChatBubblesShowEveryKindOfMessageInBothDirections)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The one field turns the hosted bubbles into messages the user has sent. Without a file, as
    // in the first half of the script, they are shown as received.
    writeFile("outgoing.json", R"({"outgoing": true})");
    const auto run = runScript("wait 20 for tab bar:\n"
                               "host ZazMessageBubbles\n"
                               "wait 1 for 对方已领取了你的红包\n"
                               "outline\n"
                               "snapshot shots/bubbles-incoming.png\n"
                               "tap bubble 2\n"
                               "back\n"
                               "host ZazMessageBubbles outgoing.json\n"
                               "wait 1 for 未知类型消息\n"
                               "outline\n"
                               "snapshot shots/bubbles-outgoing.png\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The texts are looked for in both outlines together, so this does not tell in which direction
    // a kind was shown. The waits in the script do that for two of them: the notice about the
    // envelope when received, and the unknown message when sent.
    for (const char* shown : {"今晚一起开黑吗", "https://kestrova.example/match/42", "7\"", "按住查看", "本周上分攻略.pdf", "243KB",
                              "上海市徐汇区漕溪北路88号", "对方已领取了你的红包", "未知类型消息", "Label \"¥6.66\""})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shot : {"bubbles-incoming.png", "bubbles-outgoing.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

// The chat is opened by a notice on top of a history that arrived before. The first three outlines
// follow receiving, sending and paging back; the last three follow one message from its failure
// over the second try to its delivery.
TEST_F(KestrovaTest, AChatOpensOnItsHistoryReceivesSendsAndPagesBack)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // The same id is used for the messages and in both places of the notice. If they differed, the
    // notice would open another chat, and the history would not be in it.
    const std::string peer = "b6d767d2f8ed5d21a44b0e5886680cb9";
    // The history is written as script lines and not as data, so the messages arrive through the
    // same command as single ones. They stand before the notice in the script and have therefore
    // come in when the chat opens.
    std::string history;
    // Each message carries its number, so the first and the last can be told apart later. The text
    // 第1条 is not contained in 第11条 or 第21条, and so a plain search for it is met by the first
    // message alone.
    for (int i = 1; i <= 25; ++i)
        history += "im text " + peer + " 第" + std::to_string(i) + "条\n";
    // The script is joined from the sign-in, the history and the steps in the chat. The line "im
    // ack" delivers a message that was sent and "im fail" refuses it, so both have to come after
    // the return that sends the text.
    const auto run = runScript(
        std::string(kSignInFromTheOrderButton) + history +
        "push opened {\"aps\": {\"alert\": \"小雨:第25条\"}, \"EaseMessage\": {\"avatar\": \"/upload/avatar/xiaoyu.jpg\", "
        "\"name\": \"小雨\", \"token\": \"" + peer + "\"}, \"ConversationChatter\": \"" + peer + "\"}\n"
        "wait 5 for screen: MessageViewController\n"
        "wait 1\n"
        "outline\n"
        "snapshot shots/chat-history.png\n"
        "im text " + peer + " 我上线了\n"
        "tap 输入消息\n"
        "type 好的，八点见\n"
        "return\n"
        "im ack\n"
        "wait 1\n"
        "outline\n"
        "snapshot shots/chat-sent.png\n"
        "tap 第25条\n"
        "pull\n"
        "wait 1\n"
        "outline\n"
        "images\n"
        // A send that fails shows its mark; a tap on the list closes the keyboard, a tap on the
        // mark sends the message again, spinning until the service takes it.
        "tap 输入消息\n"
        "type 晚点到\n"
        "return\n"
        "im fail\n"
        "wait 1\n"
        "tap 晚点到\n"
        "wait 1\n"
        "outline\n"
        "snapshot shots/chat-failed.png\n"
        "tap [messageSendFail]\n"
        "wait 1\n"
        "outline\n"
        "im ack\n"
        "wait 1\n"
        "outline\n"
        "snapshot shots/chat-resent.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The output is cut at the chat's own screen line, so outlines of other screens are left out.
    // A piece runs up to the next such line and can hold further printed lines, such as the list
    // of images.
    const auto outlines = outlinesStartingWith(run.output, "screen: MessageViewController");
    // Six outline commands are given after the chat has opened, and the indexes 0 to 5 are used
    // below. A chat that was left by mistake would give fewer pieces, and the indexes would then
    // lead behind the end.
    ASSERT_EQ(outlines.size(), 6u) << run.output;
    // The first three outlines are joined because their texts are checked together. The failed
    // message must stay out of this part, since it spins while it is sent again, and a search for
    // the spinner in the whole output would find it.
    const std::string sending = outlines[0] + outlines[1] + outlines[2];
    for (const char* shown : {"第25条", "我上线了", "好的，八点见", "送达", "第1条"})
        EXPECT_NE(sending.find(shown), std::string::npos) << shown << "\n" << sending;
    // The message was acknowledged before the second outline was taken, so no spinner may be left
    // in any of the three. It is the counterpart to the check further down, where the spinner has
    // to be there.
    EXPECT_EQ(sending.find("Spinner"), std::string::npos) << "the sent message stops spinning once delivered";
    // The helper returns the one row that holds a text: it finds the text, goes back to the head
    // of its row and on to the head of the next. The text has to stand below a row's head, as
    // messages do; a text that is missing gives an empty string.
    const auto rowOf = [](const std::string& outline, const std::string& text) {
        // The quotation marks around the text ask for a label that is exactly this text. A longer
        // message that contains it would otherwise lead to the wrong row.
        const auto at = outline.find("\"" + text + "\"");
        // rfind looks backwards from the text, so it finds the nearest head before it and thereby
        // the row the text belongs to. The position is of no use when the text is missing, and the
        // return below does not use it then.
        const auto start = outline.rfind("  - row ", at);
        const auto end = outline.find("  - row ", at);
        // The missing text is handled first, before start is used. For the last row there is no
        // following head, and the rest of the outline is returned. An empty result lets the
        // searches for marks fail with the empty row in the message.
        return at == std::string::npos ? std::string() : outline.substr(start, end == std::string::npos ? std::string::npos : end - start);
    };
    // After "im fail" the row of 晚点到 has to show the mark and no note of delivery. Looking at this
    // row alone matters, because earlier messages in the same outline are marked 送达.
    const auto failed = rowOf(outlines[3], "晚点到");
    EXPECT_NE(failed.find("Button [messageSendFail]"), std::string::npos) << failed;
    EXPECT_EQ(failed.find("送达"), std::string::npos) << failed;
    // This outline was taken between the tap on the mark and the acknowledgement. The message is
    // under way again, so the spinner is there and the mark is gone; both together show that the
    // state changed and was not just added to.
    const auto resending = rowOf(outlines[4], "晚点到");
    EXPECT_NE(resending.find("Spinner"), std::string::npos) << resending;
    EXPECT_EQ(resending.find("messageSendFail"), std::string::npos) << resending;
    // After the acknowledgement the same row has to show 送达, without spinner and without mark.
    // Taken together, the three rows show the message going from failed over sending to delivered
    // in its own place.
    const auto resent = rowOf(outlines[5], "晚点到");
    EXPECT_NE(resent.find("Label \"送达\""), std::string::npos) << resent;
    EXPECT_EQ(resent.find("Spinner"), std::string::npos) << resent;
    EXPECT_EQ(resent.find("messageSendFail"), std::string::npos) << resent;
    for (const auto* shot : {"chat-history.png", "chat-sent.png", "chat-failed.png", "chat-resent.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}


// Three chats are opened one after another by notices, with partners who stand in a different
// relation to the user. 小雨 is a god who can be booked, 静静 protects her chat, and 晨晨 follows
// without being followed, so each chat offers something else.
TEST_F(KestrovaTest, ChatsOfferTheOrderItemTheGuideAndFollowingBackAndSendFromTheMorePanel)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // openChatFromNotice builds the lines that open a chat from an id and a name, so the script is
    // joined from literals and these pieces. Each chat is left with back before the next notice
    // comes, and the picture browser is left by a tap at a point, as it has no back item.
    const auto run = runScript(
        std::string(kSignInFromTheOrderButton) + openChatFromNotice("8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f", "小雨") +
        "tap 更多\n"
        "wait 1 for 下单\n"
        "outline\n"
        "snapshot shots/chat-god-more.png\n"
        "tap [yiqiwan]\n"
        "wait 2 for screen: InviteTAViewController\n"
        "outline\n"
        "back\n"
        "wait 1\n"
        "tap 更多\n"
        "wait 1 for 红包\n"
        "tap [dashang]\n"
        "wait 2 for 赏了\n"
        "tap 5元\n"
        "tap 赏了\n"
        "wait 2\n"
        "im ack\n"
        // The panel is still up after the reward (another tap of 更多 would bring the keyboard over it).
        "wait 1 for 相机\n"
        "tap [paizhao]\n"
        "wait 2 for 拍照\n"
        "tap 拍照\n"
        "wait 2\n"
        "im ack\n"
        "wait 1\n"
        "outline\n"
        "snapshot shots/chat-sent-more.png\n"
        "tap 图片\n"
        "wait 2 for screen: PvwPhotoBrowser\n"
        "outline\n"
        "snapshot shots/chat-picture.png\n"
        "wait 1\n"
        "tap 100,150\n"  // once it has opened, a single tap on the page closes the browser, which has no back item
        "wait 1\n"
        "im custom 8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f {\"type\":5,\"data\":{\"share_usertoken\":\"c7e1a3b5d7f9a1c3e5b7d9f1a3c5e7b9\","
        "\"share_nickname\":\"静静\",\"share_gender\":\"0\",\"share_age\":\"22\",\"share_godicons\":\"1\"}}\n"
        "wait 2 for 静静\n"
        "tap 静静\n"
        "wait 3 for screen: UserProfileDetailViewController\n"
        "wait 5 for 先下单再聊天哦\n"
        "tap [user_god_guide]\n"
        "outline\n"
        "back\n"
        "wait 1\n"
        "back\n"
        "wait 1\n" +
        openChatFromNotice("c7e1a3b5d7f9a1c3e5b7d9f1a3c5e7b9", "静静") +
        "wait 1 for 立即认证\n"
        "outline\n"
        "snapshot shots/chat-guide.png\n"
        "back\n"
        "wait 1\n" +
        // 晨晨 follows 小柯, who does not follow her.
        openChatFromNotice("000000000000000000000000f0220001", "晨晨") +
        "wait 1 for 对方已关注你，是否关注对方\n"
        "outline\n"
        "snapshot shots/chat-follow-back.png\n"
        "tap [dongtai_newfriend_guanzhu]\n"
        "wait 2 for 已关注\n"
        "outline\n"
        "images\n");
    // Two acknowledgements are needed on the way, one for the envelope and one for the picture.
    // Without them the messages would stay unsent while the walk goes on to open the picture.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The texts come from all three chats. 已关注 is the state after the tap on the follow button,
    // and the request at the end shows whom it was for.
    for (const char* shown : {"下单", "大神开启了聊天保护设置", "立即认证", "对方已关注你，是否关注对方", "已关注"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // Three screens are entered from inside a chat: the order page from the panel, the browser
    // from a picture and the profile from a shared card. Their screen lines show that the tap led
    // there and not just that the chat went on.
    EXPECT_NE(run.output.find("screen: InviteTAViewController \"约TA\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen: PvwPhotoBrowser"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen: UserProfileDetailViewController"), std::string::npos) << run.output;
    for (const auto* shot : {"chat-god-more.png", "chat-sent-more.png", "chat-picture.png", "chat-guide.png", "chat-follow-back.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    // The envelope sent in a chat goes out with a method of its own and names the partner by id.
    // The id is that of 小雨, in whose chat the panel was used, and the amount is the 5 that was
    // tapped.
    const auto envelope = lastCall("CreateCashGive");
    EXPECT_EQ(envelope["to_user_token"], "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f");
    EXPECT_EQ(envelope["total_money"], "5");
    // The last following has to be for 晨晨, the partner of the third chat. The card of another
    // person was opened before it, so a client that kept the wrong person in mind would show a
    // different id.
    EXPECT_EQ(lastCall("FollowUser")["user_token"], "000000000000000000000000f0220001");
}

// The chat with a god who has a running order shows that order above the messages, and it is
// completed from there. After that a typed but unsent text has to survive leaving the chat, first
// in the list of conversations and then in the field itself.
TEST_F(KestrovaTest, AChatWithTheGodOfAnOrderCompletesItFromThePanelShowsCustomCellsAndKeepsADraft)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // The id is used for the notice, for the messages and for reopening the chat, so all of them
    // concern the same partner. The second chat in this walk is opened with another id and shows
    // the offer to order.
    const std::string god = "3c59dc048e8850243be8079a5c74d079";
    // The text 下次再约 is typed without a return and the chat is left with back. It must then stand
    // in the list behind [草稿], and the wait after reopening checks that it is back in the chat.
    const auto run = runScript(
        std::string(kSignInFromTheOrderButton) + openChatFromNotice(god, "小鹿") +
        "wait 2 for 进行中\n"
        "outline\n"
        "im custom " + god + " {\"type\":\"5\",\"data\":{\"share_usertoken\":\"u7\",\"share_nickname\":\"小白\",\"share_gender\":\"1\","
        "\"share_age\":\"22\",\"share_categoryicons\":[\"http://127.0.0.1:8035/files/upload/cat-12.png\"]}}\n"
        "im custom " + god + " {\"type\":6,\"data\":{\"money\":\"8.88\",\"envelopeId\":\"42\"}}\n"
        "im custom " + god + " {\"type\":1,\"data\":{\"value\":2}}\n"
        "wait 2 for 小白\n"
        "outline\n"
        "snapshot shots/chat-order-panel.png\n"
        "tap 完成\n"
        "wait 2 for 是否完成订单？\n"
        "alert 确定\n"
        "wait 2 for 评价\n"
        "outline\n"
        "snapshot shots/chat-order-completed.png\n"
        "tap 输入消息\n"
        "type 下次再约\n"
        "back\n"
        "wait 1\n"
        "tap 消息\n"
        "wait 2 for [草稿] 下次再约\n"
        "outline\n" +
        openChatFromNotice(god, "小鹿") +
        "wait 2 for 下次再约\n"
        "outline\n"
        "snapshot shots/chat-draft.png\n"
        "back\n"
        "wait 1\n" +
        openChatFromNotice("8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f", "小雨") +
        "wait 2 for 立即下单\n"
        "outline\n"
        "snapshot shots/chat-order-ta.png\n"
        "tap 立即下单\n"
        "wait 2 for screen: InviteTAViewController\n"
        "outline\n"
        "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The first texts belong to the order's panel before and after its completion; 名片 and 小白 come
    // from the shared card. The price is searched by its unit alone, so the amount may change.
    for (const char* shown : {"待服务", "进行中", "星海网咖", "申诉", "名片", "小白", "评价", "[草稿] 下次再约", "星耀", "元/局"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // Completing from the chat uses the same call as completing from the order centre, with the
    // same order 5021. The confirmation 是否完成订单？ has to be answered here as well before the call
    // goes out.
    EXPECT_EQ(lastCall("BuyerConfirmPlayOrder")["play_order_id"], "5021");
    EXPECT_NE(run.output.find("screen: InviteTAViewController \"约TA\""), std::string::npos) << run.output;
    for (const auto* shot : {"chat-order-panel.png", "chat-order-completed.png", "chat-draft.png", "chat-order-ta.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

// Typing a single @ in a group opens the list of members. The chosen member is put into the text,
// and the walk checks the list, the call for the group and the finished text.
TEST_F(KestrovaTest, TypingAnAtSignInAGroupChatPicksAMemberToMention)
{
    signedInByAnEarlierRun(R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小明", "isbind": "1"})");
    // Both walks that load conversations.json in their script call this helper first. It is given
    // the token of the signed-in user, which is the same as in the line above and has to stay so.
    withTheStandInsConversations("9f86d081884c7d659a2feaa0c55ad015");
    std::filesystem::create_directories(dataRoot() / "shots");
    // The group is opened from the list of conversations and not by a notice. The wait for Luna is
    // met when the members have been loaded, so the tap on 阿豪 finds a filled list.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "im conversations conversations.json\n"
                               "tap 消息\n"
                               "wait 2 for 台球夜场\n"
                               "tap 台球夜场\n"
                               "wait 5 for screen: MessageViewController\n"
                               "wait 1\n"
                               "tap 输入消息\n"
                               "type @\n"
                               "wait 5 for Luna\n"
                               "outline\n"
                               "snapshot shots/group-member-picker.png\n"
                               "tap 阿豪\n"
                               "wait 1 for screen: MessageViewController\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/group-chat-mention.png\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The position of the member list divides the output. Names like 小白 can also stand in
    // conversations that were shown before, so the searches below start from here.
    const auto picker = run.output.find("screen: GroupMemberViewController");
    ASSERT_NE(picker, std::string::npos) << run.output;
    // The title, the cancel button and five members have to follow the list's screen line. The
    // search runs to the end of the output and thus also covers the chat to which the walk
    // returns.
    for (const char* shown : {"选择提醒的人", "取消", "小鹿", "阿凯", "小白", "阿豪", "Luna"})
        EXPECT_NE(run.output.find(shown, picker), std::string::npos) << shown << "\n" << run.output;
    // The typed @ is still in the field when the member is chosen, and the mention is put in front
    // of it: "@阿豪", two blanks, then the @ that was typed. The search starts at the list, so it
    // can be met just by the state after the choice.
    EXPECT_NE(run.output.find("@阿豪  @", picker), std::string::npos) << "the mention stands before the typed text\n" << run.output;
    // The members are asked for by the id of the group whose chat is open. The script knows the
    // group by its name 台球夜场 alone, so the id shows that the right conversation was opened.
    EXPECT_EQ(lastCall("GetGroupDetail")["group_id"], "g-8801");
    for (const auto* shot : {"group-member-picker.png", "group-chat-mention.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

// Two clients take part, one after the other, and the server's world links them. The first
// publishes a request and ends; the second signs in as a god, finds the notice about it and grabs
// it, then grabs a second request from its detail page.
TEST_F(KestrovaTest, AGodGrabsPublishedOrdersFromTheLiveListAndTheDetail)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // 阿试 publishes a 王者荣耀 request and leaves: the world tells its gods (小柯 among them) over IM.
    const std::string publisher = "6563b8d8b560b8698303a8dedc7295f6"; // 阿试
    // The first client signs in with another number, so the request belongs to a different user
    // than the god who grabs it. The last wait makes sure that the request has been accepted
    // before the client ends.
    const auto published = runScriptWithTheImService(signInFromTheOrderButtonAs("13900008000") + kPublishARequest +
                                                     "wait 5 for screen: SelectGodViewController\n");
    // The whole second part depends on a published request, so a failure here ends the test. The
    // output of the first client has a name of its own and is printed, as that of the second would
    // say nothing about it.
    ASSERT_EQ(published.status, 0) << published.output << published.errors;
    // The id and the starting time arise while the first client runs, so they cannot be written
    // into the test. They are taken from the server's world and used below to recognise the
    // request in the list and in the calls.
    std::string requestId;
    std::string beginTime;
    // The lambda captures by reference because it has to fill the two strings outside. It just
    // reads the world, and like the other readers here it returns false.
    server->act([&](devserver::WorldState& world, std::time_t) {
        // The requests are gone through with their ids as keys. Should the publisher have several,
        // the last one would be kept; in this walk he publishes one.
        for (const auto& [id, request] : world.rows("requests").items())
            if (devserver::textOf(request, "buyer") == publisher) {
                // The id is the key of the row and not a field read from it, so it is copied here
                // while the row is at hand. The references into the world are used just inside
                // this call.
                requestId = id;
                beginTime = devserver::textOf(request, "begin_time");
            }
        return false;
    });
    // An empty id means that no request of this buyer was found. The check has to end the test,
    // because the id is searched and compared later and an empty one would lead to misleading
    // results.
    ASSERT_FALSE(requestId.empty());
    // The expected row is cut out of this text: two characters at 5 for the month, two at 8 for
    // the day, five at 11 for the time, which needs 16 characters. A time that goes on after the
    // year with -03-09 20:15 gives "03月09日 20:15 1局".
    ASSERT_GE(beginTime.size(), 16U) << beginTime;

    // 小柯 signs in on another phone, finds the world's grab notice and grabs that request from the
    // list, then the seed's 7301 from its detail.
    std::filesystem::remove_all(home());
    // The home folder has just been removed, so this client starts without the publisher's session
    // and can sign in as someone else. The request is not touched by that, because it lives in the
    // world of the server, which runs on between the two clients.
    const auto run = runScriptWithTheImService(
        std::string(kSignInFromTheOrderButton) +
        "tap 消息\n"
        "wait 3 for screen: MessageListViewController\n"
        "wait 5 for 有新的王者荣耀订单等你来抢\n"
        "outline\n"
        "tap 有新的王者荣耀订单等你来抢\n"
        "wait 5 for 我要抢单\n"
        "wait 1\n"
        "snapshot shots/grab-guide.png\n"
        "tap [msg_guide_shield]\n"  // the guide over the list goes
        "wait 3 for 25元\n"
        "outline\n"
        "snapshot shots/grab-list.png\n"
        "tap 抢\n"
        "wait 3\n"
        "outline\n"
        "select 1\n"
        "wait 3 for 抢单详情\n"
        "wait 1\n"
        "outline\n"
        "snapshot shots/grab-detail.png\n"
        "tap 评论\n"
        "wait 3 for 满意\n"
        "wait 1\n"
        "outline\n"
        "snapshot shots/grab-ratings.png\n"
        "back\n"
        "wait 2\n"
        "tap 抢TA\n"
        "wait 3 for 已抢单\n"
        "outline\n"
        "back\n"
        "wait 2\n"
        "outline\n"
        "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The notice is compared with its title and text in one block, as the row of the message list
    // shows them. It is the link between the two clients, since nothing in the second script
    // mentions the request itself.
    EXPECT_TRUE(outlineShows(run.output, "- Label \"抢单通知\"\n    - Label \"有新的王者荣耀订单等你来抢\"")) << run.output;
    // 阿试's request heads the list as its row has it: its start and count at 小柯's own price, then
    // grabbed by him.
    const auto shownRequest = "- Label \"王者荣耀\"\n    - Label \"" + beginTime.substr(5, 2) + "月" + beginTime.substr(8, 2) + "日 " +
                         beginTime.substr(11, 5) + " 1局\"\n    - Label \"";
    // The inner search finds the list's screen, the outer one the first row after it. Searching
    // for the row's head alone would stop at the first table of any screen, for example the
    // message list.
    const auto list = run.output.find("  - row 0.0\n", run.output.find("screen: CompeteOrderViewController"));
    ASSERT_NE(list, std::string::npos) << run.output;
    // The row shows the god's own price of 25元 and the button 抢. The text is searched from the
    // head of the first row on, and its position is compared with the next row below.
    const auto listed = run.output.find(shownRequest + "25元\"\n    - Label \"抢\"\n", list);
    // The request has to stand in the first row, so its position must lie before the head of the
    // second. If it was not found at all, listed is npos, which is not less than any position, and
    // the check fails too.
    EXPECT_LT(listed, run.output.find("  - row 0.1\n", list)) << shownRequest << "\n" << run.output;
    // The same row is searched again behind the first hit, now with 已抢单 in place of the price and
    // the button. This is its state after the tap on 抢, and it shows that the row was changed and
    // not removed.
    EXPECT_NE(run.output.find(shownRequest + "已抢单\"\n", listed), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen: CompeteOrderViewController \"我要抢单\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen: CompeteOrderDetailViewController \"抢单详情\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen: RateDetailViewController \"评价\""), std::string::npos) << run.output;
    // The doubled backslash stands for a backslash and an n in the output: the outline writes a
    // line break inside a label in this form, so that a label stays on one line. The last text
    // shows the button on the detail page after the grab, disabled.
    for (const char* shown : {"静安网咖", " | 1.9km", "80元", "已被抢", "抢单\\n成功", "双鱼座", "合计: 80元", "满意",
                              "准时上线，沟通顺畅，很愉快的一局", "Button \"已抢单\" disabled"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    for (const auto* shot : {"grab-guide.png", "grab-list.png", "grab-detail.png", "grab-ratings.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    // The list is asked for with the god's own id. The same id has to turn up among the answers of
    // both requests at the end, which ties the calls to the stored result.
    EXPECT_EQ(lastCall("GodGetRequestList")["god_id"], "2001");
    // Two requests were grabbed, and the last call has to be for 7301, the one grabbed from its
    // detail page. The complete order of the two is compared further down.
    EXPECT_EQ(lastCall("GodConfrirmRequst")["play_order_id"], "7301");
    EXPECT_EQ(lastCall("GetBuyerRateList")["order_user_id"], "5301");
    // The ring grabbed 阿试's request first, the detail the second row; both stand as his responses.
    const auto& received = server->received();
    // The ids are collected in the order in which the calls came in. That order is part of the
    // test, since the first grab is made in the list and the second on the detail page.
    std::vector<std::string> grabbed;
    for (const auto& call : received)
        if (call.method == "GodConfrirmRequst")
            grabbed.push_back(devserver::textOf(call.body, "play_order_id"));
    // Two entries are expected: the id read from the world and 7301. A grab that was sent twice,
    // or the first one sent with the id of the second row, would show as a different list.
    EXPECT_EQ(grabbed, (std::vector<std::string>{requestId, "7301"}));
    server->act([&requestId](devserver::WorldState& world, std::time_t) {
        // Both elements have to be of type std::string for the list to have one type, so the
        // literal is converted. requestId is captured by reference from the test.
        for (const auto& id : {requestId, std::string("7301")}) {
            // The row is looked up by its id and can be missing, so a pointer is returned and
            // tested on the next line before it is used.
            const auto* request = world.row("requests", id);
            // A missing request and a request without answers both give an empty array. The check
            // below then fails with the id in its message, and nothing is read through a null
            // pointer.
            const auto responses = request ? request->value("responses", nlohmann::json::array()) : nlohmann::json::array();
            // It is enough that one of the answers comes from this god, since others may have
            // answered the same request. This shows that the grab was stored and not merely shown
            // on the screen.
            EXPECT_TRUE(std::any_of(responses.begin(), responses.end(),
                                    [](const nlohmann::json& response) { return devserver::textOf(response, "god_id") == "2001"; }))
                << id;
        }
        return false;
    });
}

// The list of conversations mixes notices, groups and single chats. The walk looks at it from the
// top and after scrolling, opens both notice channels with their pages, and checks that the list
// is sorted again after a notice has been read.
TEST_F(KestrovaTest, TheMessageTabListsConversationsAndOpensTheNoticeChannels)
{
    signedInByAnEarlierRun(R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小明", "isbind": "1"})");
    // The second argument gives a conversation by its id together with a draft for it. The list
    // has to show this text behind [草稿], although nothing is typed in the walk.
    withTheStandInsConversations("9f86d081884c7d659a2feaa0c55ad015", {{"5303", "下次带上小白一起"}});
    std::filesystem::create_directories(dataRoot() / "shots");
    // The row chosen by select 0 changes its meaning in the course of the walk. The first time it
    // is the official channel; that one is then read and moves to its place by time, so the second
    // time the other channel is on top. The next select 0 is given inside that channel.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "im conversations conversations.json\n"
                               "tap 消息\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/message-list.png\n"
                               "scroll down\n"
                               "wait 1\n"
                               "outline\n"
                               "scroll up\n"
                               "wait 1\n"
                               "select 0\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/official.png\n"
                               "tap 立即查看\n"
                               "wait 5 for 五一电竞狂欢节\n"
                               "outline\n"
                               "snapshot shots/official-page.png\n"
                               "back\n"
                               "wait 1\n"
                               "back\n"
                               "wait 1\n"
                               "outline\n"
                               "select 0\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/yiyuan.png\n"
                               "select 0\n"
                               "wait 5 for 每晚20点开抢\n"
                               "outline\n"
                               "snapshot shots/yiyuan-page.png\n"
                               "back\n"
                               "wait 1\n"
                               "back\n"
                               "wait 1\n"
                               "outline\n"
                               "select 3\n"
                               "wait 2\n"
                               "outline\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The titles show that both channels and both web pages were reached, and that the last select
    // opened a chat. The other texts are the rows of the list, among them a group message with its
    // sender's name in front.
    for (const char* shown : {"screen: MessageListViewController", "五一电竞狂欢节开启", "1元约王者荣耀大神，限量100单", "官方客服",
                              "小白 : 今晚八点老地方开黑", "夜猫子车队", "[草稿] 下次带上小白一起", "在吗？今晚一起上分", "Luna",
                              "Label \"阿泽\"", "[红包]",
                              "screen: MessageOfficialNotifyViewController \"官方公告\"", "立即查看",
                              "screen: MessageOfficialWebViewController \"电竞狂欢节\"",
                              "screen: OneYuanCompeteOrderViewController \"一元抢单\"",
                              "screen: MessageOneYuanWebViewController \"一元抢大神\"", "screen: MessageViewController"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // Unread notices stand first, in the order of their conversations; a read one takes its place by time.
    EXPECT_LT(run.output.find("五一电竞狂欢节开启"), run.output.find("1元约王者荣耀大神，限量100单")) << run.output;
    // The first occurrences are compared, which come from the outline taken before any notice was
    // read. The loop above has already shown that these texts are there; this matters, because a
    // missing second text would be npos and would pass the comparison.
    EXPECT_LT(run.output.find("1元约王者荣耀大神，限量100单"), run.output.find("今晚八点老地方开黑")) << run.output;
    for (const auto* shot : {"message-list.png", "official.png", "official-page.png", "yiyuan.png", "yiyuan-page.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

// A god handles orders in two places: in the channel with the status messages and in his own list.
// The walk takes one order in the channel, then tries to confirm one from the list whose time is
// over, and finally looks at a finished one.
TEST_F(KestrovaTest, TheGodTakesOrdersFromTheListAndFromTheOrderStatusChannel)
{
    signedInByAnEarlierRun(R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小鹿", "isbind": "1"})");
    std::filesystem::create_directories(dataRoot() / "shots");
    // The notice opens the channel through the id in ConversationChatter, and its EaseMessage part
    // carries no fields. The channel is therefore recognised by its id alone and not by a name or
    // a picture as in the chats.
    const auto run = runScript(
        "wait 20 for tab bar:\n"
        "push opened {\"aps\": {\"alert\": \"订单状态有变化\"}, \"EaseMessage\": {}, \"ConversationChatter\": "
        "\"a3f2199876ce539a9906fd546f1242e3\"}\n"
        "wait 5 for 平台将于今晚零点维护一小时\n"
        "outline\n"
        "snapshot shots/order-status.png\n"
        "tap 接单按钮\n"
        "wait 2\n"
        "outline\n"
        "snapshot shots/order-status-taken.png\n"
        "select 4\n"
        "wait 3\n"
        "outline\n"
        "back\n"
        "wait 1\n"
        "back\n"
        "wait 1\n"
        "open GodOrderListViewController\n"
        "wait 5 for 待确认\n"
        "outline\n"
        "snapshot shots/god-orders.png\n"
        // 小鱼's order still waits on the list, but its play began yesterday: confirming it finds it expired.
        "select 1.0\n"
        "wait 5 for 品类\n"
        "outline\n"
        "snapshot shots/god-order-detail.png\n"
        "tap 确认\n"
        "alert 确定\n"
        "wait 3 for 订单已过期\n"
        "outline\n"
        "back\n"
        "wait 1\n"
        "select 5.0\n"
        "wait 3\n"
        "outline\n"
        "snapshot shots/god-play-details.png\n"
        "back\n"
        "wait 1\n"
        "images\n");
    // The walk expects a refusal on its way: confirming 小鱼's order has to bring 订单已过期. That is a
    // normal answer for the client and does not make the script fail, so the status is still 0.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The names beginning with kvrMessage are pictures in the channel that show the state of an
    // order. One message has no content and is shown with a replacement text, 有一条订单消息（内容缺失）, so a
    // broken message does not stop the list.
    for (const char* shown : {"screen: GodOrderListViewController \"接单记录\"", "拒绝订单", "确定订单", "54.00元",
                              "screen: UnfinishedGodOrderDetailViewController \"接单详情\"", "阿俊", "6条评价", "拒绝", "确认",
                              "screen: GodPlayDetailsViewController", "平台交易费：", "收入详情", "守时，沟通愉快",
                              "screen: MessageOrderStatusViewController \"订单状态\"", "平台将于今晚零点维护一小时",
                              "有一条订单消息（内容缺失）", "60.00元", "kvrMessageJie", "kvrMessageDaifuwu", "kvrMessageTimeout", "Kiki",
                              "订单已过期"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // Two of the five pictures show the channel before and after the order was taken. The other
    // three belong to the god's list, the page of a waiting order and the page of a finished one.
    for (const auto* shot : {"god-orders.png", "god-order-detail.png", "god-play-details.png", "order-status.png", "order-status-taken.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

} // namespace
} // namespace kvr::test
