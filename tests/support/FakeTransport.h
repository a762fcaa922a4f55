#pragma once
// The transport of the tests: answers each request from a script on the virtual clock and records
// every request it received. A request is looked up by its route: the remote method named in its
// envelope's "method" field, or its URL when it carries no envelope; a URL with a query that has no
// reply of its own gets the reply of its path (and receivedFor(path) finds it).
//
//   auto transport = FakeTransport::install();
//   transport->reply("SignIn", FakeTransport::json({{"code", "8000"}}));      // every SignIn
//   transport->replyOnce("SignIn", FakeTransport::json(..., 500).after(2));   // the next one, 2 s later
//   transport->reply("GetSimpleSetting", FakeTransport::failure(TimedOut));
//   transport->receivedFor("SignIn").back().body["mobile"]                   // the decoded body
#include "dispatch/Clock.h"
#include "net/Form.h"
#include "net/Transport.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kvr::test {

class FakeTransport final : public net::Transport {
public:
    struct Reply {
        long status = 200;
        std::string contentType = "application/json";
        std::string body;
        std::optional<net::TransportFailure> failure;
        gcd::Seconds delay = 0;
        /// Where a redirect points (reported only to an exchange that does not follow redirects).
        std::string location;

        /// The same reply, delivered `seconds` after the request on the virtual clock. A delay that
        /// reaches the request's time-out ends the request with TimedOut at the time-out instead.
        Reply after(gcd::Seconds seconds) const;
    };

    static Reply json(const nlohmann::json& value, long status = 200);
    /// The service's envelope: {"code": code, "msg": msg, "result": result}.
    static Reply envelope(const nlohmann::json& result, const std::string& code = "8000", const std::string& msg = "");
    static Reply text(std::string body, std::string contentType = "text/plain", long status = 200);
    static Reply failure(net::TransportFailure::Kind kind = net::TransportFailure::Kind::Network,
                         std::string message = "connection refused");
    /// A redirect to `location`.
    static Reply redirect(std::string location, long status = 302);

    struct Received {
        net::HttpExchange exchange;
        std::string route;
        net::Form form;      // the decoded form of a POST
        nlohmann::json body; // the envelope's "request", decoded; null when there is none
    };

    /// A fresh fake, installed as the request layer's transport.
    static std::shared_ptr<FakeTransport> install();

    /// Every request on `route` gets `reply` once the queued replies are used up.
    void reply(std::string route, Reply reply);
    /// The next request on `route` gets `reply`; queued replies go out in order.
    void replyOnce(std::string route, Reply reply);

    /// Requests on a route with nothing scripted get `reply` instead of failing the test (for
    /// tests that run the whole client and look only at some of its requests).
    void replyToUnscripted(Reply reply) { unscripted_ = std::move(reply); }

    /// Ends a token at an accepted "Logout" (code "8000"), as the service does: every later request
    /// whose body carries that token gets `refusal` instead of its scripted reply.
    void endTokensAtLogout(Reply refusal) { refusalOfEndedTokens_ = std::move(refusal); }

    const std::vector<Received>& received() const { return received_; }
    std::vector<Received> receivedFor(std::string_view route) const;

    void send(net::HttpExchange exchange, Completion completion) override;

private:
    Reply replyFor(const std::string& route);
    /// The reply of `request`, the refusal of an ended token first.
    Reply replyTo(const Received& request);

    std::map<std::string, Reply, std::less<>> standing_;
    std::map<std::string, std::deque<Reply>, std::less<>> queued_;
    std::vector<Received> received_;
    std::optional<Reply> unscripted_;
    std::optional<Reply> refusalOfEndedTokens_;
    std::set<std::string, std::less<>> endedTokens_;
};

} // namespace kvr::test
