#pragma once
// Red envelopes between people (the kind "envelopes"): an envelope is sent waiting for its receiver
// (the sender's money left their balance), opened once by its receiver (the money reaches their
// balance) or, a day after it was sent, returned to its sender. Each movement of its money is a
// row of the "movements" journal for the side that has an account. "GetCashGiveDetail" shows an
// envelope to its sender and its receiver; "GetCashGive" opens it.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <ctime>
#include <string>
#include <vector>

namespace devserver {

/// How long an envelope waits for its receiver before it goes back to its sender.
inline constexpr std::time_t kEnvelopeWaitsSeconds = 24 * 3600;

/// Keeps a new envelope of `cents` from `sender` to `receiver` sent at `now`, waiting; its id. What
/// the sender pays is theirs to take (the world's people have no balance).
std::string keepEnvelope(WorldState& world, const std::string& sender, const std::string& receiver, Cents cents, std::time_t now);

enum class EnvelopeOpening { Opened, NotTheReceiver, AlreadyOpened, Returned, Unknown };
/// `opener` opens the envelope `id` at `now`.
EnvelopeOpening openEnvelope(WorldState& world, const std::string& id, const std::string& opener, std::time_t now);

struct WaitingEnvelope {
    std::string id;
    std::string sender;
    std::string receiver;
};
/// The envelopes still waiting for their receivers at `now`.
std::vector<WaitingEnvelope> waitingEnvelopes(const WorldState& world, std::time_t now);

/// The chat message that hands over the envelope `id` of `cents`: custom type 6 with "money" and
/// "envelopeId", which its receiver opens.
nlohmann::json envelopeMessage(Cents cents, const std::string& id);

/// "GetCashGiveDetail" and "GetCashGive" of the world's envelopes (others are the fixture's).
void addEnvelopeMethods(WorldMethodTable& table);

} // namespace devserver
