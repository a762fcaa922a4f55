#pragma once
// What travels between the request layer and the wire: one HTTP exchange out, one result back.
// A transport sends exchanges and reports each result exactly once, from any thread; the request
// layer moves it to the main queue.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace net {

struct HttpExchange {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// Seconds before the exchange gives up.
    double timeout = 60;
    /// A reply body longer than this ends the exchange with ResponseTooLarge.
    size_t maxResponseBytes = 8 * 1024 * 1024;
    /// When set, told the fraction of the body sent so far (0 to 1) as it goes out, from any thread.
    std::function<void(double fraction)> uploadProgress;
    /// False: a redirect ends the exchange with its status and `HttpResult::location`, for a caller
    /// that decides itself what the next hop may carry.
    bool followRedirects = true;
};

struct TransportFailure {
    enum class Kind { Network, TimedOut, ResponseTooLarge };
    Kind kind = Kind::Network;
    std::string message;
};

struct HttpResult {
    /// Set when no complete reply arrived; `status` and `body` then hold what did arrive.
    std::optional<TransportFailure> failure;
    long status = 0;
    std::string contentType;
    std::string body;
    /// The absolute address a redirect that was not followed points to; empty otherwise.
    std::string location;
};

class Transport {
public:
    using Completion = std::function<void(HttpResult)>;

    virtual ~Transport() = default;
    virtual void send(HttpExchange exchange, Completion completion) = 0;
};

} // namespace net
