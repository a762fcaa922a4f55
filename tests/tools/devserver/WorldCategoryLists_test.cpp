// The city's category tree and the aptitude catalogue are drawn from the category rows: each
// category under its one id and name, and its levels one list wherever they are offered.
#include "devserver/World.h"

#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace devserver {
namespace {

using test::code;

constexpr const char* kTreeViewer = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr const char* kOtherTreeViewer = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴
// 02:00 UTC on 2024-05-20. It becomes the start of WorldCallTest's clock, which no test of this
// class moves.
constexpr std::time_t kTreeNow = 1716170400;

class WorldCategoryListsTest : public test::WorldCallTest {
protected:
    WorldCategoryListsTest() : WorldCallTest(kTreeNow) {}

    nlohmann::json tree(const char* token) { return call("GetCityCategoryList", {{"token", token}, {"city_name", "上海"}})["result"]["city_cat_list"]; }

    /// The sub categories of the tree by id.
    std::map<std::string, nlohmann::json> subCategories(const char* token)
    {
        // Keyed by "cat_id" as text, so iteration runs in string order, and emplace keeps the
        // first of two entries with the same id. Indexing the returned map with an id it lacks
        // gives a null entry, not an error.
        std::map<std::string, nlohmann::json> subs;
        const auto listed = tree(token);
        for (const auto& top : listed)
            for (const auto& sub : top["sub_cat_list"])
                subs.emplace(textOf(sub, "cat_id"), sub);
        return subs;
    }
};

TEST_F(WorldCategoryListsTest, TheTreeShowsEachCategoryAsItsRowUnderItsTopCategory)
{
    const auto state = world->snapshot();
    std::vector<std::string> shape;
    const auto listed = tree(kTreeViewer);
    for (const auto& top : listed) {
        // A top category carries its own id under "cat_parent_id"; its sub categories repeat that
        // value as "parent_cat_id".
        const auto* topRow = state.row("categories", textOf(top, "cat_parent_id"));
        ASSERT_NE(topRow, nullptr) << top;
        EXPECT_EQ(textOf(top, "cat_name"), textOf(*topRow, "cat_name"));
        shape.push_back(textOf(top, "cat_name"));
        for (const auto& sub : top["sub_cat_list"]) {
            const auto* row = state.row("categories", textOf(sub, "cat_id"));
            ASSERT_NE(row, nullptr) << sub;
            EXPECT_EQ(textOf(sub, "cat_name"), textOf(*row, "cat_name"));
            EXPECT_EQ(textOf(sub, "cat_icon"), textOf(*row, "cat_icon"));
            EXPECT_EQ(textOf(sub, "parent_cat_id"), textOf(top, "cat_parent_id"));
            // A sub category has two ids: "cat_id", such as 101, finds its row, while "id", such
            // as 5101, is the one recorded here.
            shape.push_back(textOf(sub, "id") + " " + textOf(sub, "cat_name"));
        }
    }
    // The comparisons in the loops would pass on an empty tree. This flat list also fixes which
    // categories appear and in what order, each top name followed by its sub categories.
    EXPECT_EQ(shape, (std::vector<std::string>{"线上游戏", "5101 王者荣耀", "5102 英雄联盟", "线下娱乐", "5201 K歌", "5202 桌游"}));
    EXPECT_EQ(textOf(subCategories(kTreeViewer)["201"], "unit"), "小时");
    EXPECT_EQ(subCategories(kTreeViewer)["101"]["search_level"].size(), 2u);
}

TEST_F(WorldCategoryListsTest, ACategorysLevelsAreOneListInTheTreeTheCatalogueAndTheApplication)
{
    // The tree gives the levels as one comma-separated text, the catalogue as an array, so the
    // array is joined below before the two are compared.
    const auto levels = textOf(subCategories(kTreeViewer)["101"], "cat_property_values");
    EXPECT_EQ(levels, "青铜,白银,黄金,铂金,钻石,星耀,王者");
    std::map<std::string, nlohmann::json> offered;
    const auto catalogue = call("GetCertList", {{"token", kTreeViewer}})["result"];
    for (const auto& group : catalogue)
        for (const auto& aptitude : group["cert_list"])
            offered.emplace(textOf(aptitude, "cert_name"), aptitude["level_options"]);
    // Checked first because operator[] on the map would quietly add a null entry for a missing
    // name.
    ASSERT_TRUE(offered.contains("王者荣耀"));
    std::string catalogued;
    // The comma goes before every level but the first: "青铜", then "青铜,白银", and so on.
    for (const auto& level : offered["王者荣耀"])
        catalogued += (catalogued.empty() ? "" : ",") + level.get<std::string>();
    EXPECT_EQ(catalogued, levels);
    // An aptitude with no sub category in the tree has levels too, and they are not those of 王者荣耀.
    EXPECT_EQ(offered["台球"], nlohmann::json({"业余", "半职业", "职业"}));

    // The level is the one field that varies, so the two different codes below can be put down to
    // it. The refused form goes first, and the accepted one shows the rest of the form was in
    // order.
    const auto apply = [&](const char* level) {
        return code(call("UserApplyCert", {{"token", kOtherTreeViewer}, {"cert_id", "2"}, {"cert_level", level}, {"memo", "国服"},
                                           {"pic_urls", {"upload/proof.jpg"}}}));
    };
    EXPECT_EQ(apply("大师"), "8020") << "no level of 王者荣耀";
    EXPECT_EQ(apply("星耀"), "8000") << "a level of its one list";
}

TEST_F(WorldCategoryListsTest, TheTreeMarksWhatTheCallerSubscribedTo)
{
    // The ids come out in the map's order, not in the order of subscribing: "201", "101" sent
    // below is read back as "101", "201".
    const auto marked = [&](const char* token) {
        std::vector<std::string> subed;
        for (const auto& [id, sub] : subCategories(token))
            if (textOf(sub, "is_subed") == "1")
                subed.push_back(id);
        return subed;
    };
    EXPECT_TRUE(marked(kTreeViewer).empty());
    ASSERT_EQ(code(call("SetSubscribe", {{"token", kTreeViewer}, {"subscribe", {"201", "101"}}})), "8000");
    EXPECT_EQ(marked(kTreeViewer), (std::vector<std::string>{"101", "201"}));
    // The same tree read by another account stays unmarked, so a subscription belongs to the
    // account that made it.
    EXPECT_TRUE(marked(kOtherTreeViewer).empty());
}

} // namespace
} // namespace devserver
