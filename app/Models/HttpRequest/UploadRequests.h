#pragma once
// Remote methods that issue credentials for uploads to the object store.
#include "Models/HttpRequest/KVRZPRRequest.h"
#include "Models/HttpRequest/RequestBody.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kvr {

/// "GetQiNiuUploadToken": "result" is the QiNiuToken of picture uploads.
class GetQiNiuTokenRequest final : public KVRZPRRequest {
public:
    explicit GetQiNiuTokenRequest(const OptionalText& token);
    std::string methodName() const override { return "GetQiNiuUploadToken"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetQiNiuVideoUploadToken": "result" is the QiNiuToken of video uploads.
class GetQiNiuVideoUploadTokenRequest final : public KVRZPRRequest {
public:
    explicit GetQiNiuVideoUploadTokenRequest(const OptionalText& token);
    std::string methodName() const override { return "GetQiNiuVideoUploadToken"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetALiyunSts": a temporary storage credential of the kind "sts_type".
class GetAliyunSTSRequest final : public KVRZPRRequest {
public:
    GetAliyunSTSRequest(const OptionalText& token, const OptionalText& STSType);
    std::string methodName() const override { return "GetALiyunSts"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

} // namespace kvr
