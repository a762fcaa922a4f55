#pragma once
// An account's own record, as the sign-in family ("SignIn", "CompleteUserInfo", ...) and the member
// data ("GetMemberInfo") answer it: drawn from the account's row ("users": its user id, mobile,
// balances and the facts of the account no other row describes, such as its invite code) and the
// person's row ("people": name, avatar, gender, birthday, sign, job, school, hobbies, cover,
// photos, verification, god or not), with a god's categories from his own category rows; its feeds
// and groups and their count, and a god's orders taken and income (earned and withdrawn, his
// income account's movements) derived from the rows; the bank account kept once among the facts.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct WorldCall;

/// The row among the people of the account `token`, to change: noted as changed, and made when the
/// account has none yet.
nlohmann::json& ownPersonRow(WorldState& world, const std::string& token);
/// The caller's own row among the people, to change: the call counts as changing the world.
nlohmann::json& ownPersonRow(WorldCall& call);

/// The record of the account `token` on `now`; nothing for a token no account has.
std::optional<nlohmann::json> accountRecord(const WorldState& world, const std::string& token, std::time_t now);

/// The facts of `record` (a record as the service answers it) that only the account's row keeps:
/// all but those the record draws from the rows.
nlohmann::json ownAccountFacts(nlohmann::json record);

/// What is wrong with the account records `reply` holds (an object with a "token" of an account
/// beside its "mobile" and "invite_code"), as accountRecord draws them: a user id, mobile, balance,
/// person's fact, photo, feed, group, count, income or bank fact unlike the rows'; one line a fault.
std::vector<std::string> auditAccountRecords(const WorldState& world, const nlohmann::json& reply);

} // namespace devserver
