#pragma once
// The audit of the red envelopes: whether or not a reply shows them, every envelope is between two
// people the world knows, of an amount, in a state an envelope can be in (opened with when it was,
// by its receiver), and the journal keeps each movement of its money, on its side: the sender's
// when it was sent, the receiver's once it was opened, the sender's again once it went back
// (devserver/WorldEnvelopes.h). Every envelope record a reply shows (an object with "give_type"
// and "to_user_token") is an envelope of the world, with the facts of its row.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace devserver {

/// What is wrong with the envelopes of `world` and the journal rows of their money, one line a
/// fault; empty when each is whole.
std::vector<std::string> auditEnvelopeRows(const WorldState& world);

/// What is wrong with the envelope records `reply` shows, one line a fault; empty when each is
/// drawn from its row.
std::vector<std::string> auditEnvelopeRecords(const WorldState& world, const nlohmann::json& reply);

} // namespace devserver
