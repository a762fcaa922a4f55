#pragma once
// Unpaid sign-ups: an event order waiting for its payment holds its item's place for
// kSignUpPayWindowSeconds from its sign-up (the window a published request waits for its god);
// then it expires ("5", "订单已过期") and gives the place back. Its buyer may cancel it before it is
// paid ("CancelPlayOrder": "0", "订单已取消"), which gives the place back too. A payment through a
// pay app that ends after the order expired is given back (devserver/WorldPayments.h).
#include "devserver/WorldMethods.h"
#include "devserver/WorldRequests.h"
#include "devserver/WorldState.h"

#include <ctime>

namespace devserver {

/// How long an unpaid sign-up stays payable.
inline constexpr std::time_t kSignUpPayWindowSeconds = kResponseWindowSeconds;

/// Expires every event order still unpaid at `now` whose window passed; whether any did.
bool expireUnpaidSignUps(WorldState& world, std::time_t now);

/// Has "CancelPlayOrder" cancel the caller's own unpaid sign-up, and hands every other call to the
/// method it had.
void addUnpaidSignUpMethods(WorldMethodTable& table);

} // namespace devserver
