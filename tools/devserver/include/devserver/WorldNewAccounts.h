#pragma once
// A new account of the world, as a sign-up (by phone and password, or with a social identity)
// opens it: an account row and the person's row.
#include "devserver/WorldMethods.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace devserver {

/// Opens the account of `mobile` under the next user id and a token of its own, the person's facts
/// from the call's body ("nickname", "gender", "birthday", the uploaded avatar "photo_key", else a
/// picture made up for the name), else from `reply` (the fixture's reply, whose "result" is what a
/// new account starts with); `password` is the kept password (devserver/Secrets.h), or none for
/// an account that signs in through its social identity only. Its token.
std::string openAccount(WorldCall& call, const nlohmann::json& reply, const std::string& mobile, const std::optional<nlohmann::json>& password);

} // namespace devserver
