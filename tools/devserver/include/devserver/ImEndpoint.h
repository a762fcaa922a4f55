#pragma once
// The IM service's routes on the stand-in service's HTTP server: posts of multipart form fields,
// answered with JSON
// {"code", ...} (devserver/ImService.h gives the codes and the events).
//   POST /im/login    "account", "credential"      -> "session"
//   POST /im/stream   "session", "after"           -> "events": what came after event "after"
//   POST /im/send     "session", "message" (JSON)  -> the code
//   POST /im/receipt  "session", "peer", "message" -> the code
//   POST /im/users    "session", "accounts" (a JSON list of at most ImService::kMaxUsersPerCall
//                     accounts) -> "users"
//   POST /im/call     "session", "callee", "type" (1 voice, 2 video) -> the code
// A session the service does not know (it restarted, say) is answered with 302; a body that is
// not what the route takes with 414.
#include "devserver/ImService.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace devserver {

/// Writes a reply for the wire (moves the fixtures' addresses onto the server's own).
using ReplyWriter = std::function<std::string(const nlohmann::json&)>;

/// The value of a call's field `key` ("" when it has none).
using ImFields = std::function<std::string(const char* key)>;

/// The answer of `service` to a call of `route` ("/login", "/stream", ...; without the "/im" the
/// server puts before them) with the fields `field`; an unknown route 404.
nlohmann::json answerImRoute(ImService& service, std::string_view route, const ImFields& field);

/// Adds the IM routes for `service` to `server`; `write` turns each answer into its body.
void addImRoutes(httplib::Server& server, ImService& service, ReplyWriter write);

} // namespace devserver
