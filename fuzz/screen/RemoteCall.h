#pragma once
// The remote method an exchange calls and its decoded body, as the service reads them from the
// form: "method", and "request" (Base64 of a JSON object). The messenger's open API, which a
// sign-in through the messenger asks for its access token and the person's profile, is answered
// by the stand-in world as two methods of its own ("WeChatAccessToken", "WeChatUserInfo") whose
// body is the query. Any other exchange (a picture, a page) calls no method.
#include "net/Transport.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace fuzz {

struct RemoteCall {
    std::string method;
    nlohmann::json body;

    static std::optional<RemoteCall> of(const net::HttpExchange& exchange);
    /// The method alone, for whoever answers without reading the body (decoding and reading it
    /// was a hundredth of a fuzzed input's time).
    static std::optional<std::string> methodOf(const net::HttpExchange& exchange);
};

} // namespace fuzz
