/*
 * Builds each feed, group, store and event request with sample arguments and inspects the method
 * name and JSON body it would send. Nothing goes over a network: methodName and requestBody are
 * called directly. The first test compares names and key sets over one table, and the second looks
 * at values whose JSON type, order or absence matters. A request added to the table is covered by
 * the shared loop without further code.
 */
#include "Models/HttpRequest/EventRequests.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/StoreRequests.h"
#include "support/JsonKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using namespace kvr;
using nlohmann::json;
using kvr::test::keysOf;

// The expected names are the ones sent, and they can differ from the class names: QuitGroupRequest
// sends LeaveGroup, and OrderKvrEventRequest sends CreateActiveToOrder. GetUserFeedsRequest and
// GetUserFeedListRequest share one method and the same keys, so a change on that method concerns
// both classes. The names have to be kept letter for letter, including spellings such as
// DongTaiMoreCommand.
TEST(FeedGroupStoreRequestsTest, EveryMethodSendsItsNameAndExactlyItsKeys)
{
    // One token serves the whole table, which lets the loop compare it without a column of its
    // own.
    const std::string t = "9f86d081884c7d659a2feaa0c55ad015";
    const struct {
        // Held through the base class, so the loop can treat all requests alike and relies on each
        // class supplying its own name and body.
        std::shared_ptr<KVRZPRRequest> request;
        const char* method;
        // A set ignores the order of keys but fails on a missing key as well as on an extra one.
        // Some cases pass empty texts, such as the reply_id of CommentFeedRequest, and still list
        // the key, because an empty text is sent. GetNearGroupsRequest passes no game and lists
        // game_id all the same.
        std::set<std::string> keys;
    } cases[] = {
        {std::make_shared<GetFeedsListRequest>(t, "0", "20", ""), "GetDongTaiList", {"token", "pageno", "pagesize", "type"}},
        {std::make_shared<GetUserFeedsRequest>(t, "1", "20", "u"), "GetUserDongTaiList", {"token", "pageno", "pagesize", "user_token"}},
        {std::make_shared<GetUserFeedListRequest>(t, "u", 3), "GetUserDongTaiList", {"token", "user_token", "pageno", "pagesize"}},
        {std::make_shared<GetDongTailDetailRequest>(t, "88012"), "GetDongTaiDetail", {"token", "dongtai_id"}},
        {std::make_shared<GetFeedCommentsRequest>(t, "88012"), "GetDongTaiReplyList", {"token", "dongtai_id", "pageno", "pagesize"}},
        {std::make_shared<GetFeedLoveListRequest>(t, "88012"), "GetDongTaiZanList", {"token", "dongtai_id", "pageno", "pagesize"}},
        {std::make_shared<CommentFeedRequest>(t, "88012", "", " 好"), "ReplyDongTai", {"token", "dongtai_id", "reply_id", "content"}},
        {std::make_shared<DeleteDongTaiReplyRequest>(t, "5"), "DeleteDongTaiReply", {"token", "reply_id"}},
        {std::make_shared<DeleteDongTaiRequest>(t, "88012"), "DeleteDongTai", {"token", "dongtai_id"}},
        {std::make_shared<FeedLoveRequest>(t, "88012"), "CommendDongTai", {"token", "dongtai_id"}},
        {std::make_shared<FeedCancelLoveRequest>(t, "88012"), "CancelZanDongTai", {"token", "dongtai_id"}},
        {std::make_shared<InfinityLoveRequest>(t, std::vector<FeedInfinityLove>{{"88012", "3"}}), "DongTaiMoreCommand", {"token", "love_array"}},
        {std::make_shared<RewardFeedRequest>(t, "88012", "5"), "DongTaiDaShang", {"token", "dongtai_id", "money"}},
        {std::make_shared<ComplainDongTaiRequest>(t, "88012", "垃圾营销", "", std::vector<std::string>{"upload/feed-88012.jpg"}),
         "ComplainDongTai", {"token", "dongtai_id", "reason_name", "brief_desc", "pic_urls"}},
        {std::make_shared<CreateFeedRequest>(t, "31.2", "121.4", "hi", "k", "750", "1000"), "CreateDongTai",
         {"token", "lat", "lng", "content", "photo_key", "photo_w", "photo_h"}},
        {std::make_shared<CreateVideoFeedRequest>(t, "hi", 31.2, 121.4, "720", "1280", "k", "p"), "CreateVideoFeed",
         {"token", "content", "lat", "lng", "video_w", "video_h", "video_key", "persistentId"}},
        {std::make_shared<GetFeedMessagesRequest>(t, "0", "20", "1", "2024-05-20 10:00:00"), "GetUserReplyList",
         {"token", "pageno", "pagesize", "type", "end_time"}},
        {std::make_shared<GetDongTaiBadgeForIOSRequest>(t), "GetDongTaiBadgeForIOS", {"token"}},

        {std::make_shared<GetNearGroupsRequest>(t, "0", "20", "31.2", "121.4", "1-200", std::nullopt, std::vector<std::string>{"台球"}),
         "GetNearGroupList", {"token", "lat", "lng", "pageno", "pagesize", "member_count", "game_id", "tags"}},
        {std::make_shared<SearchGroupRequest>(t, "台球", "0", "20"), "SearchGroup", {"token", "keyword", "pageno", "pagesize"}},
        {std::make_shared<GetGroupDetailRequest>(t, "301"), "GetGroupDetail", {"token", "group_id"}},
        {std::make_shared<RequestJoinGroupRequest>(t, "301", "我是小鹿"), "JoinGroup", {"token", "group_id", "apply_content"}},
        {std::make_shared<AuditJoinGroupApplyRequest>(t, "1", "77"), "AuditJoinGroupApply", {"token", "group_member_id", "agree"}},
        {std::make_shared<ApproveJoinGroupInviteRequest>(t, "0", "9"), "ApproveJoinGroupInvite", {"token", "agree_status", "invite_id"}},
        {std::make_shared<InviteFriendJoinGroupRequest>(t, "301", std::vector<std::string>{"a", "b"}), "InviteFriendJoinGroup",
         {"token", "group_id", "friend_tokens"}},
        {std::make_shared<CreateGroupRequest>(t, "", "周末台球", "desc", "人民广场", "31.2", "121.4", "k", "台球"), "CreateGroup",
         {"token", "game_id", "group_name", "group_desc", "poi_name", "lat", "lng", "photo_key", "tag"}},
        {std::make_shared<UpdateGroupInfoRequest>(t, "301", "n", "d"), "UpdateGroupInfo", {"token", "group_id", "group_name", "group_desc"}},
        {std::make_shared<UpdateGroupAvatarRequest>(t, "301", "k"), "UpdateGroupAvatar", {"token", "group_id", "photo_key"}},
        {std::make_shared<UploadGroupPhotoRequest>(t, "301", "k"), "UploadGroupPhoto", {"token", "group_id", "photo_key"}},
        {std::make_shared<DeleteGroupPhotoRequest>(t, "61"), "DeleteGroupPhoto", {"token", "photo_id"}},
        {std::make_shared<SetGroupHiddenStatusRequest>(t, "301", "1"), "SetGroupHiddenStatus", {"token", "group_id", "is_hidden"}},
        {std::make_shared<GetOutGroupMemberRequest>(t, "77"), "GetOutGroupMember", {"token", "group_member_id"}},
        {std::make_shared<QuitGroupRequest>(t, "301"), "LeaveGroup", {"token", "group_id"}},
        {std::make_shared<DissolveGroupRequest>(t, "301"), "DissolveGroup", {"token", "group_id"}},

        {std::make_shared<GetShopListRequest>(t, "near", "0", "20", "", "", "", "", "31.2", "121.4", "1"), "GetShopList",
         {"token", "type", "pageno", "pagesize", "keyword", "cityid", "areaid", "circleid", "lat", "lng", "can_reserve"}},
        {std::make_shared<GetCircleListRequest>(t, "2024-05-20 10:00"), "GetCircleList", {"token", "lastupdatetime"}},
        {std::make_shared<GetVURNCityListRequest>(t, GetVURNCityListRequest::kWholeListTime), "GetCityList", {"token", "lastupdatetime"}},
        {std::make_shared<GetShopSeatRequest>(t, "5"), "GetShopSeat", {"token", "shopid"}},
        {std::make_shared<ReserveSeatRequest>(t, "5", "2"), "ReserveSeat", {"token", "store_id", "region_id"}},
        {std::make_shared<GetReserveOrderRequest>(t, "900"), "GetReserveOrder", {"token", "reserveid"}},
        {std::make_shared<GetReserveListRequest>(t, "0", "20"), "GetReserveList", {"token", "pageno", "pagesize"}},
        {std::make_shared<ReserveCancelRequest>(t, "900"), "ReserveCancel", {"token", "reserveid"}},
        {std::make_shared<GetStoreReserveOrderListRequest>(t, "5", "0", "20"), "GetStoreReserveOrderList", {"token", "store_id", "pageno", "pagesize"}},
        {std::make_shared<GetStorePlayOrderListRequest>(t, "5", "0", "20"), "GetStorePlayOrderList", {"token", "store_id", "pageno", "pagesize"}},

        {std::make_shared<GetKvrEventRequest>(t), "GetActiveToFace", {"token"}},
        {std::make_shared<OrderKvrEventRequest>(t, "12", "7", "3", std::vector<KvrEventOrderField>{{"post_hours", "2"}}),
         "CreateActiveToOrder", {"token", "activity_id", "activity_item_id", "pay_type", "activity_ext"}},
        {std::make_shared<KvrEventPayRequest>(t, "5001", "4"), "PayForOrder", {"token", "play_order_id", "pay_type"}},
        {std::make_shared<GetKvrEventOrderDetailRequest>(t, "5001"), "GetActiveOrderInfo", {"token", "request_id"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.request->methodName(), c.method);
        const json body = c.request->requestBody();
        // The method name is streamed because the cases run in one loop, and a failure would
        // otherwise not say which request caused it.
        EXPECT_EQ(keysOf(body), c.keys) << c.method;
        // The token is the only value compared for the whole table. Two other arguments passed in
        // the wrong order would leave the key set unchanged, so the table does not show which
        // argument lands under which key.
        EXPECT_EQ(body["token"], t) << c.method;
    }
}

// Covers what a set of keys cannot show: numbers against texts, nested arrays, fixed page sizes
// and values that are left out.
TEST(FeedGroupStoreRequestsTest, ValuesThatAreNotPlainTextTravelInTheirOwnShape)
{
    // This request takes its page as an integer and sends it as a JSON number, while its page size
    // is the text "20". JSON comparison keeps 3 and "3" apart, so turning the page into text would
    // fail here.
    EXPECT_EQ(GetUserFeedListRequest("t", "u", 3).requestBody()["pageno"], json(3));
    EXPECT_EQ(GetUserFeedListRequest("t", "u", 3).requestBody()["pagesize"], json("20"));

    const auto comments = GetFeedCommentsRequest("t", "88012").requestBody();
    // The caller gives no paging, so the request fills it in: the first page is "0", and the size
    // is large enough to ask for up to 1000 comments at once.
    EXPECT_EQ(comments["pageno"], "0");
    EXPECT_EQ(comments["pagesize"], "1000");
    // Likes use a smaller fixed size than comments, 500 against 1000, so the two requests cannot
    // share one constant.
    EXPECT_EQ(GetFeedLoveListRequest("t", "88012").requestBody()["pagesize"], "500");

    // Each pair becomes an object of its own, in the order given, and the counts stay text.
    // Several feeds can thus be reported in one request.
    EXPECT_EQ(InfinityLoveRequest("t", {{"88012", "3"}, {"88007", "12"}}).requestBody()["love_array"],
              json::parse(R"([{"dongtai_id": "88012", "love_count": "3"}, {"dongtai_id": "88007", "love_count": "12"}])"));

    // Coordinates enter as doubles and leave as text in their short decimal form: 31.230416 gets
    // no trailing zeros, and -0.5 keeps its sign and leading zero. CreateFeedRequest in the table
    // above takes its coordinates as text already.
    const auto video = CreateVideoFeedRequest("t", "c", 31.230416, -0.5, "720", "1280", "k", "p").requestBody();
    EXPECT_EQ(video["lat"], "31.230416");
    EXPECT_EQ(video["lng"], "-0.5");

    // A missing game is sent as an empty array, so the key is present even without a value.
    EXPECT_EQ(GetNearGroupsRequest("t", "0", "20", "1", "2", "1-200", std::nullopt, std::nullopt).requestBody()["game_id"],
              json::array());
    // Missing tags are treated differently from a missing game: the key itself is left out. Asking
    // contains() matters, as a null stored under the key would still be part of the body.
    EXPECT_FALSE(GetNearGroupsRequest("t", "0", "20", "1", "2", "1-200", std::nullopt, std::nullopt).requestBody().contains("tags"));
    // The friends go out in the order given, "b" before "a", without sorting.
    EXPECT_EQ(InviteFriendJoinGroupRequest("t", "301", std::vector<std::string>{"b", "a"}).requestBody()["friend_tokens"],
              json::parse(R"(["b", "a"])"));

    // The fields become a list of key and value objects and not one object keyed by field name, so
    // their order is kept as well.
    EXPECT_EQ(OrderKvrEventRequest("t", "12", "7", "5", {{"post_hours", "2"}, {"post_level", "白银"}}).requestBody()["activity_ext"],
              json::parse(R"([{"key": "post_hours", "value": "2"}, {"key": "post_level", "value": "白银"}])"));

    // Absent values stay out of the body; empty texts are sent.
    const auto comment = CommentFeedRequest("t", "88012", "", std::nullopt).requestBody();
    // Both arguments are without content, yet only one is sent: the empty reply_id stays in the
    // body, while the std::nullopt given as content removes its key.
    EXPECT_EQ(comment["reply_id"], "");
    EXPECT_FALSE(comment.contains("content"));
}

} // namespace
