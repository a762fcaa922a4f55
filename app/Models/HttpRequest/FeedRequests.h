#pragma once
// Remote methods of the feed timeline ("DongTai" in the server's names; a love is "Zan" or
// "Commend", a reward "DaShang"). Every value is text unless a class says otherwise.
#include "Models/HttpRequest/KVRZPRRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// A method whose body is the session token and one post's id ("dongtai_id").
class FeedIdRequest : public KVRZPRRequest {
public:
    FeedIdRequest(std::optional<std::string> token, std::optional<std::string> feedId)
        : token_(std::move(token)), feedId_(std::move(feedId)) {}

    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> feedId_;
};

/// "GetDongTaiList": a page of one timeline tab ("type" empty for essence, "near", "favorite").
class GetFeedsListRequest final : public KVRZPRRequest {
public:
    GetFeedsListRequest(std::optional<std::string> token, std::optional<std::string> pageNumber,
                        std::optional<std::string> pageSize, std::optional<std::string> type)
        : token_(std::move(token)), pageNumber_(std::move(pageNumber)), pageSize_(std::move(pageSize)),
          type_(std::move(type)) {}

    std::string methodName() const override { return "GetDongTaiList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> pageNumber_;
    std::optional<std::string> pageSize_;
    std::optional<std::string> type_;
};

/// "GetUserDongTaiList": a page of one user's posts, the page index as text.
class GetUserFeedsRequest final : public KVRZPRRequest {
public:
    GetUserFeedsRequest(std::optional<std::string> token, std::optional<std::string> pageNumber,
                        std::optional<std::string> pageSize, std::optional<std::string> userToken)
        : token_(std::move(token)), pageNumber_(std::move(pageNumber)), pageSize_(std::move(pageSize)),
          userToken_(std::move(userToken)) {}

    std::string methodName() const override { return "GetUserDongTaiList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> pageNumber_;
    std::optional<std::string> pageSize_;
    std::optional<std::string> userToken_;
};

/// "GetUserDongTaiList" as the own-feeds screen sends it: the page index as a JSON number, pages of 20.
class GetUserFeedListRequest final : public KVRZPRRequest {
public:
    GetUserFeedListRequest(std::optional<std::string> token, std::optional<std::string> userToken,
                           std::int64_t pageIndex)
        : token_(std::move(token)), userToken_(std::move(userToken)), pageIndex_(pageIndex) {}

    std::string methodName() const override { return "GetUserDongTaiList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> userToken_;
    std::int64_t pageIndex_;
};

/// "GetDongTaiDetail": one post.
class GetDongTailDetailRequest final : public FeedIdRequest {
public:
    GetDongTailDetailRequest(std::optional<std::string> token, std::optional<std::string> dongTaiId)
        : FeedIdRequest(std::move(token), std::move(dongTaiId)) {}

    std::string methodName() const override { return "GetDongTaiDetail"; }
};

/// "GetDongTaiReplyList": every comment of a post (one page of 1000).
class GetFeedCommentsRequest final : public FeedIdRequest {
public:
    using FeedIdRequest::FeedIdRequest;

    std::string methodName() const override { return "GetDongTaiReplyList"; }
    nlohmann::json requestBody() const override;
};

/// "GetDongTaiZanList": the users who loved a post (one page of 500).
class GetFeedLoveListRequest final : public FeedIdRequest {
public:
    using FeedIdRequest::FeedIdRequest;

    std::string methodName() const override { return "GetDongTaiZanList"; }
    nlohmann::json requestBody() const override;
};

/// "ReplyDongTai": a comment on a post, or an answer to one of its comments ("reply_id"; empty
/// text for a comment on the post itself).
class CommentFeedRequest final : public KVRZPRRequest {
public:
    CommentFeedRequest(std::optional<std::string> token, std::optional<std::string> feedId,
                       std::optional<std::string> replyId, std::optional<std::string> content)
        : token_(std::move(token)), feedId_(std::move(feedId)), replyId_(std::move(replyId)),
          content_(std::move(content)) {}

    std::string methodName() const override { return "ReplyDongTai"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> feedId_;
    std::optional<std::string> replyId_;
    std::optional<std::string> content_;
};

/// "DeleteDongTaiReply": removes one comment.
class DeleteDongTaiReplyRequest final : public KVRZPRRequest {
public:
    DeleteDongTaiReplyRequest(std::optional<std::string> token, std::optional<std::string> replyId)
        : token_(std::move(token)), replyId_(std::move(replyId)) {}

    std::string methodName() const override { return "DeleteDongTaiReply"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> replyId_;
};

/// "DeleteDongTai": removes one of the user's own posts.
class DeleteDongTaiRequest final : public FeedIdRequest {
public:
    DeleteDongTaiRequest(std::optional<std::string> token, std::optional<std::string> dongTaiId)
        : FeedIdRequest(std::move(token), std::move(dongTaiId)) {}

    std::string methodName() const override { return "DeleteDongTai"; }
};

/// "CommendDongTai": the first love of a post; sent without waiting for the reply.
class FeedLoveRequest final : public FeedIdRequest {
public:
    using FeedIdRequest::FeedIdRequest;

    std::string methodName() const override { return "CommendDongTai"; }
};

/// "CancelZanDongTai": takes a love back.
class FeedCancelLoveRequest final : public FeedIdRequest {
public:
    using FeedIdRequest::FeedIdRequest;

