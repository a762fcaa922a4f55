#pragma once
// The push service of the stand-in: the custom messages the world sends to a device, kept under the
// alias they go to (a signed-in client registers its session token as its alias) until its push
// client takes them. Each alias numbers its messages from 1; a client asks for those after the last
// it took, so a message sent while it was away arrives when it next asks. An alias keeps its last
// kKeptPerAlias messages.
//   POST /push/poll  "alias", "after"  -> {"code": 200, "messages": [{"seq", "user_info"}, ...]}
// An empty alias is answered with 414 (an "after" that is no count reads as 0), an unknown route
// with 404. The alias is a session token: it is never logged. Safe to use from any thread.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace devserver {

class PushSender {
public:
    static constexpr std::size_t kKeptPerAlias = 100;

    /// Sends the custom message `userInfo` (its "extras" an object) to the device of `alias`.
    void sendCustomMessage(const std::string& alias, nlohmann::json userInfo);
    /// The messages to `alias` numbered above `after`, oldest first: {"seq", "user_info"}.
    nlohmann::json messagesAfter(const std::string& alias, std::int64_t after) const;

private:
    struct Outbox {
        std::int64_t lastSeq = 0;
        std::deque<nlohmann::json> messages;
    };

    mutable std::mutex mutex_;
    std::map<std::string, Outbox> outboxes_;
};

/// The value of a call's field `key` ("" when it has none).
using PushFields = std::function<std::string(const char* key)>;

/// The answer of `sender` to a call of `route` ("/poll"; without the "/push" the server puts
/// before it) with the fields `field`.
nlohmann::json answerPushRoute(const PushSender& sender, std::string_view route, const PushFields& field);

/// Adds the push routes for `sender` to `server`.
void addPushRoutes(httplib::Server& server, const PushSender& sender);

} // namespace devserver
