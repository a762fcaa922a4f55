/*
 * Maps feeds, groups, events, reservations, circles and stores from JSON and sends several of them
 * through the keyed archive. The mapping tests settle which values become text, which lists become
 * models and which stay raw JSON. The archive tests start from mapped models, pass them through
 * roundTrip and check that nested lists return and that unset properties are still unset. Most
 * entries carry numbers or stray values, so the conversions are exercised along the way.
 */
#include "Models/Circle.h"
#include "Models/FeedListComment.h"
#include "Models/FeedModels.h"
#include "Models/GroupDetail.h"
#include "Models/GroupModels.h"
#include "Models/KvrEventMain.h"
#include "Models/KvrEventOrderDetail.h"
#include "Models/KvrModelMapper.h"
#include "Models/Reserve.h"
#include "Models/StoreModels.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"

#include "support/PlatformTest.h"

#include <gmock/gmock.h>

namespace {

using kvr::KvrModelMapper;
using nlohmann::json;
using testing::ElementsAre;

// One timeline entry as the server sends it: counts as numbers, the comments as received.
constexpr const char* kFeedJson = R"({
    "age": 23, "avatar": "https://img.example.net/avatar/31.jpg", "comment_count": 2, "content": "周末开黑",
    "create_time": "2024-05-19 21:03:11", "dashang_count": "1", "distance": 1520.5, "gender": "0",
    "geohash": "wtw3sjq6q", "id": 88012, "is_god": "1", "is_loved": 0, "is_show": "0", "is_top": "0",
    "is_well": "1", "lat": "31.230416", "lng": "121.473701", "love_count": 12, "nickname": "小鹿",
    "pic_urls": "https://img.example.net/feed/88012.jpg", "status": 1, "target_user": "", "times": "2小时前",
    "user_id": 31, "user_token": "5f2b9c", "god_icons": ["https://img.example.net/icon/1.png", 7, null],
    "birthday": "2001-02-19", "dongtai_type": 2, "video_url": "https://v.example.net/88012.mp4",
    "is_follow_ta": "1", "is_hidden_distance": "0", "is_hidden_time": "0", "unknown_key": {"x": 1},
    "latest_comment_list": [
        {"is_dashang": "0", "reply_id": "", "replyer_token": "a1", "replyer_nickname": "阿青", "content": "来"},
        "not a comment",
        {"is_dashang": "1", "replyer_nickname": "大白", "to_user_nickname": "小鹿", "content": "打赏了5元"}
    ]
})";

// Comments are mapped in two steps: the feed keeps latest_comment_list as received, and a second
// call turns that list into FeedListComment models when they are wanted.
TEST(FeedGroupStoreModelsTest, FeedTakesScalarsAsTextAndKeepsItsCommentsAsReceived)
{
    const auto feed = KvrModelMapper::modelFromJson<kvr::Feed>(json::parse(kFeedJson));
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->id, "88012");
    EXPECT_EQ(feed->love_count, "12");
    EXPECT_EQ(feed->distance, "1520.5");
    EXPECT_EQ(feed->dongtai_type, "2");
    EXPECT_EQ(feed->is_show, "0");              // mapped like any other post; lists drop it
    EXPECT_EQ(feed->target_user, "");
    EXPECT_FALSE(feed->img_size.has_value());   // rows fall back to their default picture height
    // In a list of texts the number 7 is converted to "7" and kept, while null is dropped, so
    // three entries leave two.
    EXPECT_THAT(feed->god_icons, ElementsAre("https://img.example.net/icon/1.png", "7"));

    // The raw list still holds three entries, including the bare string. That string is dropped
    // only here, which moves the third entry to index 1.
    const auto comments = KvrModelMapper::modelsFromJson<kvr::FeedListComment>(feed->latest_comment_list);
    ASSERT_EQ(comments.size(), 2u);
    EXPECT_EQ(comments[0]->replyer_nickname, "阿青");
    EXPECT_EQ(comments[1]->is_dashang, "1");
    // The key is missing from this comment, so the property is unset. In the first comment it is
    // present as an empty text, a state that callers can tell apart from this one.
    EXPECT_FALSE(comments[1]->reply_id.has_value());
}

