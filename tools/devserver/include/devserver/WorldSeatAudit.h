#pragma once
// The audit of the seat reservations against their takers' member accounts, whether or not a reply
// lists them: a seat is taken only with a bound member card, so every reservation's taker is an
// account holding one (a card number, "isbind" "1"); and every completed reservation's fee left
// its taker's member account for its store (a spend of the member account, "vurn", whose source is
// the reservation, of its fee).
#include "devserver/WorldState.h"

#include <string>
#include <vector>

namespace devserver {

/// The reservations of `world` whose taker holds no bound card, or whose fee no spend of his member
/// account paid, one line a fault.
std::vector<std::string> auditReservationTakers(const WorldState& world);

} // namespace devserver
