/*
 * Supplies the host and query for the WeChat sign-in calls, reading KvrSettings on each call
 * rather than storing its values in the request.
 */
#include "Models/HttpRequest/WeChatOpenApiRequests.h"

#include "KvrSettings.h"

namespace kvr {

std::string WeChatAccessTokenRequest::baseUrl() const { return KvrSettings::current()->weChatApiHost; }

net::Form WeChatAccessTokenRequest::requestArgument() const
{
    // Holding one settings object makes the app id and secret come from the same source.
    const auto settings = KvrSettings::current();
    return {{"appid", settings->weChatAppId},
            {"secret", settings->weChatAppSecret},
            {"code", code_},
            {"grant_type", "authorization_code"}};
}

std::string WeChatUserInfoRequest::baseUrl() const { return KvrSettings::current()->weChatApiHost; }

} // namespace kvr
