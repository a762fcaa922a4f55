#pragma once
// Remote methods of other users and the social graph: follows, stars, the black list, user lists
// and searches, nearby users, profiles, the chat gate, reports, remark names and god loves. Every
// field is text ("pageno" is the zero-based page index as decimal text) unless said otherwise.
#include "Models/HttpRequest/KVRZPRRequest.h"
#include "Models/HttpRequest/RequestBody.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// "SetStarFriend": "is_star" "1" stars a followed user, "0" unstars.
class SetStarFriendRequest final : public KVRZPRRequest {
public:
    SetStarFriendRequest(const OptionalText& token, const OptionalText& user_token, const OptionalText& is_star);
    std::string methodName() const override { return "SetStarFriend"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

class FollowUserRequest final : public KVRZPRRequest {
public:
    FollowUserRequest(const OptionalText& token, const OptionalText& userToken);
    std::string methodName() const override { return "FollowUser"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

class UnFollowUserRequest final : public KVRZPRRequest {
public:
    UnFollowUserRequest(const OptionalText& token, const OptionalText& userToken);
    std::string methodName() const override { return "UnFollowUser"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "SetBlackUser": puts the user on the black list.
class UnfriendRequest final : public KVRZPRRequest {
public:
    UnfriendRequest(const OptionalText& token, const OptionalText& userToken);
    std::string methodName() const override { return "SetBlackUser"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetBlackUserList": "result" is a list of User.
class GetBlackUserListRequest final : public KVRZPRRequest {
public:
    explicit GetBlackUserListRequest(const OptionalText& token);
    std::string methodName() const override { return "GetBlackUserList"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

class GetFriendsListRequest final : public KVRZPRRequest {
public:
    explicit GetFriendsListRequest(const OptionalText& token);
    std::string methodName() const override { return "GetFriendsList"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetFavoritesList": "result" is a FavoriteList.
class GetFavoritesListRequest final : public KVRZPRRequest {
public:
    GetFavoritesListRequest(const OptionalText& token, const OptionalText& pageNumber, const OptionalText& pageSize);
    std::string methodName() const override { return "GetFavoritesList"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetFansList": "result" is a FansList.
class GetFansListRequest final : public KVRZPRRequest {
public:
    GetFansListRequest(const OptionalText& token, const OptionalText& pageNumber, const OptionalText& pageSize);
    std::string methodName() const override { return "GetFansList"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetFansAndFavoritesCount": "result" holds "fans_count", "favorites_count", "group_count" and
/// "activity_count".
class GetFansAndFavoritesCountRequest final : public KVRZPRRequest {
public:
    explicit GetFansAndFavoritesCountRequest(const OptionalText& token);
    std::string methodName() const override { return "GetFansAndFavoritesCount"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

class SearchFavoriteUserListRequest final : public KVRZPRRequest {
public:
    SearchFavoriteUserListRequest(const OptionalText& token, const OptionalText& keyword);
    std::string methodName() const override { return "SearchFavoriteUserList"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "SearchFavoriteUserList" as the contacts search sends it: followed users matching the keyword.
class SearchFollowingUserRequest final : public KVRZPRRequest {
public:
    SearchFollowingUserRequest(const OptionalText& token, const OptionalText& keyword);
    std::string methodName() const override { return "SearchFavoriteUserList"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "SearchUser": always asks for pages of 100 users.
class SearchUserRequest final : public KVRZPRRequest {
public:
    SearchUserRequest(const OptionalText& token, const OptionalText& keyword, const OptionalText& pageNumber);
    std::string methodName() const override { return "SearchUser"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

class GetRecommendUsersRequest final : public KVRZPRRequest {
public:
    GetRecommendUsersRequest(const OptionalText& token, const OptionalText& pageNumber, const OptionalText& pageSize);
    std::string methodName() const override { return "GetRecomandUsers"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetNearUsers": users around a position. "gender" empty for everybody, "0" women, "1" men;
/// "sectimes" the online window in seconds; "game_list" category ids, an absent list sent as [].
class GetNearUsersRequest final : public KVRZPRRequest {
public:
    GetNearUsersRequest(const OptionalText& token, const OptionalText& latitude, const OptionalText& longitude,
                        const OptionalText& pageNumber, const OptionalText& pageSize, const OptionalText& gender,
                        const OptionalText& sectTimes, const std::optional<std::vector<std::string>>& gameList,
                        const OptionalText& age);
    std::string methodName() const override { return "GetNearUsers"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetUserProfile": "result" is a UserProfile, its "dongtai_list" the user's latest feeds.
class GetUserProfileRequest final : public KVRZPRRequest {
public:
    GetUserProfileRequest(const OptionalText& token, const OptionalText& userToken);
    std::string methodName() const override { return "GetUserProfile"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetUserSimpleInfo": the "nickname" and "avatar" of the caller of an incoming call.
class GetUserSimpleInfoRequest final : public KVRZPRRequest {
public:
    GetUserSimpleInfoRequest(const OptionalText& token, const OptionalText& userToken);
    std::string methodName() const override { return "GetUserSimpleInfo"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetChatUserIdentity": whether the viewer may chat with the partner, and their follows.
class GetChatUserIdentityRequest final : public KVRZPRRequest {
public:
    GetChatUserIdentityRequest(const OptionalText& token, const OptionalText& userToken);
    std::string methodName() const override { return "GetChatUserIdentity"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "JuBaoUser": reports a user. The session token travels as "from_token" (this method has no
/// "token"); report type 0 is sent as "person", 1 as "group", any other as empty text. The reason
/// is one of "fraud", "politics", "infringe", "affront", "erotic" and "advertise"; the images are
/// the keys of up to four uploaded pictures.
class ReportRequest final : public KVRZPRRequest {
public:
    enum ReportType : int { Person = 0, Group = 1 };

    ReportRequest(const OptionalText& token, const OptionalText& userToken, int reportType,
                  const OptionalText& reasonName, const OptionalText& description,
                  const std::optional<std::vector<std::string>>& images);
    std::string methodName() const override { return "JuBaoUser"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "SetNameAlias": the remark name of a user; empty text removes it.
class SetNameAliasRequest final : public KVRZPRRequest {
public:
    SetNameAliasRequest(const OptionalText& token, const OptionalText& userToken, const OptionalText& aliasName);
    std::string methodName() const override { return "SetNameAlias"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "CreateGodLoveLog": gives a god one love.
class LoveGodRequest final : public KVRZPRRequest {
public:
    LoveGodRequest(const OptionalText& token, const OptionalText& godId);
    std::string methodName() const override { return "CreateGodLoveLog"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetGodLoveLog": "result" is a list of GodLoveLog, the users who loved the current god.
class GetGodLoveLogRequest final : public KVRZPRRequest {
public:
    GetGodLoveLogRequest(const OptionalText& token, const OptionalText& godId, const OptionalText& pageNo,
                         const OptionalText& pageSize);
    std::string methodName() const override { return "GetGodLoveLog"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "CheckUserChat": hands a chat text with both users' names and avatars to the server's check.
class ReportCashOrderRequest final : public KVRZPRRequest {
public:
    ReportCashOrderRequest(const OptionalText& token, const OptionalText& other_token, const OptionalText& user_name,
                           const OptionalText& user_avatar, const OptionalText& user_gender,
                           const OptionalText& other_name, const OptionalText& other_avatar,
                           const OptionalText& content);
    std::string methodName() const override { return "CheckUserChat"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetUserGroup": "result" is a list of Group.
class GetUserGroupRequest final : public KVRZPRRequest {
public:
    GetUserGroupRequest(const OptionalText& token, const OptionalText& pagesize);
    std::string methodName() const override { return "GetUserGroup"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

} // namespace kvr
