/*
 * Fetches a URL with one GET and reports either the body or an error text, whichever way the
 * request ends. The callback is copied into the transport's handler, so it outlives the call that
 * started the fetch.
 */
#include "TransportImageFetcher.h"

#include "net/NetworkConfig.h"

#include <fmt/format.h>

namespace kvr {
namespace {

using Received = std::function<void(std::optional<std::string> body, std::string error)>;

void plainGet(const std::string& url, const Received& received)
{
    net::HttpExchange exchange;
    exchange.url = url;
    exchange.timeout = 30;
    net::NetworkConfig::shared().transport()->send(std::move(exchange), [received](net::HttpResult result) {
        // A transport failure is handled first; only without one is the status judged.
        if (result.failure)
            received(std::nullopt, result.failure->message);
        else if (result.status < 200 || result.status >= 300)
            received(std::nullopt, fmt::format("HTTP status {}", result.status));
        else
            received(std::move(result.body), {});
    });
}

} // namespace

void TransportImageFetcher::fetch(const std::string& url, Done done) { plainGet(url, std::move(done)); }

} // namespace kvr
