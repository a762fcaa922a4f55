#pragma once
// Gives web views the HTML behind a URL; the app wires one to its HTTP layer. The callbacks may run
// on any thread. A loader that can tell how far a load has come reports it through `progress`.
// A loader that sends header fields takes them from `loadRequest`, asking the request again for
// every redirect hop (URLRequest::headersFor), so no field follows a redirect to another origin.
#include "ui/URLRequest.h"

#include <functional>
#include <optional>
#include <string>

namespace ui {

class PageLoader {
public:
    using Done = std::function<void(std::optional<std::string> html, std::string error)>;
    virtual ~PageLoader() = default;
    /// Bytes that arrived in this step, so far, and expected in all (-1 when unknown).
    using Progress = std::function<void(long long bytesRead, long long totalBytesRead, long long totalBytesExpected)>;
    virtual void load(const std::string& url, Done done) = 0;
    virtual void loadWithProgress(const std::string& url, Progress /*progress*/, Done done) { load(url, std::move(done)); }
    /// A load with header fields; a loader that sends none loads the plain address.
    virtual void loadRequest(const URLRequest& request, Progress progress, Done done)
    {
        loadWithProgress(request.url, std::move(progress), std::move(done));
    }
};

} // namespace ui
