// The city lists are drawn from the city rows: every id under one name in both lists, the god
// cities without districts; every store stands in a district and a business circle the world knows.
#include "devserver/World.h"

#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace devserver {
namespace {

using test::code;

constexpr std::time_t kCitiesNow = 1716170400;

class WorldCitiesTest : public test::WorldCallTest {
protected:
    WorldCitiesTest() : WorldCallTest(kCitiesNow) {}
};

TEST_F(WorldCitiesTest, EveryCityHasOneIdAndOneNameInEveryList)
{
    std::map<std::string, std::string> names;
    std::set<std::string> districts;
    for (const char* method : {"GetCityListFor306", "GetCityList"}) {
        const auto reply = call(method, {{"token", "9f86d081884c7d659a2feaa0c55ad015"}});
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
    EXPECT_EQ(code(call("UpdateGodCity", {{"token", "9f86d081884c7d659a2feaa0c55ad015"}, {"city_name", "徐汇区"}})), "8020")
        << "a god takes orders in a city, not a district";
}

TEST_F(WorldCitiesTest, EveryStoreStandsInADistrictAndACircleOfItsCity)
{
    const auto state = world->snapshot();
    const auto reply = call("GetCircleList", {{"token", "9f86d081884c7d659a2feaa0c55ad015"}, {"lastupdatetime", "2024-05-20 10:00"}});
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
