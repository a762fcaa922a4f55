/*
 * Tests how the user models are filled from server JSON, built from one another and restored from
 * a keyed archive. The mapper returns shared pointers whose scalar fields are optional text, so
 * expectations compare strings even where the JSON holds numbers. Literal JSON drives the edge
 * cases, while the devserver's World answers requests with whole profiles and lists. Each test
 * builds its own input and leans on the PlatformTest base for its surroundings.
 */
#include "Models/FansList.h"
#include "Models/KvrModelMapper.h"
#include "Models/UserModels.h"

#include "devserver/Fixtures.h"
#include "devserver/World.h"
#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "support/PlatformTest.h"
#include "support/SeedAccount.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using nlohmann::json;
using testing::ElementsAre;

class UserModelsTest : public PlatformTest {};

TEST_F(UserModelsTest, ProfileMapsItsGroupsAndItsGodPart)
{
    // Numbers and strings are mixed on purpose: the mapper must turn 1, 2500 and the group id 3
    // into "1", "2500" and "3". The second group has no name and must still be kept, which gives
    // three groups.
    const auto profile = KvrModelMapper::modelFromJson<UserProfile>(json::parse(R"({
        "token": "u-1", "nickname": "小鹿", "is_followed": 1, "distance": 2500,
        "group_list": [{"id": "1", "name": "周末开黑"}, {"id": "2"}, {"id": 3}],
        "god_model": {"god_id": "12", "cat_list": [{"cat_id": "3"}], "is_loved": 0}
    })"));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->is_followed, "1");
    EXPECT_EQ(profile->distance, "2500");
    ASSERT_EQ(profile->group_list.size(), 3u);
    EXPECT_EQ(profile->group_list[0]->name, "周末开黑");
    EXPECT_EQ(profile->group_list[2]->id, "3");
    ASSERT_TRUE(profile->god_model);
    EXPECT_EQ(profile->god_model->is_loved, "0");
    ASSERT_EQ(profile->god_model->cat_list.size(), 1u);
    EXPECT_EQ(profile->god_model->cat_list[0]->cat_id, "3");

    // A null part leaves the pointer empty but does not fail the profile around it, so callers
    // have to test god_model before using it.
    const auto noGod = KvrModelMapper::modelFromJson<UserProfile>(json::parse(R"({"god_model": null})"));
    ASSERT_TRUE(noGod);
    EXPECT_FALSE(noGod->god_model);
}

TEST_F(UserModelsTest, StandInProfileAndNearbyUsersMapWhole)
{
    // 小雨's profile as the stand-in's world shows it to 小柯.
    devserver::World world(devserver::defaultFixturesFolder());
    const auto profile = KvrModelMapper::modelFromJson<UserProfile>(
        world.answer("GetUserProfile", {{"token", kUserToken}, {"user_token", "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f"}})["result"]);
    // Both pointers are checked with ASSERT because the next lines dereference them.
    ASSERT_TRUE(profile && profile->god_model);
    EXPECT_EQ(profile->god_model->cat_list.size(), 1u);
    EXPECT_EQ(profile->group_list.size(), 1u);
    // The nearby people as the stand-in's world lists them to 小柯 at 人民广场, every row a user.
    const auto near = world.answer("GetNearUsers", {{"token", kUserToken}, {"lat", "31.2304"},
                                                    {"lng", "121.4737"}, {"pageno", "0"}, {"pagesize", "20"}})["result"];
    const auto users = KvrModelMapper::modelsFromJson<User>(near);
    // The mapper leaves out list entries that are not objects, so equal sizes prove that no row
    // was lost on the way.
    ASSERT_EQ(users.size(), near.size());
    ASSERT_FALSE(users.empty());
    EXPECT_EQ(users[0]->distance, "0");
    EXPECT_EQ(users[1]->nickname, "阿杰");
    EXPECT_EQ(users[1]->is_friend, "0") << "小柯 follows 阿杰, who does not follow him";
}

TEST_F(UserModelsTest, DetailKeepsItsUntypedListsAsReceived)
{
    // The lists follow two rules. cat_list and often_stores stay raw JSON and compare equal to
    // what was sent, while photo_urls becomes a list of strings: "a" stays, 2 turns into "2" and
    // the object {"x": 1} is dropped.
    const auto detail = KvrModelMapper::modelFromJson<UserDetail>(json::parse(R"({
        "cat_list": [{"cat_id": "3"}], "often_stores": ["静安店"], "photo_urls": ["a", 2, {"x": 1}],
        "god_icons": ["i1", "i2"], "god_model": {"god_id": "9"}, "city_name": "上海"
    })"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->cat_list, json::parse(R"([{"cat_id": "3"}])"));
    EXPECT_EQ(detail->often_stores, json::parse(R"(["静安店"])"));
    EXPECT_THAT(detail->photo_urls, ElementsAre("a", "2"));
    EXPECT_THAT(detail->god_icons, ElementsAre("i1", "i2"));
    EXPECT_EQ(detail->god_model->god_id, "9");
}

