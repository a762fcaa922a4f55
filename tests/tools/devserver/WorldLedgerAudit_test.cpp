// The balances against the journal of their movements, over the seed and over rows broken one at a
// time (every service test of the fixture checks them on the world it leaves).
#include "devserver/WorldLedgerAudit.h"

#include "tools/devserver/BrokenRows.h"
#include "tools/devserver/FaultReport.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace devserver {
namespace {

constexpr std::time_t kLedgerAuditNow = 1716170400;
constexpr const char* kLedgerBuyer = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, 100.00 and 120.00 in his member account
constexpr const char* kLedgerOther = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴

class WorldLedgerAuditTest : public test::WorldCallTest {
protected:
    WorldLedgerAuditTest() : WorldCallTest(kLedgerAuditNow) {}
};

TEST_F(WorldLedgerAuditTest, EverySeededBalanceIsWhatItsMovementsAddUpTo)
{
    EXPECT_EQ(test::faultReport(auditBalances(world->snapshot())), "");
}

TEST_F(WorldLedgerAuditTest, ABalanceUnlikeItsJournalIsAFault)
{
    using Break = std::function<void(WorldState&)>;
    const auto setAccount = [](const char* key, Cents cents) {
        return Break([=](WorldState& state) { (*state.user(kLedgerBuyer))[key] = cents; });
    };
    const auto moved = [](nlohmann::json movement) {
        return Break([=](WorldState& state) { state.append("movements", movement); });
    };
    test::expectEachFaultFound(*world, {
        {"an app balance raised", setAccount("balance", 10001),
         "小柯 (13800138000)'s app balance is 100.01, what its movements add up to 100.00 (0.01 not in the journal)"},
        {"a member balance lowered", setAccount("cash_balance", 11000),
         "小柯 (13800138000)'s member balance is 110.00, what its movements add up to 120.00 (-10.00 not in the journal)"},
        {"a movement with no change of the balance",
         moved({{"token", kLedgerBuyer}, {"account", "kvr"}, {"in", false}, {"cents", 500}, {"kind", "5"}}),
         "小柯 (13800138000)'s app balance is 100.00, what its movements add up to 95.00 (5.00 not in the journal)"},
        {"a recharge's gift with no change of the balance",
         moved({{"token", kLedgerBuyer}, {"account", "vurn"}, {"in", true}, {"cents", 0}, {"gift_cents", 100}, {"kind", "2"}}),
         "小柯 (13800138000)'s member balance is 120.00, what its movements add up to 121.00 (-1.00 not in the journal)"},
        {"another's account", [](WorldState& state) { (*state.user(kLedgerOther))["balance"] = 0; },
         "阿晴 (13800138001)'s app balance is 0.00, what its movements add up to 100.00 (-100.00 not in the journal)"},
    }, auditBalances);
}

} // namespace
} // namespace devserver
