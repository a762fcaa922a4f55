#include "devserver/ImEndpoint.h"

#include "foundation/JsonReader.h"
#include "foundation/Log.h"

#include <httplib.h>

#include <charconv>

namespace devserver {
namespace {

constexpr const char* kImReplyType = "application/json; charset=utf-8";
/// What a message or a list of accounts may take on the wire: the payload a message may carry and
/// its text, with room for the JSON around them.
const ns::JsonLimits kMessageLimits{.maxBytes = 4 * ImService::kMaxPayloadBytes, .maxDepth = 32};

/// The field `key` of a multipart form (a URL-encoded form would cap a message at a few kilobytes).
std::string formValue(const httplib::Request& request, const char* key)
{
    return request.has_file(key) ? request.get_file_value(key).content : std::string();
}

std::optional<std::int64_t> naturalNumber(const std::string& text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

class ImRoutes {
public:
    ImRoutes(ImService& service, ReplyWriter write) : service_(service), write_(std::move(write)) {}

    nlohmann::json login(const httplib::Request& request) const
    {
        const auto login = service_.login(formValue(request, "account"), formValue(request, "credential"));
        KVR_LOGI("devserver: IM login ({})", login.code);
        if (login.code != imcodes::kOk)
            return {{"code", login.code}};
        return {{"code", login.code}, {"session", login.session}};
    }

    nlohmann::json stream(const httplib::Request& request) const
    {
        const auto after = naturalNumber(formValue(request, "after"));
        if (!after)
            return {{"code", imcodes::kInvalidArgument}};
        auto events = service_.stream(formValue(request, "session"), *after);
        if (!events)
            return {{"code", imcodes::kWrongCredential}};
        return {{"code", imcodes::kOk}, {"events", std::move(*events)}};
    }

    nlohmann::json send(const httplib::Request& request) const
    {
        const auto message = ns::JsonReader::parse(formValue(request, "message"), kMessageLimits);
        if (!message.is_object())
            return {{"code", imcodes::kInvalidArgument}};
        const auto code = service_.send(formValue(request, "session"), message);
        KVR_LOGI("devserver: IM send ({})", code);
        return {{"code", code}};
    }

    nlohmann::json call(const httplib::Request& request) const
    {
        const auto type = naturalNumber(formValue(request, "type"));
        if (!type)
            return {{"code", imcodes::kInvalidArgument}};
        return {{"code", service_.ring(formValue(request, "session"), formValue(request, "callee"), *type)}};
    }

    nlohmann::json receipt(const httplib::Request& request) const
    {
        return {{"code", service_.sendReceipt(formValue(request, "session"), formValue(request, "peer"), formValue(request, "message"))}};
    }

    nlohmann::json users(const httplib::Request& request) const
    {
        const auto accounts = ns::JsonReader::parse(formValue(request, "accounts"), kMessageLimits);
        if (!accounts.is_array() || !std::all_of(accounts.begin(), accounts.end(), [](const auto& a) { return a.is_string(); }))
            return {{"code", imcodes::kInvalidArgument}};
        auto users = service_.users(formValue(request, "session"), accounts.get<std::vector<std::string>>());
        if (!users)
            return {{"code", imcodes::kWrongCredential}};
        return {{"code", imcodes::kOk}, {"users", std::move(*users)}};
    }

    void answer(nlohmann::json (ImRoutes::*route)(const httplib::Request&) const, const httplib::Request& request,
                httplib::Response& response) const
    {
        response.set_content(write_((this->*route)(request)), kImReplyType);
    }

private:
    ImService& service_;
    ReplyWriter write_;
};

} // namespace

void addImRoutes(httplib::Server& server, ImService& service, ReplyWriter write)
{
    const auto routes = std::make_shared<ImRoutes>(service, std::move(write));
    const std::pair<const char*, nlohmann::json (ImRoutes::*)(const httplib::Request&) const> table[] = {
        {"/im/login", &ImRoutes::login}, {"/im/stream", &ImRoutes::stream}, {"/im/send", &ImRoutes::send},
        {"/im/receipt", &ImRoutes::receipt}, {"/im/users", &ImRoutes::users}, {"/im/call", &ImRoutes::call}};
    for (const auto& entry : table) {
        const auto route = entry.second;
        server.Post(entry.first, [routes, route](const httplib::Request& request, httplib::Response& response) {
            routes->answer(route, request, response);
        });
    }
}

} // namespace devserver
