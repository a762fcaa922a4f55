#pragma once
// Remote methods of the client's settings, versions and notices.
#include "Models/HttpRequest/KVRZPRRequest.h"
#include "Models/HttpRequest/RequestBody.h"

#include "foundation/Date.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kvr {

/// "GetSimpleSetting": fetched by the start screen, which waits at most 5 s for it.
class GetSimpleSettingsRequest final : public KVRZPRRequest {
public:
    explicit GetSimpleSettingsRequest(const OptionalText& vNumber);
    std::string methodName() const override { return "GetSimpleSetting"; }
    nlohmann::json requestBody() const override { return body_; }
    double requestTimeoutInterval() const override { return 5; }

private:
    nlohmann::json body_;
};

/// "GetAppSettings": the application settings, fetched at most once a day.
class GetAppSettingsRequest final : public KVRZPRRequest {
public:
    explicit GetAppSettingsRequest(const OptionalText& token);
    std::string methodName() const override { return "GetAppSettings"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetLastVersion": the newest version of the client for a platform ("ios").
class GetLastVersionRequest final : public KVRZPRRequest {
public:
    explicit GetLastVersionRequest(const OptionalText& platform);
    std::string methodName() const override { return "GetLastVersion"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetTagList": "result" is a list of texts.
class GetTagsRequest final : public KVRZPRRequest {
public:
    explicit GetTagsRequest(const OptionalText& token);
    std::string methodName() const override { return "GetTagList"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "ShowShareInfo": "result" is an OrderShareInfo.
class ShowOrderShareInfoRequest final : public KVRZPRRequest {
public:
    explicit ShowOrderShareInfoRequest(const OptionalText& token);
    std::string methodName() const override { return "ShowShareInfo"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetIncNotify": notices newer than "update_time" ("yyyy-MM-dd HH:mm:ss"; kNoEarlierNotice when
/// none is held) of a category: "order" (order-status notices) or "notify" (system notices).
class GetIncNotifyRequest final : public KVRZPRRequest {
public:
    static constexpr char kNoEarlierNotice[] = "1970-01-01 00:00:00";

    GetIncNotifyRequest(const OptionalText& token, const OptionalText& updateTime, const OptionalText& notify_category);
    std::string methodName() const override { return "GetIncNotify"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetSystemMsg": "result" is a list of KvrPublicNotice newer than "update_time".
class GetPublicNoticeRequest final : public KVRZPRRequest {
public:
    GetPublicNoticeRequest(const OptionalText& token, const OptionalText& updateTime);
    std::string methodName() const override { return "GetSystemMsg"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

/// "GetGameList": sends the given time, in the device's time zone as "yyyy-MM-dd HH:mm:ss", under
/// the key "activity_type"; no time leaves the key out.
class GetGameListRequest final : public KVRZPRRequest {
public:
    GetGameListRequest(const OptionalText& token, const std::optional<ns::Date>& updateTime);
    std::string methodName() const override { return "GetGameList"; }
    nlohmann::json requestBody() const override { return body_; }

private:
    nlohmann::json body_;
};

} // namespace kvr
