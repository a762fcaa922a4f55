// The balances against the journal of their movements, over the seed and over rows broken one at a
// time (every service test of the fixture checks them on the world it leaves).
#include "devserver/WorldLedgerAudit.h"

#include "tools/devserver/BrokenRows.h"
#include "tools/devserver/FaultReport.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace devserver {
namespace {

// This is 10:00 on 2024-05-20 by the service's clock, the time that shows up in the expected text
// for the movement x1.
constexpr std::time_t kLedgerAuditNow = 1716170400;
constexpr const char* kLedgerBuyer = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, 100.00 and 120.00 in his member account
constexpr const char* kLedgerOther = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴
// With nothing on the account, a single spend of 1.00 is enough to take it below zero.
constexpr const char* kLedgerNew = "1679091c5a880faf6fb5e6087eb1b2dc";   // 网页玩家, nothing on either account

class WorldLedgerAuditTest : public test::WorldCallTest {
protected:
    // A fixed start is needed because the expected faults quote full dates.
    WorldLedgerAuditTest() : WorldCallTest(kLedgerAuditNow) {}
};

// The seed dates some movements by the day and some by the minutes before the start, so their order
// changes with the hour the world starts at: at none no balance falls below nothing.
TEST_F(WorldLedgerAuditTest, EverySeededBalanceIsWhatItsMovementsAddUpToAndNeverBelowNothing)
{
    // An empty report means no fault was found, so a failure prints the faults themselves.
    EXPECT_EQ(test::faultReport(auditBalances(world->snapshot())), "");
    constexpr std::time_t kHour = 3600;
    const std::time_t midnight = kLedgerAuditNow - 10 * kHour; // 2024-05-20 00:00 on the service's clock
    // Every pass builds a new state from the seed at another hour, from 00:00 to 23:00 of the same
    // day, and leaves the fixture's world alone.
    for (const std::time_t hour : {0, 6, 12, 18, 23})
        EXPECT_EQ(test::faultReport(auditBalances(seedWorld(defaultSeedFolder(), midnight + hour * kHour))), "") << hour;
}

TEST_F(WorldLedgerAuditTest, ABalanceUnlikeItsJournalIsAFault)
{
    using Break = std::function<void(WorldState&)>;
    // Changes the stored balance and writes no movement. Amounts are in cents: 10001 is 100.01
    // against a journal of 100.00, hence 0.01 not in the journal; 11000 against 120.00 gives
    // -10.00.
    const auto setAccount = [](const char* key, Cents cents) {
        return Break([=](WorldState& state) { (*state.user(kLedgerBuyer))[key] = cents; });
    };
    // The reverse break: a movement is added and the stored balance stays. Taking out 500 cents
    // brings the journal to 95.00 while the account still says 100.00, a difference of 5.00.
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

// Replayed in the order they happened, every account's movements leave it holding something at
// each step, whatever they add up to in the end.
TEST_F(WorldLedgerAuditTest, ABalanceThatFallsBelowNothingAtAMovementIsAFault)
{
    using Break = std::function<void(WorldState&)>;
    // Only the date of one movement changes, so the total still matches the balance and the order
    // of replay alone can raise the fault. The document is a copy, so the state has to be rebuilt
    // from it.
    const auto redated = [](const char* id, const char* time) {
        return Break([=](WorldState& state) {
            auto document = state.document();
            for (auto& movement : document["movements"])
                if (textOf(movement, "id") == id)
                    movement["time"] = time;
            state = WorldState(std::move(document));
        });
    };
    // The spend is appended before the recharge on purpose: with equal times, the place in the
    // journal decides which is replayed first.
    const auto spentFirst = [](nlohmann::json spend, nlohmann::json recharge) {
        return Break([=](WorldState& state) {
            state.append("movements", spend);
            state.append("movements", recharge);
        });
    };
    const nlohmann::json spend{{"id", "x1"}, {"token", kLedgerNew}, {"account", "vurn"}, {"in", false}, {"cents", 100},
                               {"kind", "4"},  {"trade_type", "消费"},  {"time", kLedgerAuditNow}};
    // The recharge copies the spend and changes only its id, direction and kind, so account,
    // amount and time agree. Together they add up to 0.00, which matches the untouched balance and
    // leaves the fall below zero as the only fault.
    auto recharge = spend;
    recharge.update({{"id", "x2"}, {"in", true}, {"kind", "2"}, {"trade_type", "充值"}});
    auto rechargeLater = recharge;
    rechargeLater["time"] = kLedgerAuditNow + 60;
    // With the recharge 88 moved to the 19th, the withdrawal 87 on the 18th finds 181.12 on the
    // account, and 181.12 less 200.00 is -18.88. In the other two cases a spend of 1.00 meets an
    // empty account and gives -1.00.
    test::expectEachFaultFound(*world, {
        {"the recharge that paid for a withdrawal dated after it", redated("88", "2024-05-19 13:00:00"),
         "小柯 (13800138000)'s app balance falls to -18.88 at the movement 87 (提现 of 200.00 on 2024-05-18 12:21:00)"},
        {"a spend before the money that paid for it", spentFirst(spend, rechargeLater),
         "网页玩家 (13900004444)'s member balance falls to -1.00 at the movement x1 (消费 of 1.00 on 2024-05-20 10:00:00)"},
        {"a spend of the same second as its money, written before it", spentFirst(spend, recharge),
         "网页玩家 (13900004444)'s member balance falls to -1.00 at the movement x1"},
    }, auditBalances);
    // The same two rows as in the last case, appended the other way round: 0.00, then 1.00, then
    // 0.00 again, so no step is below zero.
    auto state = world->snapshot();
    state.append("movements", recharge);
    state.append("movements", spend);
    EXPECT_EQ(test::faultReport(auditBalances(state)), "") << "money in, then out, in the same second";
}

TEST_F(WorldLedgerAuditTest, AMovementWithoutItsOtherSideOrAPaymentWithoutItsRowIsAFault)
{
    EXPECT_EQ(test::faultReport(auditMovementSides(world->snapshot())), "");
    using Break = std::function<void(WorldState&)>;
    // Takes one side of a pair out of the journal and leaves the other. The stored balances no
    // longer match after that, but these cases run auditMovementSides alone, so only the missing
    // side is reported.
    const auto dropped = [](const char* id) {
        return Break([=](WorldState& state) {
            auto document = state.document();
            auto& movements = document["movements"];
            movements.erase(std::remove_if(movements.begin(), movements.end(), [&](const auto& movement) { return textOf(movement, "id") == id; }),
                            movements.end());
            state = WorldState(std::move(document));
        });
    };
    // Adds a paid payment of 5000 cents, reported as 50.00, and no movement for its payer.
    const auto paidWithoutRow = Break([](WorldState& state) {
        state.put("payments", "P77") = {{"payer", kLedgerBuyer}, {"pay_type", "5"}, {"cents", 5000}, {"status", "paid"}};
    });
    // Differs from the payment above in its id and status only, so the status is what decides
    // whether a row is required. It expects no fault, so it is applied by hand below and not
    // listed in the table.
    const auto pendingWithoutRow = Break([](WorldState& state) {
        state.put("payments", "P78") = {{"payer", kLedgerBuyer}, {"pay_type", "5"}, {"cents", 5000}, {"status", "pending"}};
    });
    // Dropping 92 leaves its counterpart 93, and dropping 1001 leaves 1002. The report names the
    // row that remained and the account whose side is missing.
    test::expectEachFaultFound(*world, {
        {"a god's income without the buyer's payment", dropped("92"),
         "the movement 93 (订单 of 25.50 of god-token-303 for 5870) has no row on the side of 000000000000000000000000c0005301"},
        {"a store's takings without the spend", dropped("1001"),
         "the movement 1002 (消费 of 9.00 of store:5 for 8000) has no row on the side of 9f86d081884c7d659a2feaa0c55ad015"},
        {"a paid pay-app payment without its row", paidWithoutRow,
         "the pay app's payment P77 of 50.00 (paid) has no row in the journal of its payer 9f86d081884c7d659a2feaa0c55ad015"},
    }, auditMovementSides);
    auto state = world->snapshot();
    pendingWithoutRow(state);
    EXPECT_EQ(test::faultReport(auditMovementSides(state)), "") << "a payment not made yet moved nothing";
}

} // namespace
} // namespace devserver
