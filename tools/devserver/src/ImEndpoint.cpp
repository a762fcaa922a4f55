/*
 * Maps the POST routes under /im to calls on ImService and turns the results into JSON. One table
 * of route names and member functions serves both the registration with the HTTP server and
 * answerImRoute, which needs no server. The handlers read their fields as text, check numbers and
 * JSON themselves, and leave sessions and accounts to the service. The outcome travels as "code"
 * in the body, and refusals set no HTTP status here.
 */
#include "devserver/ImEndpoint.h"

#include "devserver/FormFields.h"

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

// Accepts digits only, over the whole text: "12" gives 12, while "", "12x", "+1", "-1" and a
// number too large for 64 bits give nothing.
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
    explicit ImRoutes(ImService& service) : service_(service) {}

    nlohmann::json login(const ImFields& field) const
    {
        const auto login = service_.login(field("account"), field("credential"));
        KVR_LOGI("devserver: IM login ({})", login.code);
        if (login.code != imcodes::kOk)
            return {{"code", login.code}};
        return {{"code", login.code}, {"session", login.session}};
    }

    nlohmann::json stream(const ImFields& field) const
    {
        // The sequence number of the last event the client has; the service drops the events up to
        // it, so a misread number must not get through.
        const auto after = naturalNumber(field("after"));
        if (!after)
            return {{"code", imcodes::kInvalidArgument}};
        auto events = service_.stream(field("session"), *after);
        if (!events)
            return {{"code", imcodes::kWrongCredential}};
        return {{"code", imcodes::kOk}, {"events", std::move(*events)}};
    }

    nlohmann::json send(const ImFields& field) const
    {
        // Text that cannot be parsed is no object either, so one check refuses both.
        const auto message = ns::JsonReader::parse(field("message"), kMessageLimits);
        if (!message.is_object())
            return {{"code", imcodes::kInvalidArgument}};
        const auto code = service_.send(field("session"), message);
        KVR_LOGI("devserver: IM send ({})", code);
        return {{"code", code}};
    }

    nlohmann::json call(const ImFields& field) const
    {
        const auto type = naturalNumber(field("type"));
        if (!type)
            return {{"code", imcodes::kInvalidArgument}};
        return {{"code", service_.ring(field("session"), field("callee"), *type)}};
    }

    nlohmann::json receipt(const ImFields& field) const
    {
        return {{"code", service_.sendReceipt(field("session"), field("peer"), field("message"))}};
    }

    nlohmann::json users(const ImFields& field) const
    {
        const auto accounts = ns::JsonReader::parse(field("accounts"), kMessageLimits);
        // The elements are checked before the conversion below, because get would throw on one
        // that is no string.
        if (!accounts.is_array() || accounts.size() > ImService::kMaxUsersPerCall ||
            !std::all_of(accounts.begin(), accounts.end(), [](const auto& a) { return a.is_string(); }))
            return {{"code", imcodes::kInvalidArgument}};
        auto users = service_.users(field("session"), accounts.get<std::vector<std::string>>());
        if (!users)
            return {{"code", imcodes::kWrongCredential}};
        return {{"code", imcodes::kOk}, {"users", std::move(*users)}};
    }

private:
    ImService& service_;
};

using ImRoute = nlohmann::json (ImRoutes::*)(const ImFields&) const;
// A route added here is both registered and answered; names start with a slash and are compared
// whole.
const std::pair<const char*, ImRoute> kImRoutes[] = {{"/login", &ImRoutes::login}, {"/stream", &ImRoutes::stream},
                                                     {"/send", &ImRoutes::send},   {"/receipt", &ImRoutes::receipt},
                                                     {"/users", &ImRoutes::users}, {"/call", &ImRoutes::call}};

} // namespace

nlohmann::json answerImRoute(ImService& service, std::string_view route, const ImFields& field)
{
    for (const auto& [name, answer] : kImRoutes)
        if (route == name)
            return (ImRoutes(service).*answer)(field);
    return {{"code", imcodes::kUnknownAccount}};
}

void addImRoutes(httplib::Server& server, ImService& service, ReplyWriter write)
{
    for (const auto& entry : kImRoutes) {
        const std::string route = entry.first;
        // The handler outlives this function, so it copies the route and the writer. The service
        // is held by reference and must live as long as the server handles requests.
        server.Post("/im" + route, [&service, write, route](const httplib::Request& request, httplib::Response& response) {
            const auto field = [&request](const char* key) { return formField(request, key); };
            response.set_content(write(answerImRoute(service, route, field)), kImReplyType);
        });
    }
}

} // namespace devserver
