/*
 * Checks the account, settings, upload and user request objects by reading their method name, JSON
 * body and timeout, without starting a request. One table-driven test builds a request per row
 * through maker() and compares its name and body keys, while the tests after it check values that
 * a key comparison cannot see. Those cover password digests, absent against empty arguments,
 * fields a request fills in itself, and timeouts. The tests share nothing but constants, so they
 * can run in any order.
 */
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/SettingsRequests.h"
#include "Models/HttpRequest/UploadRequests.h"
#include "Models/HttpRequest/UserRequests.h"

#include "foundation/Digest.h"
#include "support/PlatformTest.h"
#include "support/JsonKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace kvr::test {
namespace {

using nlohmann::json;
using Keys = std::set<std::string>;

// One table row. Holding a factory instead of a finished object lets rows for unrelated request
// classes share one array, and each request is built only when the loop reaches its row.
struct RequestCase {
    std::function<std::shared_ptr<KVRZPRRequest>()> make;
    std::string method;
    Keys keys;
};

// Only Request is named at the call; the argument types are deduced. Because Args is taken by
// value, a string literal decays to const char* and a std::string such as the token is copied. The
// arguments must therefore convert to the constructor's parameter types from those deduced types,
// which is why list arguments are passed as a ready-made optional vector instead of a braced list.
template <class Request, class... Args>
std::function<std::shared_ptr<KVRZPRRequest>()> maker(Args... args)
{
    // Captures by value, since args are gone once maker() returns. The captured const char*
    // pointers stay valid because they point at string literals; a pointer into a temporary string
    // would dangle by the time the row is built.
    return [=] { return std::make_shared<Request>(args...); };
}

// Holds a value, so a request given this list has something to send under its list key. It is an
// optional to match constructors that also accept std::nullopt for the same argument.
const std::optional<std::vector<std::string>> kKeys = std::vector<std::string>{"upload/A.jpg", "upload/B.jpg"};

// Adds nothing to PlatformTest; it gives these tests their suite name and whatever set-up the base
// class runs around each of them.
class AccountRequestsTest : public PlatformTest {};

// Every request class of the account, settings, upload and user methods, built with sample
// values: its method name and the exact set of keys of its body.
TEST_F(AccountRequestsTest, EveryClassSendsItsMethodWithExactlyItsKeys)
{
    const std::string t = "tok";
    // Each key set lists what the body must hold, not what the caller passes: SearchUser gets no
    // page size here yet must send pagesize. Empty strings still count as values, so GetTagList
    // built with "" must carry token. Method names and keys are compared literally, including
    // spellings such as GetRecomandUsers, so tidying one here makes its row fail. Two classes may
    // share a method name, as the GetMemberInfo and SearchFavoriteUserList rows do.
    const RequestCase cases[] = {
        {maker<SignInRequest>("13800138000", "pw", "1", "1", "1", "udid"), "SignIn",
         {"mobile", "password", "client_is_validate", "client_is_encrypt", "sign_type", "udid"}},
        {maker<SignUpRequest>("m", "pw", "n", "", "1", "1990-01-01", "", "1", "1", "u", "upload/k.jpg", "1234"),
         "SignUp",
         {"mobile", "password", "nickname", "avatar", "gender", "birthday", "invite_code", "client_is_encrypt",
          "sign_type", "udid", "photo_key", "vericode"}},
        {maker<WechatSignUpRequest>("m", "n", "", "1", "b", "", "1", "1", "u", "union", "k", "iOS", "1234"),
         "WechatSignUp",
         {"mobile", "nickname", "avatar", "gender", "birthday", "invite_code", "client_is_encrypt", "sign_type", "udid",
          "wechat_unionid", "photo_key", "platform", "vericode"}},
        {maker<QQSignUpRequest>("m", "n", "", "1", "b", "", "1", "1", "u", "open", "k", "iOS", "1234"), "QQSignUp",
         {"mobile", "nickname", "avatar", "gender", "birthday", "invite_code", "client_is_encrypt", "sign_type", "udid",
          "qq_openid", "photo_key", "platform", "vericode"}},
        {maker<CheckWeChatUserRequest>("union"), "CheckWeChatUser", {"union_id"}},
        {maker<CheckQQUserRequest>("open"), "CheckQQUser", {"qq_openid"}},
        {maker<CompleteUserInfoRequest>(t, "", "n", "0", "b", "k", ""), "CompleteUserInfo",
         {"token", "avatar", "nickname", "gender", "birthday", "photo_key", "invite_code"}},
        {maker<CheckNickNameIsExistRequest>("n"), "CheckNickNameIsExist", {"nick_name"}},
        {maker<SendVericodeRequest>("m", "1", "1"), "SendVericode", {"mobile", "typeid", "client_is_validate"}},
        {maker<ResetPasswordRequest>("m", "d1", "d2", "1", "1234"), "ResetPassword",
         {"mobile", "password", "password2", "client_is_encrypt", "vericode"}},
        {maker<EditPassWordRequest>(t, "d1", "d2", "1", "1"), "EditPassword",
         {"token", "oldpassword", "newpassword", "client_is_encrypt", "edit_type"}},
        {maker<UpdateMobileRequest>(t, "m1", "m2", "d", "1", "1234"), "UpdateMobile",
         {"token", "current_mobile", "new_mobile", "password", "client_is_encrypt", "vericode"}},
        {maker<LogoutRequest>(t), "Logout", {"token"}},
        {maker<GetMyselfInfoRequest>(t), "GetMemberInfo", {"token"}},
        {maker<GetMemberInfoRequest>(t), "GetMemberInfo", {"token"}},
        {maker<UpdateUserInfoRequest>(t, "birthday", "1990-01-01"), "UpdateUserInfo", {"token", "keyname", "keyvalue"}},
        {maker<UpdateUserDetailV3Request>(t, "n", "b", "s", "p", "sc", "h"), "UpdateUserDetailV3",
         {"token", "nickname", "birthday", "sign", "position", "school", "hobbies"}},
        {maker<UpdateMyselfAvatarRequest>(t, "k"), "UpdateAvatar", {"token", "photo_key"}},
        {maker<SetUserCoverImageRequest>(t, "k"), "SetUserCoverImage", {"token", "photo_key"}},
        {maker<UploadMyselfPhotoRequest>(t, "k"), "UploadUserPhoto", {"token", "photo_key"}},
        {maker<DeleteUserPhotoRequest>(t, "7"), "DeleteUserPhoto", {"token", "photo_id"}},
        {maker<SetUserViewTypeRequest>(t, "2"), "SetUserViewType", {"token", "view_type"}},
        {maker<AuthenticationRequest>(t, "name", "k1", "k2", "id"), "UserAuth",
         {"token", "truename", "img_idcard", "img_profile", "id_card"}},
        {maker<GetPositionListRequest>(t), "GetPositionList", {"token"}},
        {maker<JudgeUserIsGodRequest>(t, "u"), "JudgeUserIsGod", {"token", "user_token"}},
        {maker<UserUploadPositionRequest>(t, "31.2", "121.4", "n", "28", "1", "a", ""), "UserUploadPosition",
         {"token", "lat", "lng", "nickname", "age", "gender", "avatar", "playgames"}},
        {maker<SetUserLivingsRequest>(t, "35", "iOS", "iPhone 6", "u"), "SetUserLivings",
         {"token", "v_num", "platform", "device_name", "udid"}},
        {maker<FinishedShareSnsRequest>(t, "wx", ""), "FinishedShareSns", {"token", "sns_platform", "content_type"}},
        {maker<SuggestionRequest>(t, "text", kKeys), "CreateSuggestion", {"token", "content", "pic_urls"}},
        {maker<GetSimpleSettingsRequest>("35"), "GetSimpleSetting", {"v_num"}},
        {maker<GetAppSettingsRequest>(t), "GetAppSettings", {"token"}},
        {maker<GetLastVersionRequest>("ios"), "GetLastVersion", {"platform"}},
        {maker<GetTagsRequest>(""), "GetTagList", {"token"}},
        {maker<ShowOrderShareInfoRequest>(t), "ShowShareInfo", {"token"}},
        {maker<GetIncNotifyRequest>(t, GetIncNotifyRequest::kNoEarlierNotice, "order"), "GetIncNotify",
         {"token", "update_time", "notify_category"}},
        {maker<GetPublicNoticeRequest>(t, "2024-05-20 10:00:00"), "GetSystemMsg", {"token", "update_time"}},
        {maker<GetGameListRequest>(t, std::optional(kPinnedNow)), "GetGameList", {"token", "activity_type"}},
        {maker<GetQiNiuTokenRequest>(t), "GetQiNiuUploadToken", {"token"}},
        {maker<GetQiNiuVideoUploadTokenRequest>(t), "GetQiNiuVideoUploadToken", {"token"}},
        {maker<GetAliyunSTSRequest>(t, "1"), "GetALiyunSts", {"token", "sts_type"}},
        {maker<SetStarFriendRequest>(t, "u", "1"), "SetStarFriend", {"token", "user_token", "is_star"}},
        {maker<FollowUserRequest>(t, "u"), "FollowUser", {"token", "user_token"}},
        {maker<UnFollowUserRequest>(t, "u"), "UnFollowUser", {"token", "user_token"}},
        {maker<UnfriendRequest>(t, "u"), "SetBlackUser", {"token", "user_token"}},
        {maker<GetBlackUserListRequest>(t), "GetBlackUserList", {"token"}},
        {maker<GetFriendsListRequest>(t), "GetFriendsList", {"token"}},
        {maker<GetFavoritesListRequest>(t, "0", "1000"), "GetFavoritesList", {"token", "pageno", "pagesize"}},
        {maker<GetFansListRequest>(t, "0", "10000"), "GetFansList", {"token", "pageno", "pagesize"}},
        {maker<GetFansAndFavoritesCountRequest>(t), "GetFansAndFavoritesCount", {"token"}},
        {maker<SearchFavoriteUserListRequest>(t, "k"), "SearchFavoriteUserList", {"token", "keyword"}},
        {maker<SearchFollowingUserRequest>(t, "k"), "SearchFavoriteUserList", {"token", "keyword"}},
        {maker<SearchUserRequest>(t, "k", "0"), "SearchUser", {"token", "keyword", "pageno", "pagesize"}},
        {maker<GetRecommendUsersRequest>(t, "0", "20"), "GetRecomandUsers", {"token", "pageno", "pagesize"}},
        {maker<GetNearUsersRequest>(t, "31.2", "121.4", "0", "20", "", "259200", kKeys, ""), "GetNearUsers",
         {"token", "lat", "lng", "pageno", "pagesize", "gender", "sectimes", "game_list", "age"}},
        {maker<GetUserProfileRequest>(t, "u"), "GetUserProfile", {"token", "user_token"}},
        {maker<GetUserSimpleInfoRequest>(t, "u"), "GetUserSimpleInfo", {"token", "user_token"}},
        {maker<GetChatUserIdentityRequest>(t, "u"), "GetChatUserIdentity", {"token", "user_token"}},
        {maker<ReportRequest>(t, "u", 0, "fraud", "text", kKeys), "JuBaoUser",
         {"from_token", "type_code", "reason_name", "to_token", "brief_desc", "pic_urls"}},
        {maker<SetNameAliasRequest>(t, "u", ""), "SetNameAlias", {"token", "user_token", "alias_name"}},
        {maker<LoveGodRequest>(t, "9"), "CreateGodLoveLog", {"token", "god_id"}},
        {maker<GetGodLoveLogRequest>(t, "9", "0", "20"), "GetGodLoveLog", {"token", "god_id", "pageno", "pagesize"}},
        {maker<ReportCashOrderRequest>(t, "o", "n", "a", "1", "on", "oa", "hi"), "CheckUserChat",
         {"token", "other_token", "user_name", "user_avatar", "user_gender", "other_name", "other_avatar", "content"}},
        {maker<GetUserGroupRequest>(t, "100"), "GetUserGroup", {"token", "pagesize"}},
    };
    for (const auto& c : cases) {
        const auto request = c.make();
        EXPECT_EQ(request->methodName(), c.method);
        // Set equality fails on a missing key as well as on an extra one, and the order in which a
        // row lists its keys does not matter. The method name is added to the message because all
        // rows fail at this same line.
        EXPECT_EQ(keysOf(request->requestBody()), c.keys) << c.method;
    }
}

// The plain password goes into the constructor and must come out of the body as its MD5 hex text.
// ResetPassword is the opposite case: its caller has already made the digests, so hashing there
// again would change them.
TEST_F(AccountRequestsTest, SignInAndSignUpSendOnlyThePasswordDigest)
{
    // The expected value comes from the project's own digest function, so the next two checks pin
    // its form independently: MD5 is 16 bytes, hence 32 hex digits, and upper-case letters would
    // be rejected.
    const auto digest = ns::Digest::md5Hex("s3cret!");
    ASSERT_EQ(digest.size(), 32u);
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);

