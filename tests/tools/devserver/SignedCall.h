#pragma once
// A call of the stand-in service's endpoint, signed as the client signs it: the signature is the
// SHA-1 of the shared secret and every other field's value, sorted by character code and joined.
#include "foundation/Base64.h"
#include "foundation/Digest.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace devserver::test {

inline httplib::Result signedCall(httplib::Client& client, const std::string& secret, const std::string& method,
                                  const nlohmann::json& body)
{
    const auto request = ns::Base64::encode(body.dump());
    std::vector<std::string> values{secret, method, request, "1"};
    std::sort(values.begin(), values.end());
    std::string joined;
    for (const auto& value : values)
        joined += value;
    return client.Post("/api/index", httplib::Params{{"method", method}, {"request", request}, {"timespan", "1"},
                                                     {"signature", ns::Digest::sha1Hex(joined)}});
}

} // namespace devserver::test
