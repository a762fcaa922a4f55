#include "devserver/World.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr std::time_t kEventsNow = 1716170400; // the day the world starts
constexpr std::time_t kDay = 24 * 60 * 60;

class WorldEventsTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [this] { return now; });
    }

    nlohmann::json call(const std::string& method, const nlohmann::json& body) { return world->answer(method, body); }

    /// The ids of the event tiles the home tab shows for `city`.
    std::vector<std::string> tileIds(const std::string& city)
    {
        std::vector<std::string> ids;
        const auto reply = call("GetCategoryList", {{"token", ""}, {"city_name", city}});
        for (const auto& tile : reply["result"]["city_activity"])
            ids.push_back(textOf(tile, "id"));
        return ids;
    }

    std::time_t now = kEventsNow;
    std::unique_ptr<World> world;
};

using Ids = std::vector<std::string>;

TEST_F(WorldEventsTest, TheHomeTilesAreTheBrowsedCitysRunningEventsTheLatestBegunFirst)
{
    struct Case {
        const char* what;
        std::time_t at;
        const char* city;
        Ids ids;
    };
    const Case cases[] = {
        {"the event running now, not the one that ended yesterday", kEventsNow, "上海", {"12"}},
        {"every city's", kEventsNow, "全国", {"12"}},
        {"another city has none", kEventsNow, "杭州", {}},
        {"both run five days before the start: the later begun first", kEventsNow - 5 * kDay, "上海", {"12", "11"}},
        {"none runs once both ended", kEventsNow + 12 * kDay, "全国", {}},
    };
    for (const auto& [what, at, city, ids] : cases) {
        now = at;
        EXPECT_EQ(tileIds(city), ids) << what;
    }

    now = kEventsNow;
    const auto reply = call("GetCategoryList", {{"token", ""}, {"city_name", "上海"}});
    EXPECT_FALSE(reply["result"]["city_cat"].empty()) << "the categories stay the fixture's";
    const auto& tile = reply["result"]["city_activity"][0];
    const auto event = call("GetActiveToFace", {{"token", ""}})["result"];
    EXPECT_EQ(textOf(event, "activity_id"), textOf(tile, "id")) << "the tile is the current event";
    for (const auto& [key, shown] : {std::pair{"compain_name", "周末开黑节"}, std::pair{"h5_link_url", "http://127.0.0.1:8035/event/12"},
                                     std::pair{"share_link", "http://127.0.0.1:8035/event/12/share"}, std::pair{"status", "1"}})
        EXPECT_EQ(textOf(tile, key), shown) << key;
}

} // namespace
} // namespace devserver
