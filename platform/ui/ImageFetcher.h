#pragma once
// Fetches the bytes behind an http or https address for the web-image loader. The app gives the
// loader one built on its HTTP layer; tests give it a fake. The callback may run on any thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ui {

class ImageFetcher {
public:
    using Done = std::function<void(std::optional<std::string> bytes, std::string error)>;
    /// The bytes received so far and the length the server announced (-1: unknown).
    using Received = std::function<void(const std::string& bytesSoFar, int64_t expected)>;

    virtual ~ImageFetcher() = default;
    virtual void fetch(const std::string& url, Done done) = 0;
    /// The same, telling `received` of the bytes as they arrive; fetchers that get a body in one
    /// piece report nothing.
    virtual void fetchReporting(const std::string& url, Done done, Received /*received*/) { fetch(url, std::move(done)); }
};

} // namespace ui
