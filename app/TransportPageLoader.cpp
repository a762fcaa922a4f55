/*
 * Loads pages in two ways, chosen by whether the request has header fields. Without any, the
 * picture fetcher does the GET; with some, each redirect is followed here as a new request. Both
 * ways can pass through a wrapper that reports progress just before the final answer.
 */
#include "TransportPageLoader.h"

#include "TransportImageFetcher.h"

#include "net/NetworkConfig.h"

#include <fmt/format.h>

namespace kvr {
namespace {

// Five redirects may follow the first request, so at most six requests are sent for a page.
constexpr int kPageRedirectHops = 5;

/// Reports a whole body as the load's one progress step, then hands it on.
ui::PageLoader::Done reportingProgress(ui::PageLoader::Progress progress, ui::PageLoader::Done done)
{
    return [progress = std::move(progress), done = std::move(done)](std::optional<std::string> body, std::string error) {
        if (body && progress) {
            // The size is taken before the body is moved on to done. A failed load reports no
            // progress.
            const auto size = static_cast<long long>(body->size());
            progress(size, size, size);
        }
        done(std::move(body), std::move(error));
    };
}

void fetchPageHop(const ui::URLRequest& request, const std::string& url, int hopsLeft, const ui::PageLoader::Done& done)
{
    net::HttpExchange exchange;
    exchange.url = url;
    exchange.timeout = 30;
    // Worked out anew for each hop's address, not carried over from the hop before.
    exchange.headers = request.headersFor(url);
    // Makes the redirect answer come back to the handler below, where the next hop's fields can be
    // chosen.
    exchange.followRedirects = false;
    net::NetworkConfig::shared().transport()->send(std::move(exchange), [request, hopsLeft, done](net::HttpResult result) {
        if (result.failure)
            return done(std::nullopt, result.failure->message);
        // A 3xx answer without a location is not followed and ends as an HTTP status error further
        // down.
        if (result.status >= 300 && result.status < 400 && !result.location.empty()) {
            if (hopsLeft == 0)
                return done(std::nullopt, "too many redirects");
            if (ui::URLRequest::originOf(result.location).empty())
                return done(std::nullopt, "a redirect to an address that is not a web page");
            return fetchPageHop(request, result.location, hopsLeft - 1, done);
        }
        if (result.status < 200 || result.status >= 300)
            return done(std::nullopt, fmt::format("HTTP status {}", result.status));
        done(std::move(result.body), {});
    });
}

} // namespace

void TransportPageLoader::load(const std::string& url, Done done) { TransportImageFetcher().fetch(url, std::move(done)); }

void TransportPageLoader::loadWithProgress(const std::string& url, Progress progress, Done done)
{
    load(url, reportingProgress(std::move(progress), std::move(done)));
}

void TransportPageLoader::loadRequest(const ui::URLRequest& request, Progress progress, Done done)
{
    if (request.headers.empty())
        return loadWithProgress(request.url, std::move(progress), std::move(done));
    fetchPageHop(request, request.url, kPageRedirectHops, reportingProgress(std::move(progress), std::move(done)));
}

} // namespace kvr
