/*
 * Builds the JSON bodies of the account requests. Each constructor maps its arguments to the
 * server's key names through a RequestBody chain and keeps the outcome in body_, which
 * requestBody() later returns as a copy, so a request can be read repeatedly and does not follow
 * later changes to the caller's values. Nearly all parameters share the type OptionalText, so two
 * swapped arguments still compile and simply travel under each other's key. Only sign-in and
 * sign-up by password alter a value on the way, by hashing it.
 */
#include "Models/HttpRequest/AccountRequests.h"

#include "Models/HttpRequest/RequestBody.h"
#include "foundation/Digest.h"

namespace kvr {

namespace {

/// The MD5 digest of a password, as the server takes it; no password gives none.
OptionalText passwordDigest(const OptionalText& password)
{
    // None is kept apart from an empty text: an empty but present password is still hashed and
    // yields a full digest, whereas none stays none and never reaches md5Hex.
    return password ? OptionalText(ns::Digest::md5Hex(*password)) : std::nullopt;
}

} // namespace

// Expects the password as typed. Passing a digest would hash it a second time and send a different
// value. client_is_encrypt is forwarded as given and does not switch the hashing on or off.
SignInRequest::SignInRequest(const OptionalText& mobile, const OptionalText& password,
                             const OptionalText& client_is_validate, const OptionalText& client_is_encrypt,
                             const OptionalText& sign_type, const OptionalText& udid)
    : body_(RequestBody()
                .add("mobile", mobile)
                .add("password", passwordDigest(password))
                .add("client_is_validate", client_is_validate)
                .add("client_is_encrypt", client_is_encrypt)
                .add("sign_type", sign_type)
                .add("udid", udid))
{
}

// Hashes the password as sign-in does, so both must keep using passwordDigest: if only one
// changed, an account created here would be sent a different password value at its next sign-in.
// The picture can be described twice, by "avatar" and by "photo_key", which are separate keys
// filled independently.
SignUpRequest::SignUpRequest(const OptionalText& mobile, const OptionalText& passWord, const OptionalText& nickName,
                             const OptionalText& avatar, const OptionalText& gender, const OptionalText& birthday,
                             const OptionalText& inviteCode, const OptionalText& clientIsEncrypt,
                             const OptionalText& signType, const OptionalText& udid, const OptionalText& photoKey,
                             const OptionalText& vericode)
    : body_(RequestBody()
                .add("mobile", mobile)
                .add("password", passwordDigest(passWord))
                .add("nickname", nickName)
                .add("avatar", avatar)
                .add("gender", gender)
                .add("birthday", birthday)
                .add("invite_code", inviteCode)
                .add("client_is_encrypt", clientIsEncrypt)
                .add("sign_type", signType)
                .add("udid", udid)
                .add("photo_key", photoKey)
                .add("vericode", vericode))
{
}

// Carries no password; the WeChat union id takes its place. One constructor serves both steps, and
// nothing here checks that the arguments suit the sign_type, so the caller decides which profile
// fields accompany which step.
WechatSignUpRequest::WechatSignUpRequest(const OptionalText& mobile, const OptionalText& nickname,
                                         const OptionalText& avatar, const OptionalText& gender,
                                         const OptionalText& birthday, const OptionalText& invite_code,
                                         const OptionalText& client_is_encrypt, const OptionalText& sign_type,
                                         const OptionalText& udid, const OptionalText& wechat_unionid,
                                         const OptionalText& photoKey, const OptionalText& platform,
                                         const OptionalText& vericode)
    : body_(RequestBody()
                .add("mobile", mobile)
                .add("nickname", nickname)
                .add("avatar", avatar)
                .add("gender", gender)
                .add("birthday", birthday)
                .add("invite_code", invite_code)
                .add("client_is_encrypt", client_is_encrypt)
                .add("sign_type", sign_type)
                .add("udid", udid)
                .add("wechat_unionid", wechat_unionid)
                .add("photo_key", photoKey)
                .add("platform", platform)
                .add("vericode", vericode))
{
}

// Differs from the WeChat body only in sending "qq_openid" in place of "wechat_unionid". A field
// added to one of the two usually has to be considered for the other.
QQSignUpRequest::QQSignUpRequest(const OptionalText& mobile, const OptionalText& nickname, const OptionalText& avatar,
                                 const OptionalText& gender, const OptionalText& birthday,
                                 const OptionalText& inviteCode, const OptionalText& clientIsEncrypt,
                                 const OptionalText& signType, const OptionalText& udid, const OptionalText& qqOpenID,
                                 const OptionalText& photoKey, const OptionalText& platform,
                                 const OptionalText& vericode)
    : body_(RequestBody()
                .add("mobile", mobile)
                .add("nickname", nickname)
                .add("avatar", avatar)
                .add("gender", gender)
                .add("birthday", birthday)
                .add("invite_code", inviteCode)
                .add("client_is_encrypt", clientIsEncrypt)
                .add("sign_type", signType)
                .add("udid", udid)
                .add("qq_openid", qqOpenID)
                .add("photo_key", photoKey)
                .add("platform", platform)
                .add("vericode", vericode))
{
}

// The key here is "union_id", although the sign-up sends the same kind of id as "wechat_unionid";
// the two are not interchangeable.
CheckWeChatUserRequest::CheckWeChatUserRequest(const OptionalText& unionId)
    : body_(RequestBody().add("union_id", unionId))
{
}

// Here the key matches the one used by the QQ sign-up.
CheckQQUserRequest::CheckQQUserRequest(const OptionalText& qqOpenID) : body_(RequestBody().add("qq_openid", qqOpenID)) {}

// The account already exists, so the session token identifies it and neither a phone number nor a
// password is included.
CompleteUserInfoRequest::CompleteUserInfoRequest(const OptionalText& token, const OptionalText& avatar,
                                                 const OptionalText& nickname, const OptionalText& gender,
                                                 const OptionalText& birthday, const OptionalText& photoKey,
                                                 const OptionalText& invite_code)
    : body_(RequestBody()
                .add("token", token)
                .add("avatar", avatar)
                .add("nickname", nickname)
                .add("gender", gender)
                .add("birthday", birthday)
                .add("photo_key", photoKey)
                .add("invite_code", invite_code))
{
}

// Uses the key "nick_name" with an underscore, whereas the sign-up and profile bodies say
// "nickname".
CheckNickNameIsExistRequest::CheckNickNameIsExistRequest(const OptionalText& nickName)
    : body_(RequestBody().add("nick_name", nickName))
{
}

// The purpose goes out as "typeid", without an underscore. A later check of the code has to name
// the same number and purpose: a code requested with "2" is checked with "2".
SendVericodeRequest::SendVericodeRequest(const OptionalText& mobile, const OptionalText& typeId,
                                         const OptionalText& clientIsValidate)
    : body_(RequestBody().add("mobile", mobile).add("typeid", typeId).add("client_is_validate", clientIsValidate))
{
}

CheckVericodeRequest::CheckVericodeRequest(const OptionalText& mobile, const OptionalText& typeId, const OptionalText& vericode)
    : body_(RequestBody().add("mobile", mobile).add("typeid", typeId).add("vericode", vericode))
{
}

// There is no token, since a user who forgot the password has no session; the number and the
// texted code stand in for it. Both passwords are forwarded unhashed by this constructor because
// they arrive as digests, and they are not compared here.
ResetPasswordRequest::ResetPasswordRequest(const OptionalText& mobile, const OptionalText& passWord,
                                           const OptionalText& passWord2, const OptionalText& clientIsEncrypt,
                                           const OptionalText& vericode)
    : body_(RequestBody()
                .add("mobile", mobile)
                .add("password", passWord)
                .add("password2", passWord2)
                .add("client_is_encrypt", clientIsEncrypt)
                .add("vericode", vericode))
{
}

// Both values go out exactly as received. Applying passwordDigest here as well would produce the
// digest of a digest.
EditPassWordRequest::EditPassWordRequest(const OptionalText& token, const OptionalText& oldPassword,
                                         const OptionalText& newPassword, const OptionalText& clientIsEncrypt,
                                         const OptionalText& editType)
    : body_(RequestBody()
                .add("token", token)
                .add("oldpassword", oldPassword)
                .add("newpassword", newPassword)
                .add("client_is_encrypt", clientIsEncrypt)
                .add("edit_type", editType))
{
}

// Sends the old and the new number side by side, together with the session token, the password
// digest and the code. The digest is passed through untouched, as in the other password changes.
UpdateMobileRequest::UpdateMobileRequest(const OptionalText& token, const OptionalText& currentMobile,
                                         const OptionalText& newMobile, const OptionalText& password,
                                         const OptionalText& clientIsEncrypt, const OptionalText& vericode)
    : body_(RequestBody()
                .add("token", token)
                .add("current_mobile", currentMobile)
                .add("new_mobile", newMobile)
                .add("password", password)
                .add("client_is_encrypt", clientIsEncrypt)
                .add("vericode", vericode))
{
}

LogoutRequest::LogoutRequest(const OptionalText& token) : body_(RequestBody().add("token", token)) {}

// Builds the same body and names the same server method as GetMemberInfoRequest below, so a change
// to one normally belongs in both.
GetMyselfInfoRequest::GetMyselfInfoRequest(const OptionalText& token) : body_(RequestBody().add("token", token)) {}

GetMemberInfoRequest::GetMemberInfoRequest(const OptionalText& token) : body_(RequestBody().add("token", token)) {}

// The field name is itself a value: changing the school sends "keyname" "school" and the new text
// under "keyvalue", not a key called "school".
UpdateUserInfoRequest::UpdateUserInfoRequest(const OptionalText& token, const OptionalText& keyName,
                                             const OptionalText& keyValue)
    : body_(RequestBody().add("token", token).add("keyname", keyName).add("keyvalue", keyValue))
{
}

// Here each field has its own key, in contrast to the single-field update above. The constructor
// does not compare with the stored profile, so the caller supplies all six values, including
// unchanged ones.
UpdateUserDetailV3Request::UpdateUserDetailV3Request(const OptionalText& token, const OptionalText& nickname,
                                                     const OptionalText& birthday, const OptionalText& sign,
                                                     const OptionalText& position, const OptionalText& school,
                                                     const OptionalText& hobbies)
    : body_(RequestBody()
                .add("token", token)
                .add("nickname", nickname)
                .add("birthday", birthday)
                .add("sign", sign)
                .add("position", position)
                .add("school", school)
                .add("hobbies", hobbies))
{
}

// This body has the same shape as those of the cover image and the album upload below. Only
// methodName() tells the server where the picture goes, so choosing the wrong class still sends a
// well-formed request.
UpdateMyselfAvatarRequest::UpdateMyselfAvatarRequest(const OptionalText& token, const OptionalText& photoKey)
    : body_(RequestBody().add("token", token).add("photo_key", photoKey))
{
}

SetUserCoverImageRequest::SetUserCoverImageRequest(const OptionalText& token, const OptionalText& photoKey)
    : body_(RequestBody().add("token", token).add("photo_key", photoKey))
{
}

UploadMyselfPhotoRequest::UploadMyselfPhotoRequest(const OptionalText& token, const OptionalText& photoKey)
    : body_(RequestBody().add("token", token).add("photo_key", photoKey))
{
}

// Takes the id of an album entry under "photo_id", not the upload key that the three requests
// above send as "photo_key".
DeleteUserPhotoRequest::DeleteUserPhotoRequest(const OptionalText& token, const OptionalText& photoId)
    : body_(RequestBody().add("token", token).add("photo_id", photoId))
{
}

SetUserViewTypeRequest::SetUserViewTypeRequest(const OptionalText& token, const OptionalText& viewType)
    : body_(RequestBody().add("token", token).add("view_type", viewType))
{
}

// Several keys differ from the parameter names. Note the similar pair: idCardPhoto goes to
// "img_idcard" and idCard to "id_card". Both photos must be uploaded beforehand, since only their
// keys travel here.
AuthenticationRequest::AuthenticationRequest(const OptionalText& token, const OptionalText& realName,
                                             const OptionalText& idCardPhoto, const OptionalText& profilePhoto,
                                             const OptionalText& idCard)
    : body_(RequestBody()
                .add("token", token)
                .add("truename", realName)
                .add("img_idcard", idCardPhoto)
                .add("img_profile", profilePhoto)
                .add("id_card", idCard))
{
}

GetPositionListRequest::GetPositionListRequest(const OptionalText& token) : body_(RequestBody().add("token", token)) {}

// Two tokens travel together: "token" and "user_token". Swapping them compiles but asks a
// different question.
JudgeUserIsGodRequest::JudgeUserIsGodRequest(const OptionalText& token, const OptionalText& userToken)
    : body_(RequestBody().add("token", token).add("user_token", userToken))
{
}

// Latitude comes before longitude, and both are already text, so the caller chooses the number
// format. The remaining fields are whatever the caller passes; none is looked up here.
UserUploadPositionRequest::UserUploadPositionRequest(const OptionalText& token, const OptionalText& lat,
                                                     const OptionalText& lng, const OptionalText& nickname,
                                                     const OptionalText& age, const OptionalText& gender,
                                                     const OptionalText& avatar, const OptionalText& playgames)
    : body_(RequestBody()
                .add("token", token)
                .add("lat", lat)
                .add("lng", lng)
                .add("nickname", nickname)
                .add("age", age)
                .add("gender", gender)
                .add("avatar", avatar)
                .add("playgames", playgames))
{
}

// The version goes out as "v_num", the one key here that does not resemble its parameter.
SetUserLivingsRequest::SetUserLivingsRequest(const OptionalText& token, const OptionalText& apiVersion,
                                             const OptionalText& platform, const OptionalText& deviceName,
                                             const OptionalText& udid)
    : body_(RequestBody()
                .add("token", token)
                .add("v_num", apiVersion)
                .add("platform", platform)
                .add("device_name", deviceName)
                .add("udid", udid))
{
}

// The platform is sent as "sns_platform", since it names where the content was shared; the device
// report above uses plain "platform" for its own value.
FinishedShareSnsRequest::FinishedShareSnsRequest(const OptionalText& token, const OptionalText& platform,
                                                 const OptionalText& contentType)
    : body_(RequestBody().add("token", token).add("sns_platform", platform).add("content_type", contentType))
{
}

// The pictures form a list under one key instead of a single text. The list is forwarded without
// counting its entries, so the limit on pictures has to be kept by the caller.
SuggestionRequest::SuggestionRequest(const OptionalText& token, const OptionalText& content,
                                     const std::optional<std::vector<std::string>>& pic_urls)
    : body_(RequestBody().add("token", token).add("content", content).add("pic_urls", pic_urls))
{
}

} // namespace kvr
