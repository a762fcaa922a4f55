/*
 * Decodes each outgoing request, records it, picks a scripted reply and delivers it on a delay, so
 * a test can drive the request layer without a network. The path runs from send through replyTo,
 * which handles ended tokens, to replyFor, which searches the scripts. The reply is chosen while
 * send runs, not at delivery, so a script must be in place before its request goes out.
 */
#include "support/FakeTransport.h"

#include "dispatch/MainQueue.h"
#include "foundation/Base64.h"
#include "net/NetworkConfig.h"

#include <gtest/gtest.h>

namespace kvr::test {

FakeTransport::Reply FakeTransport::Reply::after(gcd::Seconds seconds) const
{
    auto delayed = *this;
    delayed.delay = seconds;
    return delayed;
}

FakeTransport::Reply FakeTransport::json(const nlohmann::json& value, long status)
{
    return Reply{status, "application/json", value.dump(), std::nullopt, 0, {}};
}

FakeTransport::Reply FakeTransport::envelope(const nlohmann::json& result, const std::string& code, const std::string& msg)
{
    // The code lives only in the body: the HTTP status stays 200 even when `code` reports an
    // error.
    return json({{"code", code}, {"msg", msg}, {"result", result}});
}

FakeTransport::Reply FakeTransport::text(std::string body, std::string contentType, long status)
{
    return Reply{status, std::move(contentType), std::move(body), std::nullopt, 0, {}};
}

FakeTransport::Reply FakeTransport::redirect(std::string location, long status)
{
    Reply made = text("", "text/html", status);
    made.location = std::move(location);
    return made;
}

FakeTransport::Reply FakeTransport::failure(net::TransportFailure::Kind kind, std::string message)
{
    return Reply{0, "", "", net::TransportFailure{kind, std::move(message)}, 0, {}};
}

std::shared_ptr<FakeTransport> FakeTransport::install()
{
    auto transport = std::make_shared<FakeTransport>();
    net::NetworkConfig::shared().setTransport(transport);
    return transport;
}

// A second call for the same route replaces the standing reply, whereas replyOnce appends.
void FakeTransport::reply(std::string route, Reply reply) { standing_[std::move(route)] = std::move(reply); }

void FakeTransport::replyOnce(std::string route, Reply reply) { queued_[std::move(route)].push_back(std::move(reply)); }

namespace {

/// A URL without its query: GET requests are answered by their path.
std::string_view withoutQuery(std::string_view route) { return route.substr(0, route.find('?')); }

} // namespace

std::vector<FakeTransport::Received> FakeTransport::receivedFor(std::string_view route) const
{
    std::vector<Received> matching;
    for (const auto& request : received_)
        if (request.route == route || withoutQuery(request.route) == route)
            matching.push_back(request);
    return matching;
}

FakeTransport::Reply FakeTransport::replyFor(const std::string& route)
{
    // A used-up queue stays in the map as an empty deque, hence the check before front().
    if (auto queue = queued_.find(route); queue != queued_.end() && !queue->second.empty()) {
        auto next = std::move(queue->second.front());
        queue->second.pop_front();
        return next;
    }
    if (auto standing = standing_.find(route); standing != standing_.end())
        return standing->second;
    // The sizes differ only if the route had a '?', so this recurses at most once: "/a?x=1" is
    // looked up whole, then as "/a". Even a standing reply for the full URL therefore beats a
    // queued one for the path.
    if (const auto path = withoutQuery(route); path.size() != route.size())
        return replyFor(std::string(path));
    if (unscripted_)
        return *unscripted_;
    // ADD_FAILURE doesn't stop the test, so the caller still needs a result to complete with.
    ADD_FAILURE() << "no scripted reply for " << route;
    return failure(net::TransportFailure::Kind::Network, "no scripted reply for " + route);
}

FakeTransport::Reply FakeTransport::replyTo(const Received& request)
{
    if (!refusalOfEndedTokens_)
        return replyFor(request.route);
    const auto token = request.body.is_object() ? request.body.find("token") : request.body.end();
    const std::string sent = token != request.body.end() && token->is_string() ? token->get<std::string>() : std::string();
    // Checked before replyFor, so a refused request leaves the queued replies untouched.
    if (endedTokens_.contains(sent))
        return *refusalOfEndedTokens_;
    auto reply = replyFor(request.route);
    // With exceptions off, a body that isn't JSON parses to a discarded value, which is_object()
    // rejects.
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    // The token ends as soon as the reply is chosen, even if that reply is delivered later.
    if (request.route == "Logout" && !reply.failure && answer.is_object() && answer.value("code", nlohmann::json()) == "8000")
        endedTokens_.insert(sent);
    return reply;
}

void FakeTransport::send(net::HttpExchange exchange, Completion completion)
{
    Received request;
    request.form = exchange.method == "POST" ? net::Form::decode(exchange.body).value_or(net::Form{}) : net::Form{};
    const auto* method = request.form.find("method");
    request.route = method ? *method : exchange.url;
    if (const auto* envelope = request.form.find("request")) {
        const auto bytes = ns::Base64::decode(*envelope);
        request.body = bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
    }
    request.exchange = exchange;
    // Recorded before a reply is sought, so unscripted and timed-out requests show up in
    // received() too.
    received_.push_back(request);

    auto reply = replyTo(request);
    net::HttpResult result;
    gcd::Seconds delay = reply.delay;
    // A delay equal to the time-out also counts: with a time-out of 10, delays of 10 and 25 both
    // fail at 10.
    if (reply.delay >= exchange.timeout) {
        delay = exchange.timeout;
        result.failure = net::TransportFailure{net::TransportFailure::Kind::TimedOut, "the request timed out"};
    } else if (reply.body.size() > exchange.maxResponseBytes) {
        result.failure = net::TransportFailure{net::TransportFailure::Kind::ResponseTooLarge, "the reply is too large"};
    } else {
        result = net::HttpResult{reply.failure, reply.status, reply.contentType, reply.body,
                                 exchange.followRedirects ? std::string() : reply.location};
    }
    // The lambda owns the completion and the result and doesn't capture `this`, so delivery
    // doesn't depend on the fake's lifetime.
    gcd::after(delay, [completion = std::move(completion), result = std::move(result)] { completion(result); });
}

} // namespace kvr::test
