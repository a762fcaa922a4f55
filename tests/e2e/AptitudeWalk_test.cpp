// The components no screen of the client opens, reached through the shell: the category editor
// (a sub-category flown in, one dragged into order, the list saved), a god's aptitude pages from a
// paid to a free category and on to the direct order, the three-god row and the property tag.
#include "KestrovaWalk.h"

#include <string>

namespace kvr::test {
namespace {

// One token serves for the profile and for all the gods of the row; these tests tell gods apart by
// nickname.
constexpr char kAptitudeWalkGod[] = "b4d6f8a0c2e4b6d8f0a2c4e6b8d0f2a4";
constexpr char kAptitudeWalkFiles[] = "http://127.0.0.1:8035/files/upload/";

std::string aptitudeWalkFile(const std::string& name) { return std::string(kAptitudeWalkFiles) + name; }

// Starts with 101 and 201 subscribed, adds 102 by a tap, moves 101 by a drag, and compares the
// list sent on saving. The order of the ids counts as much as which ones are there.
TEST_F(KestrovaTest, TheCategoryEditorFliesDragsAndSavesTheSubscriptions)
{
    // The script's snapshot lines write into this folder, so it is made before the run. An
    // existing folder is no error.
    std::filesystem::create_directories(dataRoot() / "shots");
    // 102, 103 and 202 are in the categories but not under "subscribed", which leaves them for the
    // unsubscribed part of the editor.
    writeFile("categories.json", R"({
        "city_cat_list": [
            {"cat_name": "线上游戏", "cat_parent_id": "10", "sub_cat_list": [
                {"cat_id": "101", "cat_name": "王者荣耀", "parent_cat_id": "10"},
                {"cat_id": "102", "cat_name": "英雄联盟", "parent_cat_id": "10"},
                {"cat_id": "103", "cat_name": "绝地求生", "parent_cat_id": "10"}]},
            {"cat_name": "线下娱乐", "cat_parent_id": "20", "sub_cat_list": [
                {"cat_id": "201", "cat_name": "K歌", "parent_cat_id": "20"},
                {"cat_id": "202", "cat_name": "桌游", "parent_cat_id": "20"}]}],
        "subscribed": [{"cat_id": "101", "cat_name": "王者荣耀", "parent_cat_id": "10"},
                       {"cat_id": "201", "cat_name": "K歌", "parent_cat_id": "20"}]})");
    // The lines run in order and depend on each other. The wait after the tap gives the new
    // sub-category time to fly to its place before another is held, and the wait for "完成" shows
    // that holding has started the editing. Editing is ended with "完成" before "保存" is tapped.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "open CustomCategoryViewController categories.json\n"
                               "wait 5 for 英雄联盟\n"
                               "outline\n"
                               "snapshot shots/editor.png\n"
                               "tap 英雄联盟\n"
                               "wait 1\n"
                               "hold 王者荣耀 74,0\n"
                               "wait 1 for 完成\n"
                               "outline\n"
                               "snapshot shots/editor-edit.png\n"
                               "tap 完成\n"
                               "tap 保存\n"
                               "wait 5 for tab bar:\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    for (const char* shown : {"已订阅", "未订阅", "线下娱乐", "附近", "新人"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // Traced: 101, 201 at first; the tap on "英雄联盟" adds 102 at the end; the drag by 74 to the
    // right carries 101 past 201, giving 201, 101, 102.
    EXPECT_EQ(lastCall("SetSubscribe")["subscribe"], nlohmann::json::array({"201", "101", "102"}));
    for (const auto* shot : {"editor.png", "editor-edit.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

// Walks from a paid category to a free one and on to the invitation screen, with a third,
// unapproved category that must get no page.
TEST_F(KestrovaTest, TheAptitudePagesGoFromAPaidToAFreeCategoryAndOnToTheOrder)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // The three categories differ in what the pages depend on: 101 is approved ("status" 1) and
    // paid, 102 has "status" 0, and 201 is approved and free with no ratings. Only 101 has a memo,
    // a property and pictures, so these showing up on the page of 201 would mean they were left
    // over.
    const nlohmann::json profile = {
        {"token", kAptitudeWalkGod},
        {"nickname", "阿峰"},
        {"god_model", {{"god_id", "501"}}},
        {"cat_list",
         {{{"cat_id", "101"}, {"cat_name", "王者荣耀"}, {"status", "1"}, {"is_free", "0"}, {"rate_count", "23"}, {"rate_score", "110"},
           {"cat_icon", aptitudeWalkFile("cat-101-icon.png")}, {"cat_property_name", "位置"}, {"property_value", "打野"},
           {"memo", "国服前百打野，带你上王者"},
           {"img_urls", {aptitudeWalkFile("apt-1.jpg"), aptitudeWalkFile("apt-2.jpg"), aptitudeWalkFile("apt-3.jpg"),
                         aptitudeWalkFile("apt-4.jpg"), aptitudeWalkFile("apt-5.jpg")}}},
          {{"cat_id", "102"}, {"cat_name", "英雄联盟"}, {"status", "0"}, {"cat_icon", aptitudeWalkFile("cat-102-icon.png")}},
          {{"cat_id", "201"}, {"cat_name", "K歌"}, {"status", "1"}, {"is_free", "1"}, {"rate_count", "0"},
           {"cat_icon", aptitudeWalkFile("cat-12-icon.png")}}}}};
    writeFile("god.json", profile.dump());
    // "玩家100" isn't in god.json, so waiting for it holds the first outline back until content from
    // elsewhere has arrived. The last wait proves that "一起玩" leads to the invitation screen.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "open GodAptitudeViewController god.json\n"
                               "wait 5 for 玩家100\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/aptitude.png\n"
                               "tap K歌\n"
                               "wait 2 for 一起玩\n"
                               "outline\n"
                               "snapshot shots/aptitude-free.png\n"
                               "tap 一起玩\n"
                               "wait 5 for screen: InviteTAViewController\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    for (const char* shown : {"资质", "王者荣耀", "约TA", "国服前百打野，带你上王者"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // Searched in the whole output, so the name may appear on neither the paid nor the free page.
    EXPECT_EQ(run.output.find("英雄联盟"), std::string::npos) << "no page for an unapproved category";
    // The free category's page: its tab chosen, its own (no) ratings, and an invitation to play
    // together in place of the paid order, without the paid category's facts.
    const auto freePage = run.output.rfind("screen: GodAptitudeViewController");
    ASSERT_NE(freePage, std::string::npos) << run.output;
    const auto free = run.output.substr(freePage);
    // The first text spans two lines to tie the selection to "K歌" itself. The item is 0.1, the
    // second tab, though the category is third in the profile, because the unapproved one takes no
    // place.
    for (const char* shown : {"  - item 0.1 selected\n    - Label \"K歌\"\n", "Label \"全部评论 (0次)\"", "Button \"一起玩\""})
        EXPECT_TRUE(outlineShows(free, shown)) << shown << "\n" << free;
    for (const char* paidOnly : {"约TA", "国服前百打野，带你上王者", "打野", "全部评论 (23次)"})
        EXPECT_FALSE(outlineShows(free, paidOnly)) << paidOnly << "\n" << free;
    const auto rates = lastCall("GetPlayOrderRateList");
    // The ratings are asked for by the id inside "god_model", not by the god's token.
    EXPECT_EQ(rates["god_id"], "501");
    for (const auto* shot : {"aptitude.png", "aptitude-free.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

// Draws two components on their own, without signing in: the script only waits for the tab bar and
// then hosts each with its data.
TEST_F(KestrovaTest, TheThreeGodRowAndThePropertyTagAreDrawn)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // Four gods are given to a row that shows three. The last one's name occurs nowhere else, so
    // finding it in the output would mean a fourth was drawn.
    nlohmann::json gods = nlohmann::json::array();
    for (const auto* name : {"小鹿", "阿峰", "糖糖", "多余的"})
        gods.push_back({{"token", kAptitudeWalkGod}, {"nickname", name}, {"avatar", aptitudeWalkFile("avatar-901.jpg")}, {"gender", "0"},
                        {"birthday", "1996-05-02"}, {"comment_rate", "4.8"}, {"order_count", "120"},
                        {"god_icons", {aptitudeWalkFile("cat-101-icon.png"), aptitudeWalkFile("cat-102-icon.png"),
                                       aptitudeWalkFile("cat-12-icon.png"), aptitudeWalkFile("cat-10-icon.png")}}});
    // The double braces matter: they make an object with the key "gods", where single ones would
    // make an array of the text and the list.
    writeFile("gods.json", nlohmann::json{{"gods", gods}}.dump());
    writeFile("tag.json", R"({"text": "辅助"})");
    const auto run = runScript("wait 20 for tab bar:\n"
                               "host GodBigTableViewCell gods.json\n"
                               "wait 3 for pictures\n"
                               "outline\n"
                               "snapshot shots/gods.png\n"
                               "host GodPropertyTagView tag.json\n"
                               "outline\n"
                               "snapshot shots/tag.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    for (const char* shown : {"小鹿", "糖糖", "..."})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    EXPECT_EQ(run.output.find("多余的"), std::string::npos) << "a fourth god is not shown";
    for (const auto* shot : {"gods.png", "tag.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test
