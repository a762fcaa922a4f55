// Each person's favourite meeting places: listed by city, added with a new id, taken away by their
// owner only.
#include "devserver/World.h"

#include "support/PlatformTest.h"
#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace devserver {
namespace {

using test::code;

constexpr const char* kPlacesOwner = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, with three favourites in 上海
constexpr const char* kPlacesOther = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴, with none
constexpr std::time_t kPlacesNow = 1716170400;

// The helpers ask through call() as a client would, so what the test knows of a person's
// favourites comes from replies alone, not from the world's own state.
class WorldFavouritePlacesTest : public test::WorldCallTest {
protected:
    WorldFavouritePlacesTest() : WorldCallTest(kPlacesNow) {}

    /// The names of `token`'s favourites in `city`.
    std::vector<std::string> namesIn(const char* token, const char* city)
    {
        const auto reply = call("GetUserFavoritePoi", {{"token", token}, {"city_name", city}});
        // A gtest ASSERT needs a void function, so a refusal is recorded here with its reply and
        // the loop still runs.
        EXPECT_EQ(code(reply), "8000") << reply;
        std::vector<std::string> names;
        for (const auto& place : reply["result"])
            names.push_back(textOf(place, "poi_name"));
        return names;
    }

    // Hands back the whole reply, since callers need both its code and the new id in "result". The
    // fixed "201" and "31.2300" are checked again on the listed favourite, so change them in both
    // places.
    nlohmann::json add(const char* token, const char* name, const char* city = "上海")
    {
        return call("AddUserFavouritePOI", {{"token", token}, {"cat_id", "201"}, {"city_name", city}, {"poi_name", name},
                                            {"poi_lat", "31.2300"}, {"poi_lng", "121.4700"}, {"poi_address", "黄浦区"}});
    }
};

TEST_F(WorldFavouritePlacesTest, EachPersonKeepsTheirOwnFavouritesByCity)
{
    // The vectors compare element by element, so the order of the listing is checked as well as
    // its names.
    const std::vector<std::string> seeded{"星海KTV(人民广场店)", "好乐迪KTV(淮海路店)", "卡卡桌游吧"};
    EXPECT_EQ(namesIn(kPlacesOwner, "上海"), seeded);
    EXPECT_EQ(namesIn(kPlacesOwner, "全国"), seeded) << "the whole country holds every city";
    EXPECT_TRUE(namesIn(kPlacesOwner, "北京").empty());
    EXPECT_TRUE(namesIn(kPlacesOther, "上海").empty()) << "another's favourites are theirs";

    const auto added = add(kPlacesOther, "麦霸KTV");
    // The id in this reply drives the refusals and the deletion below, so the test stops here if
    // the adding failed.
    ASSERT_EQ(code(added), "8000") << added;
    const auto id = textOf(added, "result");
    EXPECT_FALSE(id.empty());
    // This check also adds 唱吧KTV, the second favourite that the later listings count on.
    EXPECT_NE(id, textOf(add(kPlacesOther, "唱吧KTV"), "result")) << "each favourite its own id";
    EXPECT_EQ(namesIn(kPlacesOther, "上海"), (std::vector<std::string>{"麦霸KTV", "唱吧KTV"}));
    EXPECT_EQ(namesIn(kPlacesOwner, "上海"), seeded);
    const auto listed = call("GetUserFavoritePoi", {{"token", kPlacesOther}, {"city_name", "上海"}})["result"][0];
    EXPECT_EQ(textOf(listed, "id"), id);
    EXPECT_EQ(textOf(listed, "cat_id"), "201");
    // The latitude comes back as the text that was sent; a number printed afresh could lose the
    // trailing zeros.
    EXPECT_EQ(textOf(listed, "poi_lat"), "31.2300");

    // These run while 麦霸KTV is still kept, so that adding it again is a duplicate and deleting it
    // by its id is refused because of the token. 8020 answers a request that cannot be met, 10001
    // a token no one has.
    const struct {
        const char* what;
        const char* method;
        nlohmann::json body;
        const char* code;
    } refusals[] = {
        {"the same place again", "AddUserFavouritePOI",
         {{"token", kPlacesOther}, {"cat_id", "201"}, {"city_name", "上海"}, {"poi_name", "麦霸KTV"}}, "8020"},
        {"a place without a name", "AddUserFavouritePOI", {{"token", kPlacesOther}, {"cat_id", "201"}, {"poi_name", ""}}, "8020"},
        {"another's favourite", "DeleteUserFavouritePOI", {{"token", kPlacesOwner}, {"poi_id", id}}, "8020"},
        {"a favourite no one keeps", "DeleteUserFavouritePOI", {{"token", kPlacesOther}, {"poi_id", "404"}}, "8020"},
        {"an unknown token", "GetUserFavoritePoi", {{"token", "nobody"}, {"city_name", "上海"}}, "10001"},
        {"an unknown token adding", "AddUserFavouritePOI", {{"token", "nobody"}, {"poi_name", "麦霸KTV"}}, "10001"},
    };
    for (const auto& [what, method, body, expected] : refusals) {
        const auto reply = call(method, body);
        EXPECT_EQ(code(reply), expected) << what;
        EXPECT_FALSE(textOf(reply, "msg").empty()) << what;
    }
    // A duplicate let in would make three, a deletion let through would leave one.
    EXPECT_EQ(namesIn(kPlacesOther, "上海").size(), 2U) << "a refusal changes nothing";

    // The id refused to 小柯 above now works for the person who added it.
    ASSERT_EQ(code(call("DeleteUserFavouritePOI", {{"token", kPlacesOther}, {"poi_id", id}})), "8000");
    EXPECT_EQ(namesIn(kPlacesOther, "上海"), std::vector<std::string>{"唱吧KTV"});
}

} // namespace
} // namespace devserver
