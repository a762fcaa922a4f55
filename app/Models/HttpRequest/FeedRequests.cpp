/*
 * Builds the JSON bodies of the feed timeline methods, all of them carrying the session token.
 * Methods that need just a post id share the body of FeedIdRequest, and the comment and love lists
 * extend that body with fixed paging. Most bodies are flat chains of named values; the batched
 * loves add an array of objects, and the video post converts its numeric position to text on the
 * way.
 */
#include "Models/HttpRequest/FeedRequests.h"

#include "Models/HttpRequest/RequestBody.h"
#include "Models/KvrModelMapper.h"

namespace kvr {

nlohmann::json FeedIdRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("dongtai_id", feedId_);
}

nlohmann::json GetFeedsListRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("pageno", pageNumber_).add("pagesize", pageSize_).add("type", type_);
}

nlohmann::json GetUserFeedsRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("pageno", pageNumber_)
        .add("pagesize", pageSize_)
        .add("user_token", userToken_);
}

nlohmann::json GetUserFeedListRequest::requestBody() const
{
    nlohmann::json body = RequestBody().add("token", token_).add("user_token", userToken_).add("pagesize", "20");
    // Assigned directly so that the page index stays a JSON number: index 2 is sent as 2, whereas
    // GetUserFeedsRequest sends the text "2" to the same remote method.
    body["pageno"] = pageIndex_;
    return body;
}

nlohmann::json GetFeedCommentsRequest::requestBody() const
{
    // The token and post id are private to the base class, so its body is built first and then
    // extended. Paging is fixed here, so a caller cannot ask for comments beyond this single page
    // of 1000.
    auto body = FeedIdRequest::requestBody();
    body["pageno"] = "0";
    body["pagesize"] = "1000";
    return body;
}

nlohmann::json GetFeedLoveListRequest::requestBody() const
{
    auto body = FeedIdRequest::requestBody();
    body["pageno"] = "0";
    body["pagesize"] = "500";
    return body;
}

nlohmann::json CommentFeedRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("dongtai_id", feedId_)
        .add("reply_id", replyId_)
        .add("content", content_);
}

nlohmann::json DeleteDongTaiReplyRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("reply_id", replyId_);
}

nlohmann::json InfinityLoveRequest::requestBody() const
{
    // An explicit array keeps an empty batch as [] instead of null.
    nlohmann::json loves = nlohmann::json::array();
    // Each pair list becomes one object, in batch order: id "7" with count "3" gives
    // {"dongtai_id":"7","love_count":"3"}. Entries are not merged, so a post listed twice is sent
    // twice.
    for (const FeedInfinityLove& love : feedInfinityLoveArray_)
        loves.push_back({{"dongtai_id", love.dongtai_id}, {"love_count", love.love_count}});
    nlohmann::json body = RequestBody().add("token", token_);
    body["love_array"] = std::move(loves);
    return body;
}

nlohmann::json RewardFeedRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("dongtai_id", feedId_).add("money", money_);
}

nlohmann::json ComplainDongTaiRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("dongtai_id", dongtaiId_)
        .add("reason_name", reasonName_)
        .add("brief_desc", briefDesc_)
        .add("pic_urls", picUrls_);
}

nlohmann::json CreateFeedRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("lat", latitude_)
        .add("lng", longitude_)
        .add("content", content_)
        .add("photo_key", photoKey_)
        .add("photo_w", photoWidth_)
        .add("photo_h", photoHeight_);
}

nlohmann::json CreateVideoFeedRequest::requestBody() const
{
    // The position is held as doubles, so both coordinates pass through textOfScalar to reach the
    // server as text, like the other fields of this body.
    return RequestBody()
        .add("token", token_)
        .add("content", content_)
        .add("lat", KvrModelMapper::textOfScalar(latitude_))
        .add("lng", KvrModelMapper::textOfScalar(longitude_))
        .add("video_w", videoWidth_)
        .add("video_h", videoHeight_)
        .add("video_key", videoKey_)
        .add("persistentId", persistentId_);
}

nlohmann::json GetFeedMessagesRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("pageno", pageNumber_)
        .add("pagesize", pageSize_)
        .add("type", type_)
        .add("end_time", endTime_);
}

nlohmann::json GetDongTaiBadgeForIOSRequest::requestBody() const { return RequestBody().add("token", token_); }

} // namespace kvr
