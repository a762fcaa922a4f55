/*
 * Lets a test steer the request layer by assigning fields before the start, and logs what the
 * layer calls in return. The overrides hand those fields out when the layer asks. The hooks and
 * the recording callbacks append to one shared list, so its order shows which came first.
 */
#pragma once
// A request whose roles are plain fields, for the request layer's own tests.
#include "net/Request.h"

#include <stdexcept>
#include <vector>

namespace kvr::test {

class TestRequest : public net::Request {
public:
    std::string base;
    std::string path;
    net::HttpMethod method = net::HttpMethod::Get;
    net::Form arguments;
    bool argumentsFail = false;
    double timeout = 60;
    size_t cap = 8 * 1024 * 1024;
    std::optional<std::filesystem::path> download;
    std::vector<std::string> events;

    // An empty base falls back to the configured base URL.
    std::string baseUrl() const override { return base.empty() ? net::Request::baseUrl() : base; }
    std::string requestUrl() const override { return path; }
    net::HttpMethod requestMethod() const override { return method; }
    net::Form requestArgument() const override
    {
        if (argumentsFail)
            throw std::invalid_argument("a value cannot be sent");
        return arguments;
    }
    double requestTimeoutInterval() const override { return timeout; }
    size_t maxResponseBytes() const override { return cap; }
    std::optional<std::filesystem::path> resumableDownloadPath() const override { return download; }
    void requestCompleteFilter() override { events.emplace_back("complete hook"); }
    void requestFailedFilter() override { events.emplace_back("failed hook"); }

    /// Starts with callbacks that record "success" or "failure" in `events`.
    void startRecording()
    {
        // The callbacks use the request they are given instead of capturing it, so the request
        // does not own itself through its callbacks. The cast holds because that request is this
        // very object.
        start([](const std::shared_ptr<net::Request>& r) { static_cast<TestRequest&>(*r).events.emplace_back("success"); },
              [](const std::shared_ptr<net::Request>& r) { static_cast<TestRequest&>(*r).events.emplace_back("failure"); });
    }
};

} // namespace kvr::test
