// The walks of the Exploration tab: its rows, the official activities, the games page, the nearby
// filters, and the god filter of the map flow with its list.
#include "KestrovaWalk.h"

#include <algorithm>
#include <string>

namespace kvr::test {
namespace {

// The walk takes four rows of the tab in turn and goes back to ExplorationViewController before
// each next one, so dropping a back step leaves the following tap on the wrong screen.
TEST_F(KestrovaTest, TheExplorationTabLeadsToTheActivitiesTheGamesPageAndTheNearbyFilters)
{
    // The script's snapshots go under shots/, so the folder is made before the run. One that
    // already exists is no error.
    std::filesystem::create_directory(dataRoot() / "shots");
    // The adjacent literals join into one script with a command per line, so a literal without its
    // closing \n would run two commands together. The filter button is found by its picture:
    // [explor_noshaixuan] before a choice, [explor_shaixuan] once one is confirmed, which is how
    // the walk knows that the users' filter took hold.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "tap 发现\n"
                               "wait 5 for screen: ExplorationViewController\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/exploration.png\n"
                               "tap 官方活动\n"
                               "wait 5 for screen: BannerListViewController\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/banners.png\n"
                               "select 0.2\n"  // a banner that is no web page opens nothing
                               "wait 1\n"
                               "select 0.0\n"
                               "wait 5 for 暑期电竞狂欢节\n"
                               "outline\n"
                               "back\n"
                               "wait 2 for screen: BannerListViewController\n"
                               "back\n"
                               "wait 2 for screen: ExplorationViewController\n"
                               "tap 游戏\n"
                               "wait 5 for 今日剩余次数\n"
                               "outline\n"
                               "snapshot shots/games.png\n"
                               "back\n"
                               "wait 2 for screen: ExplorationViewController\n"
                               "tap 附近的人\n"
                               "wait 5 for screen: NearUsersViewController\n"
                               "tap [explor_noshaixuan]\n"
                               "wait 3 for screen: FilterViewController\n"
                               "outline\n"
                               "snapshot shots/users-filter.png\n"
                               "tap 女\n"
                               "tap 15分钟\n"
                               "tap 确认筛选\n"
                               "wait 3 for [explor_shaixuan]\n"
                               "back\n"
                               "wait 2 for screen: ExplorationViewController\n"
                               "tap 附近的群组\n"
                               "wait 5 for screen: NearGroupsViewController\n"
                               "tap [explor_noshaixuan]\n"
                               "wait 3 for screen: FilterViewController\n"
                               "outline\n"
                               "snapshot shots/groups-filter.png\n"
                               "tap 台球\n"
                               "tap 确认筛选\n"
                               "wait 5 for 人民广场(4)\n"
                               "outline\n"
                               "snapshot shots/groups-filtered.png\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The line breaks and indents inside these texts are part of the match: the label must come
    // directly under row 2.0, and 全部 must end its line as selected.
    for (const auto* line : {"  - row 2.0\n    - Label \"官方活动\"\n",
                             "screen: CommonWebViewController \"新人首单立减\"", "screen: GamesViewController \"游戏\"",
                             "- Label \"活动由Kestrova提供，与设备生产商Apple lnc.公司无关\"", "    - Button \"全部\" selected\n"})
        EXPECT_TRUE(outlineShows(run.output, line)) << line << "\n" << run.output;
    EXPECT_EQ(run.output.find("X-Session-Token"), std::string::npos) << "the header is nowhere in the outline";
    // This call is looked up by its path, where the other lookups in these walks use a method
    // name.
    const auto games = lastCall("/game/laba");
    EXPECT_EQ(games["session_header"], true);
    EXPECT_EQ(games["query"], 0) << "no token in the address";
    // The groups of the chosen tag alone, nearest first: the four at 人民广场 lead.
    const auto filtered = run.output.substr(run.output.rfind("screen: NearGroupsViewController"));
    // The search starts at the last mention of the groups screen, which belongs to the outline
    // taken after 台球 was confirmed, so groups listed before the filter do not count.
    for (const auto* shown : {"Label \"人民广场(4)\"", "Label \"周末台球\"", "Label \"夜猫子车队\""})
        EXPECT_NE(filtered.find(shown), std::string::npos) << shown << "\n" << filtered;
    EXPECT_EQ(filtered.find("王者五排"), std::string::npos) << "a group of another tag\n" << filtered;
    // The tag travels as its shown name in an array, and the comparison is exact: a second tag
    // would fail it.
    EXPECT_EQ(lastCall("GetNearGroupList")["tags"], nlohmann::json::array({"台球"}));
    EXPECT_EQ(lastCall("GetNearUsers")["gender"], "0");
    // The choice of 15分钟 is sent in seconds, as text: 15 * 60 = 900.
    EXPECT_EQ(lastCall("GetNearUsers")["sectimes"], "900");
    for (const auto* shot : {"exploration.png", "banners.png", "games.png", "users-filter.png", "groups-filter.png", "groups-filtered.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

// Two separate runs search for gods, first by choices and then by nickname. The checks of the
// first run's SearchGods call must stay ahead of the second run, after which lastCall gives the
// newer search.
TEST_F(KestrovaTest, TheGodFilterFindsGodsByChoiceOrByNickname)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    const auto chosen = runScript("wait 20 for tab bar:\n"
                                  "wait 2\n"
                                  "open SearchGodViewController\n"
                                  "wait 3 for screen: SearchGodViewController\n"
                                  "outline\n"
                                  "snapshot shots/god-filter.png\n"
                                  "tap 男\n"
                                  "tap 英雄联盟\n"
                                  "tap 1天\n"
                                  "tap 确认筛选\n"
                                  "wait 5 for 北辰\n"
                                  "outline\n"
                                  "snapshot shots/god-list.png\n");
    EXPECT_EQ(chosen.status, 0) << chosen.output << chosen.errors;
    // The line break right after the name matches the button only while it is not selected, so
    // this is the outline taken before the taps.
    EXPECT_TRUE(outlineShows(chosen.output, "    - Button \"英雄联盟\"\n")) << chosen.output;
    // If the list screen never showed, find gives npos, which substr would answer with an
    // exception. Clamped to the output's size it yields an empty list instead, and the checks
    // below fail with the output printed.
    const auto list = chosen.output.substr(std::min(chosen.output.find("screen: SearchedGodListViewController \"大神\""), chosen.output.size()));
    EXPECT_NE(list.find("  - row 0.0\n"), std::string::npos) << "the gods found" << chosen.output;
    // Only the men who serve 英雄联盟 and were online within the day: 北辰 (who hides when) and 小北.
    for (const char* god : {"北辰", "小北"})
        EXPECT_NE(list.find(std::string("    - Label \"") + god + "\"\n"), std::string::npos) << god << "\n" << list;
    // These absences would also hold for an empty list, so they mean something only together with
    // the row and the two names found above.
    for (const char* other : {"阿狸", "糖糖", "小满", "七七", "阿泽"})
        EXPECT_EQ(list.find(std::string("    - Label \"") + other + "\"\n"), std::string::npos) << other << "\n" << list;
    const auto filtered = lastCall("SearchGods");
    EXPECT_EQ(filtered["gender"], "1");
    // The game is sent as an id, unlike the groups' tag, which is sent by name.
    EXPECT_EQ(filtered["cat_id"], "102");
    // 1天 is sent in minutes, 24 * 60 = 1440, while the nearby users' filter counts in seconds.
    EXPECT_EQ(filtered["max_minutes"], "1440");
    EXPECT_EQ(filtered["keyword"], "");
    for (const auto* shot : {"god-filter.png", "god-list.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;

    // The second run starts again from the tab bar and makes no choice. The return key sends the
    // nickname, without 确认筛选.
    const auto named = runScript("wait 20 for tab bar:\n"
                                 "wait 2\n"
                                 "open SearchGodViewController\n"
                                 "wait 3 for screen: SearchGodViewController\n"
                                 "tap 搜索大神昵称\n"
                                 "type 阿狸\n"
                                 "return\n"
                                 "wait 5 for screen: SearchedGodListViewController\n"
                                 "wait 3 for 阿狸\n"
                                 "wait 5 for pictures\n"
                                 "outline\n"
                                 "select 0.0\n"
                                 "wait 5 for screen: UserProfileDetailViewController\n"
                                 "wait 5 for 阿狸\n"
                                 "outline\n");
    EXPECT_EQ(named.status, 0) << named.output << named.errors;
    EXPECT_TRUE(outlineShows(named.output, "screen: SearchedGodListViewController \"大神\"\n")) << named.output;
    // The device stands by 人民广场: the row tells how far the god is.
    EXPECT_TRUE(outlineShows(named.output, "km|3分钟前\"\n    - Label \"阿狸\"\n")) << named.output;
    // The text stops at the label's opening quote, so any label may follow, but the row must lead
    // with its picture.
    EXPECT_TRUE(outlineShows(named.output, "  - row 0.0\n    - ImageView [image]\n    - Label \"")) << named.output;
    EXPECT_TRUE(outlineShows(named.output, "screen: UserProfileDetailViewController")) << named.output;
    // Gender and game are empty here, so the choices of the first run did not carry over into this
    // search.
    const auto search = lastCall("SearchGods");
    EXPECT_EQ(search["keyword"], "阿狸");
    EXPECT_EQ(search["gender"], "");
    EXPECT_EQ(search["cat_id"], "");
    EXPECT_EQ(search["pageno"], "0");
}

// The same screen is outlined twice, before and after a visit to the banner list, and the two are
// compared. The pushed message comes after the sign-in and before the tab is opened, so the first
// outline can already carry its mark.
TEST_F(KestrovaTest, TheTimeLineAndActivityMarksFollowTheNoticeCounters)
{
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "push message {\"extras\": {\"type\": \"created_offical_activity\"}}\n"
                               "tap 发现\n"
                               "wait 5 for screen: ExplorationViewController\n"
                               "wait 5 for \"2\"\n"
                               "outline\n"
                               "tap 官方活动\n"
                               "wait 5 for screen: BannerListViewController\n"
                               "wait 2\n"
                               "back\n"
                               "wait 2 for screen: ExplorationViewController\n"
                               "outline\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    const auto before = run.output.find("screen: ExplorationViewController");
    const auto after = run.output.rfind("screen: ExplorationViewController");
    // Equal positions mean that the screen was printed once or, with both at npos, not at all.
    // Stopping here keeps the cuts below from working on a missing second outline.
    ASSERT_NE(before, after) << run.output;
    // The first part runs up to the last mention of the screen and the second from there to the
    // end, so a mark left in the first outline cannot be taken for one in the second.
    const auto first = run.output.substr(before, after - before);
    const auto second = run.output.substr(after);
    EXPECT_NE(first.find("  - row 0.0\n    - Label \"动态\"\n"), std::string::npos) << first;
    EXPECT_NE(first.find("    - Label \"2\"\n"), std::string::npos) << "the reply count" << first;
    EXPECT_NE(first.find("    - ImageView [redPoint]\n"), std::string::npos) << "the new activity" << first;
    EXPECT_EQ(second.find("    - ImageView [redPoint]\n"), std::string::npos) << "seen in the banner list" << second;
    // The service must also have been asked for the banners, so the mark did not go without the
    // list being fetched.
    EXPECT_FALSE(lastCall("GetRollBanners").is_null());
}

} // namespace
} // namespace kvr::test
