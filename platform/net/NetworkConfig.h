#pragma once
// The request layer's global settings: the base URL that requests with an empty path go to, the
// content types whose bodies are parsed as JSON, the transport that carries every request, and
// the observer told when requests start running (true) and when the last one has ended (false).
#include "net/Transport.h"

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace net {

class NetworkConfig {
public:
    static NetworkConfig& shared();
    /// Forgets the base URL, the accepted types and the transport (tests).
    static void reset();

    void setBaseUrl(std::string url);
    std::string baseUrl() const;

    void setAcceptableContentTypes(std::set<std::string> types);
    std::set<std::string> acceptableContentTypes() const;

    void setTransport(std::shared_ptr<Transport> transport);
    /// The transport in use; the libcurl transport unless another was set.
    std::shared_ptr<Transport> transport();

    using ActivityObserver = std::function<void(bool running)>;
    void setActivityObserver(ActivityObserver observer);
    /// Called by requests on the main queue as they are sent and as they end, whatever the end.
    void requestStarted();
    void requestEnded();
    size_t runningRequests() const;

private:
    void tellActivity(bool running);

    mutable std::mutex mutex_;
    ActivityObserver activityObserver_;
    size_t running_ = 0;
    std::string baseUrl_;
    std::set<std::string> acceptableContentTypes_{"application/json", "text/json", "text/javascript"};
    std::shared_ptr<Transport> transport_;
};

} // namespace net