TEST(FeedGroupStoreModelsTest, ResultsOfTheWrongShapeLeaveThePropertiesUnset)
{
    // Null, an object and an array are all unsuitable for a text property and leave it unset. The
    // feed itself is still created because the root is an object.
    const auto feed = KvrModelMapper::modelFromJson<kvr::Feed>(
        json::parse(R"({"id": null, "content": {"text": "x"}, "god_icons": "https://x", "love_count": [3]})"));
    ASSERT_TRUE(feed);
    EXPECT_FALSE(feed->id || feed->content || feed->love_count);
    // A lone text is not wrapped into a list of one.
    EXPECT_TRUE(feed->god_icons.empty());

    const auto group = KvrModelMapper::modelFromJson<kvr::Group>(json::parse(R"({"name": "周末台球", "member_count": 5})"));
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->distance.has_value());
    EXPECT_EQ(group->member_count, "5");

    const auto event = KvrModelMapper::modelFromJson<kvr::KvrEventMain>(
        json::parse(R"({"activity_id": 4, "sub_item": {"id": "1"}})"));
    ASSERT_TRUE(event);
    // A single object where a list is expected is ignored as well, and the event keeps an empty
    // sub_item.
    EXPECT_TRUE(event->sub_item.empty());

    // The two calls differ on a wrong root: the one for a single model gives an empty result,
    // while the one for lists gives an empty list. Callers of the second cannot tell a wrong shape
    // from a list without entries.
    EXPECT_FALSE(KvrModelMapper::modelFromJson<kvr::Reserve>(json::parse(R"([{"id": "1"}])")));
    EXPECT_TRUE(KvrModelMapper::modelsFromJson<kvr::Circle>(json::parse(R"({"id": "1"})")).empty());
}

TEST(FeedGroupStoreModelsTest, GroupDetailMapsItsMembersAndAlbumAndKeepsActivitiesAsReceived)
{
    const auto detail = KvrModelMapper::modelFromJson<kvr::GroupDetail>(json::parse(R"({
        "id": 301, "name": "周末台球", "hx_groupid": "2210093", "user_group_relation": 1, "group_count": "18",
        "activitys": [{"title": "周六局"}],
        "members": [{"nickname": "小鹿", "user_token": "3c59dc", "god_icons": ["i"], "role": "1", "group_member_id": 76},
                    "stray", {"nickname": "阿凯", "role": "0"}],
        "photo_list": [{"id": 61, "pic_url": "http://127.0.0.1:8035/files/upload/group-301-1.jpg"}]
    })"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->user_group_relation, "1");
    // Activities are not turned into models, so the comparison is with the JSON itself. Members
    // and photos in the same reply do become models.
    EXPECT_EQ(detail->activitys, json::parse(R"([{"title": "周六局"}])"));
    // The text "stray" is dropped from between the two members, so the second member is found at
    // index 1 and not 2.
    ASSERT_EQ(detail->members.size(), 2u);
    EXPECT_EQ(detail->members[0]->nickname, "小鹿");
    EXPECT_THAT(detail->members[0]->god_icons, ElementsAre("i"));
    EXPECT_EQ(detail->members[0]->role, "1");
    EXPECT_EQ(detail->members[0]->group_member_id, "76");
    EXPECT_FALSE(detail->members[1]->group_member_id.has_value());
    ASSERT_EQ(detail->photo_list.size(), 1u);
    EXPECT_EQ(detail->photo_list[0]->id, "61");
}

TEST(FeedGroupStoreModelsTest, EventOrderDetailMapsItsTwoGroupsOfRows)
{
    // Rows arrive in two named lists inside activity_ext. The number 3 in section0 is not a row
    // and is dropped, while the 3 under "value" in section1 belongs to a row and becomes the text
    // "3".
    const auto detail = KvrModelMapper::modelFromJson<kvr::KvrEventOrderDetail>(json::parse(R"({
        "activity_name": "五一开黑节", "total_fee": 37.5, "total_unit": "元",
        "activity_ext": {
            "section0": [{"key": "post_address", "name": "地点", "value": "万达网咖"}, 3],
            "section1": [{"key": "post_hours", "name": "时长", "value": 3, "unit": "小时", "color": "#ff6600"}]
        }
    })"));
    // Both the detail and its nested activity_ext have to exist before the sections can be read,
    // so the test stops here if either is missing.
    ASSERT_TRUE(detail && detail->activity_ext);
    EXPECT_EQ(detail->total_fee, "37.5");
    ASSERT_EQ(detail->activity_ext->section0.size(), 1u);
    EXPECT_EQ(detail->activity_ext->section0[0]->key, "post_address");
    ASSERT_EQ(detail->activity_ext->section1.size(), 1u);
    EXPECT_EQ(detail->activity_ext->section1[0]->value, "3");
}

class FeedGroupStoreArchiveTest : public kvr::test::PlatformTest {
protected:
    // Archives root under the documents folder and returns what is read back. EXPECT is used
    // because the ASSERT macros can only return from void functions. On a failed read the caller
    // receives an empty T, so callers assert the size or the pointer before using the contents.
    template <class T>
    T roundTrip(const T& root, const char* fileName)
    {
        const auto path = ns::DataRoot::documents() / fileName;
        EXPECT_TRUE(ns::KeyedArchiver::archiveRootObject(root, path));
        auto restored = ns::KeyedArchiver::unarchiveObjectWithFile<T>(path);
        EXPECT_TRUE(restored.has_value());
        return restored.value_or(T{});
    }
};

TEST_F(FeedGroupStoreArchiveTest, FirstPagesOfFeedsAndGroupsComeBackWhole)
{
    // The second entry is a braced pair that the JSON library reads as the object {"id": "2"}. It
    // gives a feed with almost nothing set, next to a full one.
    const auto feeds = KvrModelMapper::modelsFromJson<kvr::Feed>(json::array({json::parse(kFeedJson), {{"id", "2"}}}));
    const auto restoredFeeds = roundTrip(feeds, ".feedsListAllArchiver");
    ASSERT_EQ(restoredFeeds.size(), 2u);
    EXPECT_EQ(restoredFeeds[0]->content, "周末开黑");
    EXPECT_EQ(restoredFeeds[0]->god_icons, feeds[0]->god_icons);
    EXPECT_EQ(restoredFeeds[0]->latest_comment_list, feeds[0]->latest_comment_list);
    // Properties that were unset before archiving must come back unset and not as empty texts,
    // since the two states mean different things after mapping.
    EXPECT_FALSE(restoredFeeds[0]->img_size.has_value());
    EXPECT_EQ(restoredFeeds[1]->id, "2");
    EXPECT_FALSE(restoredFeeds[1]->content.has_value());

    const auto groups = KvrModelMapper::modelsFromJson<kvr::Group>(json::parse(
        R"([{"id": 301, "name": "周末台球", "hx_groupid": "2210093", "distance": 850, "is_hidden": "0", "tag": "台球"}])"));
    // Numbers were already converted during mapping, so the archive receives "301" and "850" as
    // text and has to return them as such.
    const auto restoredGroups = roundTrip(groups, ".nearGroupsArchiver");
    ASSERT_EQ(restoredGroups.size(), 1u);
    EXPECT_EQ(restoredGroups[0]->id, "301");
    EXPECT_EQ(restoredGroups[0]->hx_groupid, "2210093");
    EXPECT_EQ(restoredGroups[0]->distance, "850");
    EXPECT_FALSE(restoredGroups[0]->group_count.has_value());
}

TEST_F(FeedGroupStoreArchiveTest, CurrentEventAndManagedStoresComeBackWithTheirLists)
{
    // Nests three levels, the event, its items and each item's huodong_ext rows, so the archive
    // has to restore lists of models inside models. The second item has no huodong_ext at all.
    const auto event = KvrModelMapper::modelFromJson<kvr::KvrEventMain>(json::parse(R"({
        "activity_id": "12", "begin_time": "2024-05-01 00:00:00", "end_time": "2024-05-05 23:59:59", "chi_num": 3,
        "sub_item": [
            {"id": "7", "huodong_id": "12", "huodong_name": "陪玩一小时", "huodong_price": "12.5",
             "huodong_ext": [{"key": "post_hours", "input_type": "input", "value_type": "count", "value": "5",
                              "section": "0", "row_index": "1"},
                             {"key": "post_level", "input_type": "select", "value_type": "array_string",
                              "value": "[\"青铜\",\"白银\"]", "section": "1", "row_index": "0"}]},
            {"id": "8", "huodong_id": "12", "huodong_name": "到店畅玩"}
        ]
    })"));
    ASSERT_TRUE(event);
    // The root is the pointer returned by the mapper, not a list. A failed read would therefore
    // give a null pointer, which the next line catches.
    const auto restored = roundTrip(event, ".kvrEventMainArchive");
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->chi_num, "3");
    ASSERT_EQ(restored->sub_item.size(), 2u);
    EXPECT_EQ(restored->sub_item[0]->huodong_price, "12.5");
    ASSERT_EQ(restored->sub_item[0]->huodong_ext.size(), 2u);
    // This value is a text that happens to contain JSON. It must stay a single string and not be
    // parsed into a list, either by the mapper or by the archive.
    EXPECT_EQ(restored->sub_item[0]->huodong_ext[1]->value, R"(["青铜","白银"])");
    EXPECT_EQ(restored->sub_item[1]->huodong_name, "到店畅玩");
    // A list missing from the JSON comes back as an empty list, since lists have no separate unset
    // state here.
    EXPECT_TRUE(restored->sub_item[1]->huodong_ext.empty());

    const auto stores = KvrModelMapper::modelsFromJson<kvr::Store>(
        json::parse(R"([{"store_id": 5, "store_name": "万达网咖"}, {"store_id": "9"}])"));
    const auto restoredStores = roundTrip(stores, ".storeList");
    ASSERT_EQ(restoredStores.size(), 2u);
    EXPECT_EQ(restoredStores[0]->store_name, "万达网咖");
    EXPECT_EQ(restoredStores[1]->store_id, "9");
    // Only store_id was sent for this store, and the missing name is still unset after the round
    // trip.
    EXPECT_FALSE(restoredStores[1]->store_name.has_value());
}

} // namespace
