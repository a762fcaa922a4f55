#pragma once
// Red envelopes between people (the kind "envelopes": "sender", "receiver", "cents", "count" of
// shares, "status", "sent" and, once its receiver took it, "opened"): an envelope is sent waiting
// for its receiver (the sender's money left their balance), opened once by its receiver (the money
// reaches their balance) or, a day after it was sent, returned to its sender. Each movement of its
// money is a row of the "movements" journal of the side it leaves or reaches, whose "source" is
// the envelope. "GetCashGiveDetail" shows an envelope to the two sides of its chat; "GetCashGive"
// opens it for its receiver. The seed dates its envelopes in minutes before the world started
// ("sent_minutes_ago", "opened_minutes_ago").
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

/// How long an envelope waits for its receiver before it goes back to its sender.
inline constexpr std::time_t kEnvelopeWaitsSeconds = 24 * 3600;

/// Sends a new envelope of `cents` from `sender` to `receiver` at `now`, waiting: the money leaves
/// the sender's balance when they have an account (a person of the world has none, only their row
/// of the journal); its id. Nothing, and nothing changes, when the balance is too low.
std::optional<std::string> sendEnvelope(WorldState& world, const std::string& sender, const std::string& receiver, Cents cents,
                                        std::time_t now);

/// The seed's envelopes dated: their minutes before `start` become times.
void noteEnvelopesSent(WorldState& world, std::time_t start);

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

/// "GetCashGiveDetail" and "GetCashGive".
void addEnvelopeMethods(WorldMethodTable& table);

} // namespace devserver
