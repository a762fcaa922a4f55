#include "Models/HttpRequest/AccountRequests.h"

#include "Models/HttpRequest/RequestBody.h"
#include "foundation/Digest.h"

namespace kvr {

SignInRequest::SignInRequest(std::optional<std::string> mobile, const std::optional<std::string>& password,
                             std::optional<std::string> client_is_validate, std::optional<std::string> client_is_encrypt,
                             std::optional<std::string> sign_type, std::optional<std::string> udid)
    : mobile_(std::move(mobile)),
      passwordDigest_(password ? std::optional(ns::Digest::md5Hex(*password)) : std::nullopt),
      clientIsValidate_(std::move(client_is_validate)),
      clientIsEncrypt_(std::move(client_is_encrypt)),
      signType_(std::move(sign_type)),
      udid_(std::move(udid))
{
}

nlohmann::json SignInRequest::requestBody() const
{
    return RequestBody()
        .add("mobile", mobile_)
        .add("password", passwordDigest_)
        .add("client_is_validate", clientIsValidate_)
        .add("client_is_encrypt", clientIsEncrypt_)
        .add("sign_type", signType_)
        .add("udid", udid_);
}

nlohmann::json GetMyselfInfoRequest::requestBody() const { return RequestBody().add("token", token_); }

} // namespace kvr
