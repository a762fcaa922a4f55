// Working as a god against the stand-in service: the hub from the Me tab, the own aptitudes and the
// modify screen of one in review, the category preferences and their save, and the income; and,
// for a user who is not a god, the agreement and the list of aptitudes to apply for.
#include "KestrovaWalk.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kvr::test {
namespace {

/// 小鹿, a god signed in by an earlier run.
constexpr char kGodUser[] = R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小鹿", "is_god": "1", "is_auth": "1",
                                "god_model": {"god_id": "2001", "total_income": "1260.00", "finished_income": "860.00"}})";

TEST_F(KestrovaTest, AGodOpensTheHubItsAptitudesPreferencesAndIncome)
{
    // The script has no sign-in step and begins by waiting for the tab bar, so the saved user has
    // to be in place before the run. The walk relies on its is_god of "1" to find 我是大神 on the Me
    // tab; the user with "0" in the last test finds 申请大神 there.
    signedInByAnEarlierRun(kGodUser);
    // The snapshots are written under shots/, so the folder is made before the run.
    // create_directory makes one level and needs dataRoot() to exist already.
    std::filesystem::create_directory(dataRoot() / "shots");
    // The guide lies over the hub when it opens and has to be tapped away before 大神资质 can be
    // tapped. The two back steps unwind the modify screen to the list and the list to the hub, and
    // the wait after each names the screen expected, so that 偏好设置 is tapped on the hub. The income
    // screen is opened by its class name and not through the hub.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "wait 3\n"
                               "tap 我的\n"
                               "wait 5 for 我是大神\n"
                               "tap 我是大神\n"
                               "wait 5 for 大神资质\n"
                               "snapshot shots/hub-guide.png\n"
                               "tap message settings guide\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/hub.png\n"
                               "tap 大神资质\n"
                               "wait 5 for 修改审核中\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/own-aptitudes.png\n"
                               "tap 王者荣耀\n"
                               "wait 5 for 王者荣耀资质\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/modify.png\n"
                               "back\n"
                               "wait 3 for screen: MyselfAptitudeListViewController\n"
                               "wait 2\n"
                               "back\n"
                               "wait 3 for screen: IAmGodViewController\n"
                               "tap 偏好设置\n"
                               "wait 5 for 接单品类\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/preferences.png\n"
                               "tap 25元\n"
                               "wait 2 for 50元\n"
                               "alert 50元\n"
                               "wait 2\n"
                               "tap 保存\n"
                               "wait 5 for 保存成功\n"
                               "wait 5 for screen: IAmGodViewController\n"
                               "open IncomeOfGodViewController\n"
                               "wait 5 for 交易明细\n"
                               "wait 3\n"
                               "outline\n"
                               "snapshot shots/income.png\n");
    // A walk that stopped halfway would make the checks below fail one after another for the same
    // cause, so the test ends here and prints what the run said.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The text is looked for in the whole output, so a hit shows that it was printed at some point
    // of the walk, not when. The three amounts differ from the 1260.00 and 860.00 in kGodUser, so
    // they were not copied from the saved user; 1410.00 and 600.00 add up to 2010.00.
    for (const auto* shown : {"screen: IAmGodViewController \"我是大神\"", "screen: MyselfAptitudeListViewController \"我的资质\"",
                              "screen: ModifyMyselfAptitudeViewController \"王者荣耀资质\"", "修改审核中，无法多次提交，仅显示审核通过内容",
                              "screen: MyselfGodCategoryPreferencesViewController \"偏好设置\"", "抢单品类", "王者荣耀",
                              "screen: IncomeOfGodViewController \"大神收入\"", "1410.00", "2010.00", "600.00", "玩家120", "王者荣耀 1局"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shot : {"hub-guide.png", "hub.png", "own-aptitudes.png", "modify.png", "preferences.png", "income.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;

    // The save carries the whole list and not just the changed category: the price picked in the
    // walk, 50元 in place of 25元, arrives as the "50" of category 101, and category 204 goes along
    // with its "40".
    const auto saved = lastCall("SetGodPlayCatStatusV305");
    EXPECT_EQ(saved["city_name"], "上海");
    EXPECT_EQ(saved["is_working"], "1");
    // The two lines below index the list, and indexing a const JSON array past its end is
    // undefined behaviour rather than a failed check, so a wrong size has to end the test here.
    ASSERT_EQ(saved["list"].size(), 2u);
    // Whole objects are compared, so an added or dropped key fails as well as a wrong value. The
    // values are strings, and a number 50 would not match. The parentheses around the JSON keep
    // the macro from splitting it at its commas, which braces alone don't prevent.
    EXPECT_EQ(saved["list"][0], (nlohmann::json{{"cat_id", "101"}, {"is_jiedan", "1"}, {"is_qiangdan", "1"}, {"price", "50"}}));
    EXPECT_EQ(saved["list"][1], (nlohmann::json{{"cat_id", "204"}, {"is_jiedan", "1"}, {"is_qiangdan", "1"}, {"price", "40"}}));
    EXPECT_EQ(lastCall("GetGodJournalList")["pageno"], "0");
}

// Six back steps are made and five are refused: on the home, 发现 and 消息 tabs, on the hub while its
// guide is up, and on the Me tab at the end. The fifth step, made once the guide is tapped away,
// succeeds and leads from the hub to the Me tab.
TEST_F(KestrovaTest, BackLeavesNoTabsFirstScreenAndNoScreenUnderTheHubsGuide)
{
    // At the terminal, where a refused command says why and the session goes on.
    signedInByAnEarlierRun(kGodUser);
    // The commands are fed to the program as its input, and the closing quit ends the session. The
    // outlines taken after refused steps record that the screen and the chosen tab did not change.
    const auto input = writeFile("session.txt", allowingForLoad("wait 20 for tab bar:\n"
                                                                "wait 3\n"
                                                                "back\n"
                                                                "tap 发现\n"
                                                                "wait 3\n"
                                                                "back\n"
                                                                "outline\n"
                                                                "tap 消息\n"
                                                                "wait 3\n"
                                                                "back\n"
                                                                "outline\n"
                                                                "tap 我的\n"
                                                                "wait 5 for 我是大神\n"
                                                                "tap 我是大神\n"
                                                                "wait 5 for 大神资质\n"
                                                                "back\n"
                                                                "outline\n"
                                                                "tap message settings guide\n"
                                                                "back\n"
                                                                "wait 3 for screen: AboutMeViewController\n"
                                                                "back\n"
                                                                "outline\n"
                                                                "quit\n"));
    // The status is 0 in spite of the refusals, so they have to be checked through the error text.
    const auto session = run({}, input);
    EXPECT_EQ(session.status, 0) << session.output << session.errors;
    // Each tab's first screen refuses, the Me tab's after the hub too; the guide over the hub
    // takes the finger off its back button until it is tapped away.
    std::string refusals;
    std::istringstream lines(session.errors);
    for (std::string line; std::getline(lines, line);) {
        // Lines without the prefix are passed over, and the rest keep their order. getline drops
        // the end of the line, so it is put back to make the joined text comparable with the
        // literal below.
        if (line.starts_with("error: "))
            refusals += line + "\n";
    }
    // One comparison covers the number, the order and the wording of the refusals: an extra one, a
    // missing one or two swapped ones would all fail it.
    EXPECT_EQ(refusals, "error: back: nothing to go back from on the HomePageViewController\n"
                              "error: back: nothing to go back from on the ExplorationViewController\n"
                              "error: back: nothing to go back from on the MessageListViewController\n"
                              "error: back: the ImageView {message settings guide} covers the Button \"我的\"\n"
                              "error: back: nothing to go back from on the AboutMeViewController\n");
    // The tab bar stays the one launched, on the tab chosen (a new one would show the home tab),
    // and the hub stays under its guide until the guide goes.
    for (const auto* shown : {"screen: ExplorationViewController \"发现\"\n", "tab bar: 首页 | *发现* | 约TA | 消息 | 我的\n",
                              "tab bar: 首页 | 发现 | 约TA | *消息* | 我的\n", "screen: IAmGodViewController \"我是大神\"\n",
                              "ImageView {message settings guide}", "screen: AboutMeViewController \"我的\"\n",
                              "tab bar: 首页 | 发现 | 约TA | 消息 | *我的*"})
        EXPECT_TRUE(outlineShows(session.output, shown)) << shown << "\n" << session.output;
}

// The agreement comes first, 同意 leads on to the list, and 台球 opens the application screen for that
// aptitude. The walk ends there and submits nothing.
TEST_F(KestrovaTest, AUserWhoIsNotAGodReadsTheAgreementAndSeesTheAptitudesToApplyFor)
{
    signedInByAnEarlierRun(R"({"token": "3b5d7f9a1c2e4b6d8f0a2c4e6b8d0f13", "nickname": "阿澄", "is_god": "0", "is_auth": "1"})");
    std::filesystem::create_directory(dataRoot() / "shots");
    const auto run = runScript("wait 20 for tab bar:\n"
                               "wait 3\n"
                               "tap 我的\n"
                               "wait 5 for 申请大神\n"
                               "tap 申请大神\n"
                               "wait 5 for 大神服务协议\n"
                               "outline\n"
                               "snapshot shots/agreement.png\n"
                               "tap 同意\n"
                               "wait 5 for 线下娱乐\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/apply-list.png\n"
                               "tap 台球\n"
                               "wait 5 for 台球资质\n"
                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The two spaces before 手游 are part of the text looked for, so the word with less in front of
    // it doesn't count.
    for (const auto* shown : {"screen: ApplyGodViewController \"申请成为大神\"", "screen: ApplyAptitudeListViewController \"申请资质\"",
                              "  手游", "screen: ApplyAptitudeViewController \"台球资质\""})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shot : {"agreement.png", "apply-list.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test