TEST_F(UserModelsTest, PagesOfFollowsAndFansFromTheirDictionaries)
{
    // One dictionary serves both page types, since each picks out its own list and ignores the
    // other's.
    const json page = json::parse(R"({"count": 2, "favorites_list": [{"user_token": "a"}, {"user_token": "b"}],
                                      "fans_list": [{"user_token": "c"}]})");
    const FavoriteList favorites(page);
    EXPECT_EQ(favorites.count, "2");
    // favorites_list is still raw JSON after construction; its rows become users only through this
    // second step.
    const auto users = KvrModelMapper::modelsFromJson<User>(favorites.favorites_list);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[1]->user_token, "b");
    EXPECT_EQ(FansList(page).fans_list.size(), 1u);

    // Null, an array and a plain string have no keys to read. Construction must still succeed,
    // with count unset and the list null rather than an empty array.
    for (const json& nothing : {json(), json::array(), json("8000")}) {
        const FavoriteList empty(nothing);
        EXPECT_FALSE(empty.count);
        EXPECT_TRUE(empty.favorites_list.is_null());
        EXPECT_FALSE(FansList(nothing).count);
    }
}

// The wall clock is pinned in 2024.
TEST_F(UserModelsTest, RowsBuiltFromADetailOrAProfile)
{
    // The detail's token arrives as user_token, and the age is worked out from the birthday: 2024
    // - 1990 = 34. Without the pinned clock this expectation would go stale after a year.
    UserDetail detail;
    detail.token = "u-1";
    detail.birthday = "1990-04-15";
    detail.nickname = "小鹿";
    detail.god_icons = {"i1"};
    detail.view_type = "2";
    const User fromDetail(detail);
    EXPECT_EQ(fromDetail.user_token, "u-1");
    EXPECT_EQ(fromDetail.age, "34");
    EXPECT_EQ(fromDetail.nickname, "小鹿");
    EXPECT_THAT(fromDetail.god_icons, ElementsAre("i1"));
    EXPECT_EQ(fromDetail.view_type, "2");

    // A profile names the star flag is_star, while the row calls it is_star_friend. No birthday is
    // set here, so the age stays unset instead of becoming "0".
    UserProfile profile;
    profile.token = "u-2";
    profile.is_star = "1";
    const User fromProfile(profile);
    EXPECT_EQ(fromProfile.user_token, "u-2");
    EXPECT_EQ(fromProfile.is_star_friend, "1");
    EXPECT_FALSE(fromProfile.age);
}

TEST_F(UserModelsTest, ArchivedRowsAndProfilesComeBackWhole)
{
    const auto profile = KvrModelMapper::modelFromJson<UserProfile>(json::parse(R"({
        "token": "u-1", "group_list": [{"id": "1"}], "god_model": {"god_id": "12", "cat_list": [{"cat_id": "3"}]}
    })"));
    const auto users = KvrModelMapper::modelsFromJson<User>(json::parse(R"([
        {"user_token": "a", "god_icons": ["i1"], "is_friend": 1}, {"user_token": "b"}
    ])"));
    const auto folder = ns::DataRoot::documents();
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(profile, folder / ".profile"));
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(users, folder / ".nearUsersArchiver"));

    const auto restoredProfile = ns::KeyedArchiver::unarchiveObjectWithFile<std::shared_ptr<UserProfile>>(folder / ".profile");
    // Two things can be missing: the archive's value and the pointer stored inside it.
    ASSERT_TRUE(restoredProfile && *restoredProfile);
    // Comparing the encoded forms covers the nested groups, god part and categories at once,
    // without listing their fields here.
    EXPECT_EQ(ns::ArchiveCoding<UserProfile>::encode(**restoredProfile), ns::ArchiveCoding<UserProfile>::encode(*profile));
    const auto restoredUsers =
        ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<std::shared_ptr<User>>>(folder / ".nearUsersArchiver");
    ASSERT_TRUE(restoredUsers);
    ASSERT_EQ(restoredUsers->size(), 2u);
    EXPECT_EQ((*restoredUsers)[0]->is_friend, "1");
    EXPECT_THAT((*restoredUsers)[0]->god_icons, ElementsAre("i1"));
}

} // namespace
} // namespace kvr::test
