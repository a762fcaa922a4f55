// The city lists are drawn from the city rows: every id under one name in both lists, the god
// cities without districts; every store stands in a district and a business circle the world knows.
#include "devserver/World.h"

#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace devserver {
namespace {

using test::code;

constexpr std::time_t kCitiesNow = 1716170400;
constexpr const char* kAGod = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, a god in 上海

class WorldCitiesTest : public test::WorldCallTest {
protected:
    WorldCitiesTest() : WorldCallTest(kCitiesNow) {}
};

TEST_F(WorldCitiesTest, EveryCityHasOneIdAndOneNameInEveryList)
{
    std::map<std::string, std::string> names;
    std::set<std::string> districts;
    for (const char* method : {"GetCityListFor306", "GetCityList"}) {
        const auto reply = call(method, {{"token", kAGod}});
        ASSERT_EQ(code(reply), "8000") << method;
        std::set<std::string> listed;
        for (const auto& city : reply["result"]) {
            const auto id = textOf(city, "id");
            EXPECT_TRUE(listed.insert(textOf(city, "name")).second) << method << " lists " << city << " twice";
            const auto [named, first] = names.emplace(id, textOf(city, "name"));
            EXPECT_EQ(named->second, textOf(city, "name")) << method << ": city " << id << " under another name";
            if (textOf(city, "parent_id") != "0") {
                EXPECT_STREQ(method, "GetCityList") << "the god cities hold no district: " << city;
                districts.insert(textOf(city, "name"));
            }
        }
    }
    EXPECT_TRUE(districts.contains("徐汇区"));
    EXPECT_TRUE(districts.contains("浦东新区"));
    EXPECT_EQ(code(call("UpdateGodCity", {{"token", kAGod}, {"city_name", "徐汇区"}})), "8020")
        << "a god takes orders in a city, not a district";
}

// The picker lists the god cities but those whose "god_count" is "0", and shows the hot ones
// above them: every hot city must be one it lists, 北京 (hot in its row, no god) only once a god
// works there.
TEST_F(WorldCitiesTest, EveryHotGodCityIsOneThePickerLists)
{
    const auto hotAndListed = [this] {
        std::set<std::string> hot;
        std::set<std::string> listed;
        const auto reply = call("GetCityListFor306", {{"token", kAGod}});
        for (const auto& city : reply["result"]) {
            if (textOf(city, "hot") == "1")
                hot.insert(textOf(city, "name"));
            if (textOf(city, "god_count") != "0")
                listed.insert(textOf(city, "name"));
        }
        return std::pair{hot, listed};
    };
    const auto [hot, listed] = hotAndListed();
    EXPECT_EQ(hot, std::set<std::string>{"上海"});
    EXPECT_TRUE(std::includes(listed.begin(), listed.end(), hot.begin(), hot.end()));
    EXPECT_FALSE(listed.contains("北京"));

    ASSERT_EQ(code(call("UpdateGodCity", {{"token", kAGod}, {"city_name", "北京"}})), "8000");
    const auto [hotNow, listedNow] = hotAndListed();
    EXPECT_EQ(hotNow, (std::set<std::string>{"上海", "北京"}));
    EXPECT_TRUE(listedNow.contains("北京"));
}

TEST_F(WorldCitiesTest, EveryStoreStandsInADistrictAndACircleOfItsCity)
{
    const auto state = world->snapshot();
    const auto reply = call("GetCircleList", {{"token", kAGod}, {"lastupdatetime", "2024-05-20 10:00"}});
    ASSERT_EQ(code(reply), "8000");
    std::map<std::string, std::string> circleCities;
    for (const auto& circle : reply["result"])
        circleCities.emplace(textOf(circle, "id"), textOf(circle, "city_id"));
    EXPECT_EQ(circleCities.size(), state.rows("circles").size());
    for (const auto& [id, store] : state.rows("stores").items()) {
        const auto city = textOf(store, "city_id");
        const auto* cityRow = state.row("cities", city);
        ASSERT_NE(cityRow, nullptr) << "store " << id;
        EXPECT_EQ(textOf(*cityRow, "name"), textOf(store, "city_name")) << "store " << id;
        if (const auto area = textOf(store, "area_id"); !area.empty()) {
            const auto* district = state.row("cities", area);
            EXPECT_TRUE(district && textOf(*district, "parent_id") == city) << "store " << id << " in district " << area;
        }
        if (const auto circle = textOf(store, "circle_id"); !circle.empty())
            EXPECT_EQ(circleCities[circle], city) << "store " << id << " in circle " << circle;
    }
}

} // namespace
} // namespace devserver
