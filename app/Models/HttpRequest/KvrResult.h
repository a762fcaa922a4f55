#pragma once
// What a caller reads from a finished remote-method request: the result envelope
// {"code", "msg", "result"}. "code" is read as text whether the server sent text or a number
// (8000 and "8000" both give "8000"); anything missing or of another shape reads as empty.
// "result" is read where it lies in the reply, which the result keeps alive and never changes:
// a page of a list is not copied for each reader.
#include "net/Request.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace kvr {

struct KvrResult {
    std::string code;
    std::string msg;
    const nlohmann::json& result; // null when absent

    static KvrResult of(const net::Request& request) { return fromReply(request.sharedResponseJSON()); }
    /// Reads `reply` in place, sharing it.
    static KvrResult fromReply(std::shared_ptr<const nlohmann::json> reply);
    /// Reads a copy of `reply`.
    static KvrResult fromReply(const nlohmann::json& reply);

    /// "8000": the call succeeded.
    bool succeeded() const { return code == "8000"; }

private:
    KvrResult(std::shared_ptr<const nlohmann::json> reply, const nlohmann::json& resultInReply);

    std::shared_ptr<const nlohmann::json> reply_;
};

} // namespace kvr
