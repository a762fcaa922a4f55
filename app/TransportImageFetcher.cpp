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

void TransportPageLoader::load(const std::string& url, Done done) { plainGet(url, std::move(done)); }

void TransportPageLoader::loadWithProgress(const std::string& url, Progress progress, Done done)
{
    plainGet(url, [progress = std::move(progress), done = std::move(done)](std::optional<std::string> body, std::string error) {
        if (body && progress) {
            const auto size = static_cast<long long>(body->size());
            progress(size, size, size);
        }
        done(std::move(body), std::move(error));
    });
}

} // namespace kvr
