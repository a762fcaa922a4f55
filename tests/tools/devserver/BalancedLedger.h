#pragma once
// The check the money-moving service tests run on the world they leave: every account's balances
// are what its movements add up to, and every movement has both sides, so no movement the service
// writes leaves one side out.
#include "devserver/World.h"
#include "devserver/WorldLedgerAudit.h"

#include "tools/devserver/FaultReport.h"

#include <gtest/gtest.h>

namespace devserver::test {

/// Expects every account's app and member balance of `world` to be what its movements add up to,
/// and every movement to have both its sides.
inline void expectBalancesInTheJournal(World& world)
{
    const auto state = world.snapshot();
    EXPECT_EQ(faultReport(auditBalances(state)), "") << "the balances the world was left with";
    EXPECT_EQ(faultReport(auditMovementSides(state)), "") << "the movements the world was left with";
}

} // namespace devserver::test
