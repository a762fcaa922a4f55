// The nearby people's filters beside the ones WorldPeople_test walks (gender, online window, the
// caller's place): the games asked for ("game_list", a JSON array of category ids) find those who
// serve one of them as gods, whose rows' god marks show those games; an empty list, in whatever
// form it comes, finds anyone; a list of another shape is refused. The "age" the request carries has no agreed form and filters
// nothing.
#include "devserver/World.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldPeople.h"

#include "tools/devserver/ReplyCode.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace devserver {
namespace {

using test::code;

constexpr const char* kNearViewer = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr std::time_t kNearNow = 1716170400;                        // 2024-05-20 10:00 in the service's zone

class WorldNearUsersTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kNearNow; });
    }

    /// The reply of the nearby people seen by 小柯 from People's Square, every row on one page.
    nlohmann::json near(nlohmann::json filter)
    {
        filter["token"] = kNearViewer;
        filter["lat"] = "31.2304";
        filter["lng"] = "121.4737";
        filter["pageno"] = "0";
        filter["pagesize"] = "500";
        return world->answer("GetNearUsers", std::move(filter));
    }

    static std::set<std::string> names(const nlohmann::json& reply)
    {
        std::set<std::string> found;
        for (const auto& row : reply.value("result", nlohmann::json::array()))
            found.insert(textOf(row, "nickname"));
        return found;
    }

    /// The names among `reply`'s rows of those who serve one of `categories` as gods, by their rows.
    std::set<std::string> serving(const nlohmann::json& reply, const std::set<std::string>& categories)
    {
        const auto state = world->snapshot();
        std::set<std::string> found;
        for (const auto& row : reply.value("result", nlohmann::json::array())) {
            const auto* person = state.person(textOf(row, "user_token"));
            if (!person)
                continue;
            const auto served = godCategoryRows(state, *person);
            if (std::any_of(served.begin(), served.end(), [&](const nlohmann::json& category) { return categories.contains(textOf(category, "cat_id")); }))
                found.insert(textOf(row, "nickname"));
        }
        return found;
    }

    std::unique_ptr<World> world;
};

TEST_F(WorldNearUsersTest, AGameListFindsTheNearbyPeopleWhoServeOneOfItsCategories)
{
    const auto everyone = near(nlohmann::json::object());
    ASSERT_EQ(code(everyone), "8000") << everyone;
    const auto all = names(everyone);
    ASSERT_TRUE(all.contains("阿杰")) << "someone near who is no god";

    const auto kings = near({{"game_list", {"101"}}});
    ASSERT_EQ(code(kings), "8000") << kings;
    EXPECT_EQ(names(kings), serving(everyone, {"101"})) << "the gods of 王者荣耀 among the nearby people, and only they";
    EXPECT_TRUE(names(kings).contains("阿狸"));
    EXPECT_TRUE(names(kings).contains("小鹿")) << "her 王者荣耀 beside her K歌";
    for (const char* other : {"阿杰", "小北"})
        EXPECT_FALSE(names(kings).contains(other)) << other << " serves no 王者荣耀";
    EXPECT_LT(names(kings).size(), all.size());

    // One of several categories; the ids as numbers or as the list's JSON text.
    const auto either = names(near({{"game_list", {"101", "201"}}}));
    EXPECT_EQ(either, serving(everyone, {"101", "201"}));
    EXPECT_TRUE(either.contains("小鹿")) << "a god of K歌";
    EXPECT_EQ(names(near({{"game_list", {101, 201}}})), either);
    EXPECT_EQ(names(near({{"game_list", R"(["101","201"])"}})), either);
    EXPECT_TRUE(names(near({{"game_list", {"999"}}})).empty()) << "a category no one serves";

    // With the other filters: the women among them, still nearest first.
    const auto women = near({{"game_list", {"101"}}, {"gender", "0"}});
    const auto state = world->snapshot();
    for (const auto& row : women["result"])
        EXPECT_EQ(textOf(*state.person(textOf(row, "user_token")), "gender"), "0") << row;
    EXPECT_FALSE(women["result"].empty());
    // Nearest first, among those who show how far they are (a god may hide it).
    std::vector<std::int64_t> shown;
    for (const auto& row : kings["result"])
        if (!textOf(row, "distance").empty())
            shown.push_back(countFromText(textOf(row, "distance")));
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.size(), 3u);
}

// A row's god marks are the icons of the categories its person serves, so a game filter finds those
// whose marks show that game: 阿狸 serves 王者荣耀, 阿杰 nothing.
TEST_F(WorldNearUsersTest, ARowsGodMarksAreTheIconsOfTheCategoriesItsPersonServes)
{
    const auto state = world->snapshot();
    const auto kingsIcon = textOf(*state.row("categories", "101"), "cat_icon");
    std::map<std::string, nlohmann::json> marks;
    const auto everyone = near(nlohmann::json::object());
    for (const auto& row : everyone["result"]) {
        const auto* person = state.person(textOf(row, "user_token"));
        ASSERT_NE(person, nullptr) << row;
        EXPECT_EQ(row["god_icons"], godIconsOf(state, *person)) << row;
        marks[textOf(row, "nickname")] = row["god_icons"];
    }
    EXPECT_EQ(marks["阿狸"], nlohmann::json::array({kingsIcon}));
    EXPECT_EQ(marks["阿杰"], nlohmann::json::array()) << "a god of no category shows no mark";
    const auto kings = near({{"game_list", {"101"}}});
    for (const auto& row : kings["result"]) {
        const auto& icons = row["god_icons"];
        EXPECT_NE(std::find(icons.begin(), icons.end(), kingsIcon), icons.end()) << row;
    }
}

TEST_F(WorldNearUsersTest, AnEmptyGameListAndAnEmptyAgeFilterNothingAndAListOfAnotherShapeIsRefused)
{
    const auto all = names(near(nlohmann::json::object()));
    // What the nearby screen sends: an empty list and an empty age.
    EXPECT_EQ(names(near({{"game_list", nlohmann::json::array()}, {"age", ""}})), all);
    EXPECT_EQ(names(near({{"game_list", "[]"}})), all);
    EXPECT_EQ(names(near({{"game_list", ""}})), all);
    EXPECT_EQ(names(near({{"game_list", nullptr}})), all);
    // The age has no agreed form, so none filters.
    EXPECT_EQ(names(near({{"age", "20"}})), all);

    for (const auto& shape : {nlohmann::json::object({{"cat_id", "101"}}), nlohmann::json("{}"), nlohmann::json("王者荣耀"),
                              nlohmann::json::array({nlohmann::json::object()}), nlohmann::json::array({""}), nlohmann::json(101)}) {
        const auto reply = near({{"game_list", shape}});
        EXPECT_EQ(code(reply), "8020") << shape << reply;
        EXPECT_EQ(textOf(reply, "msg"), "参数错误") << shape;
    }
    EXPECT_EQ(code(near({{"game_list", std::string(10000, '[')}})), "8020");
}

} // namespace
} // namespace devserver
