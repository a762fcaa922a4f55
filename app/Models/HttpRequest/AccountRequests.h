#pragma once
// Remote methods of the account: signing in and the current user's profile.
#include "Models/HttpRequest/KVRZPRRequest.h"

#include <optional>
#include <string>

namespace kvr {

/// "SignIn": sends the MD5 digest of the password, never the password.
class SignInRequest final : public KVRZPRRequest {
public:
    SignInRequest(std::optional<std::string> mobile, const std::optional<std::string>& password,
                  std::optional<std::string> client_is_validate, std::optional<std::string> client_is_encrypt,
                  std::optional<std::string> sign_type, std::optional<std::string> udid);

    std::string methodName() const override { return "SignIn"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> mobile_;
    std::optional<std::string> passwordDigest_;
    std::optional<std::string> clientIsValidate_;
    std::optional<std::string> clientIsEncrypt_;
    std::optional<std::string> signType_;
    std::optional<std::string> udid_;
};

/// "GetMemberInfo": the current user's profile, read into the session.
class GetMyselfInfoRequest final : public KVRZPRRequest {
public:
    explicit GetMyselfInfoRequest(std::optional<std::string> token) : token_(std::move(token)) {}

    std::string methodName() const override { return "GetMemberInfo"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
};

/// The other name under which callers send "GetMemberInfo"; the same request.
using GetMemberInfoRequest = GetMyselfInfoRequest;

} // namespace kvr
