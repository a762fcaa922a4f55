/*
 * Requests gather in `requests` in the order they were made, and deliver() or fail() completes the
 * oldest open one for a URL. An answered entry stays in the list with an empty `done`, so urls()
 * tells all that was asked, repeats included.
 */
#pragma once
// A web-image fetcher that keeps every request until the test answers it.
#include "ui/ImageFetcher.h"
#include "ui/Image.h"

#include <string>
#include <vector>

namespace kvr::test {

class PendingFetcher : public ui::ImageFetcher {
public:
    struct Request {
        std::string url;
        Done done;
        // Null for a plain fetch(). Neither deliver() nor fail() calls it, so a test that wants
        // progress calls it through `requests`.
        Received received;
    };

    void fetch(const std::string& url, Done done) override { requests.push_back({url, std::move(done), nullptr}); }
    void fetchReporting(const std::string& url, Done done, Received received) override
    {
        requests.push_back({url, std::move(done), std::move(received)});
    }

    std::vector<std::string> urls() const
    {
        std::vector<std::string> all;
        for (const auto& request : requests)
            all.push_back(request.url);
        return all;
    }

    /// Answers the first open request for `url` with a picture of `size` points.
    void deliver(const std::string& url, ui::Size size = {300, 200})
    {
        for (auto& request : requests) {
            if (request.url == url && request.done) {
                // Taken out and cleared before the call, because the callback may fetch again:
                // that can reallocate `requests` and leave `request` dangling. For the same reason
                // the loop returns right after it.
                auto done = std::move(request.done);
                request.done = nullptr;
                done(ui::Image::filled(ui::Color::blueColor(), size)->pngData(), {});
                return;
            }
        }
    }

    void fail(const std::string& url)
    {
        // With no open request for `url` this does nothing, as in deliver(), so a test that must
        // have an answer has to check for the request itself.
        for (auto& request : requests) {
            if (request.url == url && request.done) {
                auto done = std::move(request.done);
                request.done = nullptr;
                done(std::nullopt, "offline");
                return;
            }
        }
    }

    std::vector<Request> requests;
};

} // namespace kvr::test
