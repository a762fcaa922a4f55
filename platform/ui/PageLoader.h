#pragma once
// Gives web views the HTML behind a URL; the app wires one to its HTTP layer. The callback may run
// on any thread.
#include <functional>
#include <optional>
#include <string>

namespace ui {

class PageLoader {
public:
    using Done = std::function<void(std::optional<std::string> html, std::string error)>;
    virtual ~PageLoader() = default;
    virtual void load(const std::string& url, Done done) = 0;
};

} // namespace ui
