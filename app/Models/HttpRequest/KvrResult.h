#pragma once
// What a caller reads from a finished remote-method request: the result envelope
// {"code", "msg", "result"}. "code" is read as text whether the server sent text or a number
// (8000 and "8000" both give "8000"); anything missing or of another shape reads as empty.
#include "net/Request.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kvr {

struct KvrResult {
    std::string code;
    std::string msg;
    nlohmann::json result; // null when absent

    static KvrResult of(const net::Request& request) { return fromReply(request.responseJSONObject()); }
    static KvrResult fromReply(const nlohmann::json& reply);

    /// "8000": the call succeeded.
    bool succeeded() const { return code == "8000"; }
};

} // namespace kvr
