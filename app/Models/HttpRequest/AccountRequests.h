#pragma once
// Remote methods of the account: signing in and up (phone number and password, WeChat, QQ), phone
// verification and passwords, the current user's profile, and the device reports. Passwords travel
// only as the MD5 digest of their UTF-8 bytes (32 lower-case hex digits): SignInRequest and
// SignUpRequest compute it themselves, the other methods take the digest from their caller. The
// requests that complete a verification send the code the user typed as "vericode".
#include "Models/HttpRequest/KVRZPRRequest.h"
#include "Models/HttpRequest/RequestBody.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kvr {

// Sign-in and sign-up; the results fill a Myself.

/// "SignIn": "result" is the Myself of the user.
class SignInRequest final : public KVRZPRRequest {
public:
    /// "8020": the number or the password was refused; "msg" says why.
    static constexpr char kCodeRefused[] = "8020";

    SignInRequest(const OptionalText& mobile, const OptionalText& password, const OptionalText& client_is_validate,
                  const OptionalText& client_is_encrypt, const OptionalText& sign_type, const OptionalText& udid);
    std::string methodName() const override { return "SignIn"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "SignUp": a new account with a phone number and password; "result" is its Myself.
class SignUpRequest final : public KVRZPRRequest {
public:
    /// "8020": the sign-up was refused; "msg" says why.
    static constexpr char kCodeRefused[] = "8020";

    SignUpRequest(const OptionalText& mobile, const OptionalText& passWord, const OptionalText& nickName,
                  const OptionalText& avatar, const OptionalText& gender, const OptionalText& birthday,
                  const OptionalText& inviteCode, const OptionalText& clientIsEncrypt, const OptionalText& signType,
                  const OptionalText& udid, const OptionalText& photoKey, const OptionalText& vericode);
    std::string methodName() const override { return "SignUp"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "WechatSignUp", in two steps: "sign_type" "1" with the number only links an existing account
/// ("8000") or answers kCodeNoAccount; "sign_type" "2" then sends the profile and the avatar key.
class WechatSignUpRequest final : public KVRZPRRequest {
public:
    /// "8085" (first step): the number has no account yet.
    static constexpr char kCodeNoAccount[] = "8085";

    WechatSignUpRequest(const OptionalText& mobile, const OptionalText& nickname, const OptionalText& avatar,
                        const OptionalText& gender, const OptionalText& birthday, const OptionalText& invite_code,
                        const OptionalText& client_is_encrypt, const OptionalText& sign_type, const OptionalText& udid,
                        const OptionalText& wechat_unionid, const OptionalText& photoKey, const OptionalText& platform,
                        const OptionalText& vericode);
    std::string methodName() const override { return "WechatSignUp"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "QQSignUp": as "WechatSignUp", with the QQ open id.
class QQSignUpRequest final : public KVRZPRRequest {
public:
    /// "8085" (first step): the number has no account yet.
    static constexpr char kCodeNoAccount[] = "8085";

    QQSignUpRequest(const OptionalText& mobile, const OptionalText& nickname, const OptionalText& avatar,
                    const OptionalText& gender, const OptionalText& birthday, const OptionalText& inviteCode,
                    const OptionalText& clientIsEncrypt, const OptionalText& signType, const OptionalText& udid,
                    const OptionalText& qqOpenID, const OptionalText& photoKey, const OptionalText& platform,
                    const OptionalText& vericode);
    std::string methodName() const override { return "QQSignUp"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "CheckWeChatUser": "result"."isExist" "1" with the account in "result"."member_info".
class CheckWeChatUserRequest final : public KVRZPRRequest {
public:
    explicit CheckWeChatUserRequest(const OptionalText& unionId);
    std::string methodName() const override { return "CheckWeChatUser"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "CheckQQUser": as "CheckWeChatUser", with the QQ open id.
class CheckQQUserRequest final : public KVRZPRRequest {
public:
    explicit CheckQQUserRequest(const OptionalText& qqOpenID);
    std::string methodName() const override { return "CheckQQUser"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "CompleteUserInfo": the profile of an account signed in without one; "result" is its Myself.
class CompleteUserInfoRequest final : public KVRZPRRequest {
public:
    CompleteUserInfoRequest(const OptionalText& token, const OptionalText& avatar, const OptionalText& nickname,
                            const OptionalText& gender, const OptionalText& birthday, const OptionalText& photoKey,
                            const OptionalText& invite_code);
    std::string methodName() const override { return "CompleteUserInfo"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "CheckNickNameIsExist": "result" "0" when the nickname is free.
class CheckNickNameIsExistRequest final : public KVRZPRRequest {
public:
    explicit CheckNickNameIsExistRequest(const OptionalText& nickName);
    std::string methodName() const override { return "CheckNickNameIsExist"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

// Phone verification, passwords and the session.

/// "SendVericode": an SMS with a code for one purpose ("typeid"): "1" sign-up, "2" forgotten
/// password, "3" binding a member card, "4" new phone number, "5" changing the member card,
/// "7" WeChat sign-up, "8" QQ sign-up. "result" is a Vericode.
class SendVericodeRequest final : public KVRZPRRequest {
public:
    SendVericodeRequest(const OptionalText& mobile, const OptionalText& typeId, const OptionalText& clientIsValidate);
    std::string methodName() const override { return "SendVericode"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "CheckVericode": whether the code the user typed is the one texted to the number for that
/// purpose ("typeid"), asked before a flow goes on; the request that completes the purpose still
/// carries the code, which the service spends then.
class CheckVericodeRequest final : public KVRZPRRequest {
public:
    CheckVericodeRequest(const OptionalText& mobile, const OptionalText& typeId, const OptionalText& vericode);
    std::string methodName() const override { return "CheckVericode"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "ResetPassword": the caller passes the digests of the new password and of its repetition.
class ResetPasswordRequest final : public KVRZPRRequest {
public:
    ResetPasswordRequest(const OptionalText& mobile, const OptionalText& passWord, const OptionalText& passWord2,
                         const OptionalText& clientIsEncrypt, const OptionalText& vericode);
    std::string methodName() const override { return "ResetPassword"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "EditPassword": the caller passes the digests of the old and the new password.
class EditPassWordRequest final : public KVRZPRRequest {
public:
    EditPassWordRequest(const OptionalText& token, const OptionalText& oldPassword, const OptionalText& newPassword,
                        const OptionalText& clientIsEncrypt, const OptionalText& editType);
    std::string methodName() const override { return "EditPassword"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "UpdateMobile": the caller passes the digest of the password.
class UpdateMobileRequest final : public KVRZPRRequest {
public:
    UpdateMobileRequest(const OptionalText& token, const OptionalText& currentMobile, const OptionalText& newMobile,
                        const OptionalText& password, const OptionalText& clientIsEncrypt, const OptionalText& vericode);
    std::string methodName() const override { return "UpdateMobile"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

class LogoutRequest final : public KVRZPRRequest {
public:
    explicit LogoutRequest(const OptionalText& token);
    std::string methodName() const override { return "Logout"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

// The current user's profile.

/// "GetMemberInfo": "result" is the Myself of the session.
class GetMyselfInfoRequest final : public KVRZPRRequest {
public:
    explicit GetMyselfInfoRequest(const OptionalText& token);
    std::string methodName() const override { return "GetMemberInfo"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetMemberInfo", under the name other callers use.
class GetMemberInfoRequest final : public KVRZPRRequest {
public:
    explicit GetMemberInfoRequest(const OptionalText& token);
    std::string methodName() const override { return "GetMemberInfo"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "UpdateUserInfo": one field of the profile; "keyname" is "nickname", "position", "sign",
/// "school", "birthday" ("yyyy-MM-dd") or "hobbies".
class UpdateUserInfoRequest final : public KVRZPRRequest {
public:
    UpdateUserInfoRequest(const OptionalText& token, const OptionalText& keyName, const OptionalText& keyValue);
    std::string methodName() const override { return "UpdateUserInfo"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "UpdateUserDetailV3": the six editable fields of the profile at once.
class UpdateUserDetailV3Request final : public KVRZPRRequest {
public:
    UpdateUserDetailV3Request(const OptionalText& token, const OptionalText& nickname, const OptionalText& birthday,
                              const OptionalText& sign, const OptionalText& position, const OptionalText& school,
                              const OptionalText& hobbies);
    std::string methodName() const override { return "UpdateUserDetailV3"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "UpdateAvatar": the key of the avatar just uploaded.
class UpdateMyselfAvatarRequest final : public KVRZPRRequest {
public:
    UpdateMyselfAvatarRequest(const OptionalText& token, const OptionalText& photoKey);
    std::string methodName() const override { return "UpdateAvatar"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "SetUserCoverImage": the key of the cover picture just uploaded.
class SetUserCoverImageRequest final : public KVRZPRRequest {
public:
    SetUserCoverImageRequest(const OptionalText& token, const OptionalText& photoKey);
    std::string methodName() const override { return "SetUserCoverImage"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "UploadUserPhoto": adds an uploaded picture to the album; "result" is the new MyselfPhoto.
class UploadMyselfPhotoRequest final : public KVRZPRRequest {
public:
    UploadMyselfPhotoRequest(const OptionalText& token, const OptionalText& photoKey);
    std::string methodName() const override { return "UploadUserPhoto"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "DeleteUserPhoto": the id of a MyselfPhoto.
class DeleteUserPhotoRequest final : public KVRZPRRequest {
public:
    DeleteUserPhotoRequest(const OptionalText& token, const OptionalText& photoId);
    std::string methodName() const override { return "DeleteUserPhoto"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "SetUserViewType": "1" default, "2" not among nearby people, "3" distance turned off.
class SetUserViewTypeRequest final : public KVRZPRRequest {
public:
    SetUserViewTypeRequest(const OptionalText& token, const OptionalText& viewType);
    std::string methodName() const override { return "SetUserViewType"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "UserAuth": the real-name verification with the keys of the uploaded ID-card photo and portrait.
class AuthenticationRequest final : public KVRZPRRequest {
public:
    AuthenticationRequest(const OptionalText& token, const OptionalText& realName, const OptionalText& idCardPhoto,
                          const OptionalText& profilePhoto, const OptionalText& idCard);
    std::string methodName() const override { return "UserAuth"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetPositionList": "result" is a list of Position.
class GetPositionListRequest final : public KVRZPRRequest {
public:
    explicit GetPositionListRequest(const OptionalText& token);
    std::string methodName() const override { return "GetPositionList"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

class JudgeUserIsGodRequest final : public KVRZPRRequest {
public:
    JudgeUserIsGodRequest(const OptionalText& token, const OptionalText& userToken);
    std::string methodName() const override { return "JudgeUserIsGod"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

// Device reports (sent without callbacks) and feedback.

/// "UserUploadPosition": the position in decimal degrees, with a few fields of the session user.
class UserUploadPositionRequest final : public KVRZPRRequest {
public:
    UserUploadPositionRequest(const OptionalText& token, const OptionalText& lat, const OptionalText& lng,
                              const OptionalText& nickname, const OptionalText& age, const OptionalText& gender,
                              const OptionalText& avatar, const OptionalText& playgames);
    std::string methodName() const override { return "UserUploadPosition"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "SetUserLivings": the daily-active report.
class SetUserLivingsRequest final : public KVRZPRRequest {
public:
    SetUserLivingsRequest(const OptionalText& token, const OptionalText& apiVersion, const OptionalText& platform,
                          const OptionalText& deviceName, const OptionalText& udid);
    std::string methodName() const override { return "SetUserLivings"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "FinishedShareSns": a finished share ("sns_platform" "wx" after a WeChat share).
class FinishedShareSnsRequest final : public KVRZPRRequest {
public:
    FinishedShareSnsRequest(const OptionalText& token, const OptionalText& platform, const OptionalText& contentType);
    std::string methodName() const override { return "FinishedShareSns"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "CreateSuggestion": feedback text with the keys of up to four uploaded pictures.
class SuggestionRequest final : public KVRZPRRequest {
public:
    /// "8020": refused with a reason in "msg" (other failures show a fixed text).
    static constexpr char kCodeRefused[] = "8020";

    SuggestionRequest(const OptionalText& token, const OptionalText& content,
                      const std::optional<std::vector<std::string>>& pic_urls);
    std::string methodName() const override { return "CreateSuggestion"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

} // namespace kvr
