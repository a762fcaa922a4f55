#pragma once
// The audit of the accounts' money against the journal of its movements, whether or not a reply
// shows it: every account's app balance ("balance") and member balance ("cash_balance") is what its
// rows of the "movements" journal on that account ("kvr", "vurn") add up to, money in with the gift
// it brought ("gift_cents") and money out taken off. An account's first movement on each account
// is the recharge that opened it, so the journal holds every cent from the start, and replayed in
// the order they happened (those of one time in the journal's order) its movements never leave it
// below nothing: the service pays out no money an account does not hold. Every movement between two
// sides is a row on each side, and every payment through a pay app a row of its payer.
#include "devserver/WorldState.h"

#include <string>
#include <vector>

namespace devserver {

/// The accounts of `world` whose app or member balance is not what their movements add up to, one
/// line each, with the difference, and those whose balance falls below nothing at one of their
/// movements, with the first such movement; empty when every balance is its journal's and never
/// below nothing.
std::vector<std::string> auditBalances(const WorldState& world);

/// The movements of `world` whose other side (the row of its "counterpart" for the same "source",
/// going the other way, of the same amount) the journal does not hold, and the pay apps' payments
/// made ("paid", or "refunded" into the balance) that no row of their payer names, one line each;
/// a red envelope's rows are the envelope audit's (devserver/WorldEnvelopeAudit.h).
std::vector<std::string> auditMovementSides(const WorldState& world);

} // namespace devserver
