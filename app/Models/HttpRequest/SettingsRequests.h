#pragma once
// Remote methods of the client's settings.
#include "Models/HttpRequest/KVRZPRRequest.h"

#include <optional>
#include <string>

namespace kvr {

/// "GetSimpleSetting": fetched by the start screen, which waits at most 5 s for it.
class GetSimpleSettingsRequest final : public KVRZPRRequest {
public:
    explicit GetSimpleSettingsRequest(std::optional<std::string> vNumber) : vNumber_(std::move(vNumber)) {}

    std::string methodName() const override { return "GetSimpleSetting"; }
    nlohmann::json requestBody() const override;
    double requestTimeoutInterval() const override { return 5; }

private:
    std::optional<std::string> vNumber_;
};

} // namespace kvr
