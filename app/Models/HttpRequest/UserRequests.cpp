/*
 * Turns the arguments of the user and social requests into JSON bodies during construction, so a
 * request object carries a fixed body_ that requestBody() copies out. Absent arguments lose their
 * key, apart from the game list of GetNearUsersRequest, which becomes an empty array. Several
 * classes send identical bodies and are told apart by methodName() alone. The order of the add()
 * calls does not affect the result, since nlohmann::json keeps object keys sorted by default.
 */
#include "Models/HttpRequest/UserRequests.h"

#include "Models/HttpRequest/RequestBody.h"

namespace kvr {

namespace {

/// The number of users a "SearchUser" page holds, whatever the caller asks for.
constexpr char kSearchUserPageSize[] = "100";

/// The "type_code" of a report type.
std::string reportTypeCode(int reportType)
{
    // The parameter is a plain int, so values outside ReportType can arrive here and need the
    // default branch.
    switch (reportType) {
    case ReportRequest::Person:
        return "person";
    case ReportRequest::Group:
        return "group";
    // Empty text is still a value, so "type_code" stays in the body: a report type of 2 is sent as
    // "type_code": "".
    default:
        return "";
    }
}

} // namespace

SetStarFriendRequest::SetStarFriendRequest(const OptionalText& token, const OptionalText& user_token,
                                           const OptionalText& is_star)
    : body_(RequestBody().add("token", token).add("user_token", user_token).add("is_star", is_star))
{
}

// Following, unfollowing and blacklisting share this body, so the choice of class alone decides
// what happens to the user named by "user_token".
FollowUserRequest::FollowUserRequest(const OptionalText& token, const OptionalText& userToken)
    : body_(RequestBody().add("token", token).add("user_token", userToken))
{
}

UnFollowUserRequest::UnFollowUserRequest(const OptionalText& token, const OptionalText& userToken)
    : body_(RequestBody().add("token", token).add("user_token", userToken))
{
}

UnfriendRequest::UnfriendRequest(const OptionalText& token, const OptionalText& userToken)
    : body_(RequestBody().add("token", token).add("user_token", userToken))
{
}

GetBlackUserListRequest::GetBlackUserListRequest(const OptionalText& token) : body_(RequestBody().add("token", token)) {}

GetFriendsListRequest::GetFriendsListRequest(const OptionalText& token) : body_(RequestBody().add("token", token)) {}

// Page index and size stay JSON strings: "0" and "20" are sent as "pageno": "0" and "pagesize":
// "20", not as numbers.
GetFavoritesListRequest::GetFavoritesListRequest(const OptionalText& token, const OptionalText& pageNumber,
                                                 const OptionalText& pageSize)
    : body_(RequestBody().add("token", token).add("pageno", pageNumber).add("pagesize", pageSize))
{
}

GetFansListRequest::GetFansListRequest(const OptionalText& token, const OptionalText& pageNumber,
                                       const OptionalText& pageSize)
    : body_(RequestBody().add("token", token).add("pageno", pageNumber).add("pagesize", pageSize))
{
}

GetFansAndFavoritesCountRequest::GetFansAndFavoritesCountRequest(const OptionalText& token)
    : body_(RequestBody().add("token", token))
{
}

SearchFavoriteUserListRequest::SearchFavoriteUserListRequest(const OptionalText& token, const OptionalText& keyword)
    : body_(RequestBody().add("token", token).add("keyword", keyword))
{
}

// Sends the same method name and keys as SearchFavoriteUserListRequest, so a change to the keys of
// one has to be repeated in the other.
SearchFollowingUserRequest::SearchFollowingUserRequest(const OptionalText& token, const OptionalText& keyword)
    : body_(RequestBody().add("token", token).add("keyword", keyword))
{
}

// Callers move through the matches with pageNumber alone. With a fixed size of 100 and a
// zero-based index, page "2" starts after the first 200 matches.
SearchUserRequest::SearchUserRequest(const OptionalText& token, const OptionalText& keyword,
                                     const OptionalText& pageNumber)
    : body_(RequestBody()
                .add("token", token)
                .add("keyword", keyword)
                .add("pageno", pageNumber)
                .add("pagesize", OptionalText(kSearchUserPageSize)))
{
}

GetRecommendUsersRequest::GetRecommendUsersRequest(const OptionalText& token, const OptionalText& pageNumber,
                                                   const OptionalText& pageSize)
    : body_(RequestBody().add("token", token).add("pageno", pageNumber).add("pagesize", pageSize))
{
}

// An absent gameList is replaced by an empty vector before add() sees it, because add() would
// otherwise drop the key: std::nullopt gives "game_list": [], and {"3", "7"} gives ["3", "7"]. The
// other fields get no such default, so "everybody" has to be passed as an empty gender text if the
// "gender" key is to be sent.
GetNearUsersRequest::GetNearUsersRequest(const OptionalText& token, const OptionalText& latitude,
                                         const OptionalText& longitude, const OptionalText& pageNumber,
                                         const OptionalText& pageSize, const OptionalText& gender,
                                         const OptionalText& sectTimes,
                                         const std::optional<std::vector<std::string>>& gameList,
                                         const OptionalText& age)
    : body_(RequestBody()
                .add("token", token)
                .add("lat", latitude)
                .add("lng", longitude)
                .add("pageno", pageNumber)
                .add("pagesize", pageSize)
                .add("gender", gender)
                .add("sectimes", sectTimes)
                .add("game_list", std::optional(gameList.value_or(std::vector<std::string>())))
                .add("age", age))
{
}

GetUserProfileRequest::GetUserProfileRequest(const OptionalText& token, const OptionalText& userToken)
    : body_(RequestBody().add("token", token).add("user_token", userToken))
{
}

GetUserSimpleInfoRequest::GetUserSimpleInfoRequest(const OptionalText& token, const OptionalText& userToken)
    : body_(RequestBody().add("token", token).add("user_token", userToken))
{
}

GetChatUserIdentityRequest::GetChatUserIdentityRequest(const OptionalText& token, const OptionalText& userToken)
    : body_(RequestBody().add("token", token).add("user_token", userToken))
{
}

// The reported user's token goes out as "to_token", opposite the session token in "from_token";
// swapping the two arguments would compile and reverse the report. The images are handled
// differently from the game list of GetNearUsersRequest: std::nullopt leaves "pic_urls" out, while
// an empty vector sends [].
ReportRequest::ReportRequest(const OptionalText& token, const OptionalText& userToken, int reportType,
                             const OptionalText& reasonName, const OptionalText& description,
                             const std::optional<std::vector<std::string>>& images)
    : body_(RequestBody()
                .add("from_token", token)
                .add("type_code", OptionalText(reportTypeCode(reportType)))
                .add("reason_name", reasonName)
                .add("to_token", userToken)
                .add("brief_desc", description)
                .add("pic_urls", images))
{
}

// Removing a remark name takes a present but empty aliasName, which sends "alias_name": "". With
// std::nullopt the key is missing from the body, which is not the same request.
SetNameAliasRequest::SetNameAliasRequest(const OptionalText& token, const OptionalText& userToken,
                                         const OptionalText& aliasName)
    : body_(RequestBody().add("token", token).add("user_token", userToken).add("alias_name", aliasName))
{
}

LoveGodRequest::LoveGodRequest(const OptionalText& token, const OptionalText& godId)
    : body_(RequestBody().add("token", token).add("god_id", godId))
{
}

// The page fields follow the same text convention as the other paged lists, narrowed here to one
// god by "god_id".
GetGodLoveLogRequest::GetGodLoveLogRequest(const OptionalText& token, const OptionalText& godId,
                                           const OptionalText& pageNo, const OptionalText& pageSize)
    : body_(RequestBody().add("token", token).add("god_id", godId).add("pageno", pageNo).add("pagesize", pageSize))
{
}

// All eight parameters have the same type, so the compiler does not notice swapped arguments. The
// order is the two tokens, then the user's name, avatar and gender, then the other side's name and
// avatar, and the chat text last. A gender is sent for the user only.
ReportCashOrderRequest::ReportCashOrderRequest(const OptionalText& token, const OptionalText& other_token,
                                               const OptionalText& user_name, const OptionalText& user_avatar,
                                               const OptionalText& user_gender, const OptionalText& other_name,
                                               const OptionalText& other_avatar, const OptionalText& content)
    : body_(RequestBody()
                .add("token", token)
                .add("other_token", other_token)
                .add("user_name", user_name)
                .add("user_avatar", user_avatar)
                .add("user_gender", user_gender)
                .add("other_name", other_name)
                .add("other_avatar", other_avatar)
                .add("content", content))
{
}

// The body has a page size but no "pageno", so pagesize is the caller's only control over how much
// of the list is requested.
GetUserGroupRequest::GetUserGroupRequest(const OptionalText& token, const OptionalText& pagesize)
    : body_(RequestBody().add("token", token).add("pagesize", pagesize))
{
}

} // namespace kvr