    // The request is a temporary that ends with this statement; auto stores the body as an object
    // of its own, so it can be read afterwards.
    const auto signIn = SignInRequest("13800138000", "s3cret!", "1", "1", "1", "udid").requestBody();
    const auto signUp =
        SignUpRequest("13800138000", "s3cret!", "n", "", "1", "b", "", "1", "1", "udid", "k", "1234").requestBody();
    // The body is const, and the const operator[] of nlohmann::json requires the key to exist
    // instead of adding it. The key table above is what checks that password is present.
    EXPECT_EQ(signIn["password"], digest);
    EXPECT_EQ(signUp["password"], digest);
    EXPECT_EQ(signUp["vericode"], "1234");

    // The other methods take their caller's digests as they are.
    const auto reset = ResetPasswordRequest("m", "d1", "d2", "1", "1234").requestBody();
    // Different sample texts for the two fields make a swap of password and password2 visible.
    EXPECT_EQ(reset["password"], "d1");
    EXPECT_EQ(reset["password2"], "d2");
}

// std::nullopt and "" mean different things to a request: the first drops the key, the second
// sends the key with empty text.
TEST_F(AccountRequestsTest, AbsentValuesAreLeftOutAndEmptyTextIsSent)
{
    const auto body = SignInRequest("m", std::nullopt, "", "1", "1", std::nullopt).requestBody();
    // Compares the whole object, so a password or udid key sent as null or as empty text would
    // fail too. The absent password in particular must not turn into the digest of an empty
    // string.
    EXPECT_EQ(body, (json{{"mobile", "m"}, {"client_is_validate", ""}, {"client_is_encrypt", "1"}, {"sign_type", "1"}}));
}

