/*
 * Recognises a remote call in an HTTP exchange, trying the open API's GET routes first and the
 * service's POST form second. of() and methodOf() share the same two helpers, so they agree on
 * which exchanges are calls and on the method's name; only of() goes on to decode a body.
 */
#include "screen/RemoteCall.h"

#include "foundation/Base64.h"
#include "foundation/JsonReader.h"
#include "net/Form.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace fuzz {
namespace {

// The paths of the messenger's open API, and the methods the stand-in world answers them as.
constexpr std::pair<std::string_view, const char*> kOpenApi[]{{"/sns/oauth2/access_token", "WeChatAccessToken"},
                                                              {"/sns/userinfo", "WeChatUserInfo"}};

std::optional<net::Form> formOf(const net::HttpExchange& exchange)
{
    if (exchange.method != "POST")
        return std::nullopt;
    auto form = net::Form::decode(exchange.body);
    // Both callers dereference find("method") unchecked, which relies on this test.
    if (!form || !form->find("method"))
        return std::nullopt;
    return form;
}

/// The open API's method an exchange asks for, and its query; nothing for any other exchange.
std::optional<std::pair<std::string, std::string_view>> openApiCallOf(const net::HttpExchange& exchange)
{
    // The query returned is a view into the exchange's url, so it must not outlive the exchange.
    if (exchange.method != "GET")
        return std::nullopt;
    const std::string_view url(exchange.url);
    // Without a '?' find() gives npos, which becomes the url's length; the second clamp below then
    // yields an empty query where substr() would throw.
    const auto queryAt = std::min(url.find('?'), url.size());
    const auto path = url.substr(0, queryAt);
    for (const auto& [route, method] : kOpenApi)
        if (path.ends_with(route))
            return std::pair<std::string, std::string_view>(method, url.substr(std::min(queryAt + 1, url.size())));
    return std::nullopt;
}

} // namespace

std::optional<RemoteCall> RemoteCall::of(const net::HttpExchange& exchange)
{
    if (const auto openApi = openApiCallOf(exchange)) {
        RemoteCall call{openApi->first, nlohmann::json::object()};
        if (const auto query = net::Form::decode(openApi->second))
            for (const auto& [key, value] : *query)
                call.body[key] = value;
        return call;
    }
    const auto form = formOf(exchange);
    if (!form)
        return std::nullopt;
    RemoteCall call{*form->find("method"), nlohmann::json::object()};
    if (const auto* request = form->find("request")) {
        const auto bytes = ns::Base64::decode(*request);
        // A request that is missing, is no Base64 or holds anything but a JSON object still makes
        // a call, with an empty object as its body.
        if (auto body = bytes ? ns::JsonReader::parse(*bytes) : nlohmann::json(); body.is_object())
            call.body = std::move(body);
    }
    return call;
}

std::optional<std::string> RemoteCall::methodOf(const net::HttpExchange& exchange)
{
    if (const auto openApi = openApiCallOf(exchange))
        return openApi->first;
    const auto form = formOf(exchange);
    if (!form)
        return std::nullopt;
    return *form->find("method");
}

} // namespace fuzz
