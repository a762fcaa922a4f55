#include "TransportImageFetcher.h"

#include "net/NetworkConfig.h"

#include <fmt/format.h>

namespace kvr {

void TransportImageFetcher::fetch(const std::string& url, Done done)
{
    net::HttpExchange exchange;
    exchange.url = url;
    exchange.timeout = 30;
    net::NetworkConfig::shared().transport()->send(std::move(exchange), [done = std::move(done)](net::HttpResult result) {
        if (result.failure)
            done(std::nullopt, result.failure->message);
        else if (result.status < 200 || result.status >= 300)
            done(std::nullopt, fmt::format("HTTP status {}", result.status));
        else
            done(std::move(result.body), {});
    });
}

} // namespace kvr