TEST_F(AccountRequestsTest, FieldsTheRequestsFixThemselves)
{
    // SearchUser asks for pages of 100 whatever the caller passes; a nearby-users request without a
    // game list sends []; lists travel as JSON arrays.
    EXPECT_EQ(SearchUserRequest("t", "k", "3").requestBody()["pagesize"], "100");
    // Paired with the fixed page size: the page number is still the caller's, and it stays text.
    EXPECT_EQ(SearchUserRequest("t", "k", "3").requestBody()["pageno"], "3");
    // An exception to leaving absent values out: std::nullopt for the game list must still produce
    // the key. An empty array also differs from null in this comparison.
    EXPECT_EQ(GetNearUsersRequest("t", "1", "2", "0", "20", "", "259200", std::nullopt, "").requestBody()["game_list"],
              json::array());
    EXPECT_EQ(ReportRequest("t", "u", 1, "fraud", "", kKeys).requestBody()["pic_urls"],
              json({"upload/A.jpg", "upload/B.jpg"}));

    // The report type travels as a name; a type other than person or group as empty text.
    const std::pair<int, std::string> types[] = {{0, "person"}, {1, "group"}, {2, ""}, {-1, ""}};
    // The types 2 and -1 lie just outside the two named values on either side, so both ends of the
    // range are covered.
    for (const auto& [type, code] : types) {
        const auto body = ReportRequest("from", "to", type, "fraud", "d", std::nullopt).requestBody();
        EXPECT_EQ(body["type_code"], code) << type;
        // Sender and receiver get different texts here because swapping the two tokens would leave
        // the key set unchanged and pass the table test.
        EXPECT_EQ(body["from_token"], "from");
        EXPECT_EQ(body["to_token"], "to");
    }

    // The game-list time is the device's local time (Asia/Shanghai under test).
    EXPECT_EQ(GetGameListRequest("t", kPinnedNow).requestBody()["activity_type"], "2024-05-20 10:00:00");
    // Without a time the key disappears altogether, unlike the game list of a nearby-users
    // request, which is sent empty.
    EXPECT_FALSE(GetGameListRequest("t", std::nullopt).requestBody().contains("activity_type"));
}

// Compares the short timeout of 5 with the 60 of another settings request, so shortening the
// timeout for both would be noticed.
TEST_F(AccountRequestsTest, OnlyTheSimpleSettingsGiveUpEarly)
{
    EXPECT_EQ(GetSimpleSettingsRequest("35").requestTimeoutInterval(), 5);
    EXPECT_EQ(GetAppSettingsRequest("t").requestTimeoutInterval(), 60);
}

} // namespace
} // namespace kvr::test
