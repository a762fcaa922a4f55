#pragma once
// The sessions the service hands out. Signing in (or up) opens a session of the account: a secret
// of its own, known only to the device that signed in, which every later call names in its "token"
// and which makes the call act as the session's account. A person's public id (the key of his rows,
// which lists, profiles, orders and IM show of him) is no session: a call naming one is refused as
// not signed in ("10001"). The world keeps each session as a row of "sessions" under the digest of
// its secret ({"account", "opened"}), so its file holds nothing that signs anyone in and a restart
// on the same file keeps everyone signed in. Logging out ends the session.
//
// The world's own methods act on public ids (devserver/WorldMethods.h); answerWithSession() is the
// door between them and the wire: it turns the session of a call into its account and the account's
// own record in a reply into one that carries the session.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <optional>
#include <string>

namespace devserver {

class World;

/// A new session of `account`, opened at `now`; its secret. The account gets his event page pass
/// with his first session (devserver/WorldEventPages.h).
std::string openSession(WorldState& world, const std::string& account, std::time_t now);
/// The account of the session `secret`; nothing for any other text (a public id included).
std::optional<std::string> sessionAccount(const WorldState& world, const std::string& secret);
/// Ends the session `secret` (nothing happens for any other text).
void endSession(WorldState& world, const std::string& secret);

/// The reply of `world` to `method` for the wire's `body`: a "token" that is a session acts as its
/// account; one that names a person of the world is refused ("10001"); any other (the guest token,
/// none) goes to the world as it is. A sign-in that succeeds opens a session, which its record
/// carries as its "token"; the caller's own record in any other reply carries the caller's session.
/// A logout that succeeds ends the session.
nlohmann::json answerWithSession(World& world, const std::string& method, nlohmann::json body);

} // namespace devserver