    std::string methodName() const override { return "CancelZanDongTai"; }
};

/// The extra loves of one post waiting in the batch.
struct FeedInfinityLove {
    std::string dongtai_id;
    std::string love_count;                        // decimal text
};

/// "DongTaiMoreCommand": the batched extra loves, one {"dongtai_id", "love_count"} per post.
class InfinityLoveRequest final : public KVRZPRRequest {
public:
    InfinityLoveRequest(std::optional<std::string> token, std::vector<FeedInfinityLove> feedInfinityLoveArray)
        : token_(std::move(token)), feedInfinityLoveArray_(std::move(feedInfinityLoveArray)) {}

    std::string methodName() const override { return "DongTaiMoreCommand"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::vector<FeedInfinityLove> feedInfinityLoveArray_;
};

/// "DongTaiDaShang": a reward of "money" yuan to a post.
class RewardFeedRequest final : public KVRZPRRequest {
public:
    /// The balance does not cover the reward: callers offer a recharge.
    static constexpr char kNotEnoughBalance[] = "8050";

    RewardFeedRequest(std::optional<std::string> token, std::optional<std::string> feedId,
                      std::optional<std::string> money)
        : token_(std::move(token)), feedId_(std::move(feedId)), money_(std::move(money)) {}

    std::string methodName() const override { return "DongTaiDaShang"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> feedId_;
    std::optional<std::string> money_;
};

/// "ComplainDongTai": a complaint about a post, with the object-store keys of its picture.
class ComplainDongTaiRequest final : public KVRZPRRequest {
public:
    ComplainDongTaiRequest(std::optional<std::string> token, std::optional<std::string> dongtai_id,
                           std::optional<std::string> reason_name, std::optional<std::string> brief_desc,
                           std::optional<std::vector<std::string>> pic_urls)
        : token_(std::move(token)), dongtaiId_(std::move(dongtai_id)), reasonName_(std::move(reason_name)),
          briefDesc_(std::move(brief_desc)), picUrls_(std::move(pic_urls)) {}

    std::string methodName() const override { return "ComplainDongTai"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> dongtaiId_;
    std::optional<std::string> reasonName_;
    std::optional<std::string> briefDesc_;
    std::optional<std::vector<std::string>> picUrls_;
};

/// "CreateDongTai": a picture post, with the uploaded picture's key and size.
class CreateFeedRequest final : public KVRZPRRequest {
public:
    CreateFeedRequest(std::optional<std::string> token, std::optional<std::string> latitude,
                      std::optional<std::string> longitude, std::optional<std::string> content,
                      std::optional<std::string> photoKey, std::optional<std::string> photoWidth,
                      std::optional<std::string> photoHeight)
        : token_(std::move(token)), latitude_(std::move(latitude)), longitude_(std::move(longitude)),
          content_(std::move(content)), photoKey_(std::move(photoKey)), photoWidth_(std::move(photoWidth)),
          photoHeight_(std::move(photoHeight)) {}

    std::string methodName() const override { return "CreateDongTai"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> latitude_;
    std::optional<std::string> longitude_;
    std::optional<std::string> content_;
    std::optional<std::string> photoKey_;
    std::optional<std::string> photoWidth_;
    std::optional<std::string> photoHeight_;
};

/// "CreateVideoFeed": a video post. The position is given as numbers and sent as their decimal text.
class CreateVideoFeedRequest final : public KVRZPRRequest {
public:
    CreateVideoFeedRequest(std::optional<std::string> token, std::optional<std::string> content, double latitude,
                           double longitude, std::optional<std::string> videoWidth,
                           std::optional<std::string> videoHeight, std::optional<std::string> videoKey,
                           std::optional<std::string> persistentId)
        : token_(std::move(token)), content_(std::move(content)), latitude_(latitude), longitude_(longitude),
          videoWidth_(std::move(videoWidth)), videoHeight_(std::move(videoHeight)), videoKey_(std::move(videoKey)),
          persistentId_(std::move(persistentId)) {}

    std::string methodName() const override { return "CreateVideoFeed"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> content_;
    double latitude_;
    double longitude_;
    std::optional<std::string> videoWidth_;
    std::optional<std::string> videoHeight_;
    std::optional<std::string> videoKey_;
    std::optional<std::string> persistentId_;
};

/// "GetUserReplyList": a page of messages about the user's posts ("type" "1" new, "2" history;
/// "end_time" local "yyyy-MM-dd HH:mm:ss").
class GetFeedMessagesRequest final : public KVRZPRRequest {
public:
    GetFeedMessagesRequest(std::optional<std::string> token, std::optional<std::string> pageNumber,
                           std::optional<std::string> pageSize, std::optional<std::string> type,
                           std::optional<std::string> endTime)
        : token_(std::move(token)), pageNumber_(std::move(pageNumber)), pageSize_(std::move(pageSize)),
          type_(std::move(type)), endTime_(std::move(endTime)) {}

    std::string methodName() const override { return "GetUserReplyList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> pageNumber_;
    std::optional<std::string> pageSize_;
    std::optional<std::string> type_;
    std::optional<std::string> endTime_;
};

/// "GetDongTaiBadgeForIOS": the count of new feed messages and the latest replier's avatar.
class GetDongTaiBadgeForIOSRequest final : public KVRZPRRequest {
public:
    explicit GetDongTaiBadgeForIOSRequest(std::optional<std::string> token) : token_(std::move(token)) {}

    std::string methodName() const override { return "GetDongTaiBadgeForIOS"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
};

} // namespace kvr
