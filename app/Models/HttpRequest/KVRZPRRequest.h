#pragma once
// The base of every remote-method request. A request class names its method and builds its body;
// this class posts the signed envelope of that body to the endpoint and, after every HTTP-successful
// reply and before the caller's success callback, posts the account notices below. See
// docs/ARCHITECTURE.md ("Request classes") for the pattern.
#include "net/Request.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kvr {

/// Posted (no object, no user info) when a reply's "code" is the text "8060".
inline constexpr char kKVR_USER_FORBIDDEN[] = "kKVR_USER_FORBIDDEN";
/// Posted (no object, no user info) when a reply's "code" is the text "10001".
inline constexpr char kKVR_TOURIST_NEED_LOGIN[] = "kKVR_TOURIST_NEED_LOGIN";

class KVRZPRRequest : public net::Request {
public:
    /// The remote method's name, as the server knows it ("SignIn").
    virtual std::string methodName() const = 0;
    /// The method's fields (build it with RequestBody).
    virtual nlohmann::json requestBody() const = 0;

    net::HttpMethod requestMethod() const override { return net::HttpMethod::Post; }
    /// The signed envelope of requestBody(); throws when the body cannot be sent.
    net::Form requestArgument() const override;
    void requestCompleteFilter() override;
};

} // namespace kvr
