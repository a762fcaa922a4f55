#pragma once
// One form posted to a route of the stand-in service: the fields go as a multipart form, the
// answer comes back as its JSON object (the IM routes: devserver/ImEndpoint.h; the pay provider's
// notice: "/pay/notify"), or as nothing when no answer came (the service is not reachable, or
// answered with something else).
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvr::shell {

class ServiceFormPost {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    using Answered = std::function<void(const std::optional<nlohmann::json>& answer)>;

    /// Posts `fields` to `route` ("/login") below `endpoint`; `answered` runs on the main queue.
    static void post(const std::string& endpoint, const std::string& route, Fields fields, Answered answered);
    /// "http://host:port" of the settings' endpoint, below which the service's other routes answer;
    /// "" without one.
    static std::string serviceOrigin();
};

} // namespace kvr::shell
