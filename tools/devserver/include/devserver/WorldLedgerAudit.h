#pragma once
// The audit of the accounts' money against the journal of its movements, whether or not a reply
// shows it: every account's app balance ("balance") and member balance ("cash_balance") is what its
// rows of the "movements" journal on that account ("kvr", "vurn") add up to, money in with the gift
// it brought ("gift_cents") and money out taken off. An account's first movement on each account
// is the recharge that opened it, so the journal holds every cent from the start, and replayed in
// the order they happened (those of one time in the journal's order) its movements never leave it
// below nothing: the service pays out no money an account does not hold.
#include "devserver/WorldState.h"

#include <string>
#include <vector>

namespace devserver {

/// The accounts of `world` whose app or member balance is not what their movements add up to, one
/// line each, with the difference, and those whose balance falls below nothing at one of their
/// movements, with the first such movement; empty when every balance is its journal's and never
/// below nothing.
std::vector<std::string> auditBalances(const WorldState& world);

} // namespace devserver
