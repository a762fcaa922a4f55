#pragma once
// Fetches the bytes behind an http or https address for the web-image loader. The app gives the
// loader one built on its HTTP layer; tests give it a fake. The callback may run on any thread.
#include <functional>
#include <optional>
#include <string>

namespace ui {

class ImageFetcher {
public:
    using Done = std::function<void(std::optional<std::string> bytes, std::string error)>;

    virtual ~ImageFetcher() = default;
    virtual void fetch(const std::string& url, Done done) = 0;
};

} // namespace ui
