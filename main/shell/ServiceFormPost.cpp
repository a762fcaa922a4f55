/*
 * Sends a small multipart POST through the app's own request class and reduces its outcome to a
 * JSON object or nothing. FormRequest only answers what net::Request asks about address, method,
 * timeout and body; post() starts it and maps both of its endings onto one callback.
 * serviceOrigin() cuts the configured endpoint down to the part that other routes are built on.
 */
#include "shell/ServiceFormPost.h"

#include "KvrSettings.h"

#include "net/Request.h"

#include <memory>

namespace kvr::shell {
namespace {

/// The stand-in service answers at once; a call that takes longer than this is one that went astray.
constexpr double kTimeoutSeconds = 10;

class FormRequest final : public net::Request {
public:
    FormRequest(std::string endpoint, std::string route, ServiceFormPost::Fields fields)
        : endpoint_(std::move(endpoint)), route_(std::move(route)), fields_(std::move(fields))
    {
    }

    std::string baseUrl() const override { return endpoint_; }
    std::string requestUrl() const override { return route_; }
    net::HttpMethod requestMethod() const override { return net::HttpMethod::Post; }
    double requestTimeoutInterval() const override { return kTimeoutSeconds; }
    std::optional<net::MultipartForm> requestMultipartForm() const override
    {
        net::MultipartForm form;
        for (const auto& [name, value] : fields_)
            form.appendField(name, value);
        return form;
    }

private:
    std::string endpoint_;
    std::string route_;
    ServiceFormPost::Fields fields_;
};

} // namespace

void ServiceFormPost::post(const std::string& endpoint, const std::string& route, Fields fields, Answered answered)
{
    auto request = std::make_shared<FormRequest>(endpoint, route, std::move(fields));
    request->start(
        [answered](const std::shared_ptr<net::Request>& done) {
            const auto& answer = done->responseJSONObject();
            // Valid JSON that is no object, such as an array, counts as nothing, so callers may
            // look up fields without a type check.
            answered(answer.is_object() ? std::optional(answer) : std::nullopt);
        },
        [answered](const std::shared_ptr<net::Request>&) { answered(std::nullopt); });
}

std::string ServiceFormPost::serviceOrigin()
{
    const auto settings = KvrSettings::current();
    const auto& endpoint = settings ? settings->apiEndpoint : std::string();
    const auto scheme = endpoint.find("://");
    if (scheme == std::string::npos)
        return {};
    return endpoint.substr(0, endpoint.find('/', scheme + 3));
}

} // namespace kvr::shell
