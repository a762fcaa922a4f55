// The reservations against their takers' member cards and the spends that paid them, over the seed
// and over rows broken one at a time.
#include "devserver/WorldSeatAudit.h"

#include "tools/devserver/BrokenRows.h"
#include "tools/devserver/FaultReport.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace devserver {
namespace {

// Runs auditReservationTakers over a snapshot of the seeded world, which must yield an empty
// report, and then over altered states, where each change is paired with the fault text it should
// bring. The changes are functions handed to expectEachFaultFound together with the audit itself.
constexpr std::time_t kSeatAuditNow = 1716170400;
constexpr const char* kSeatTaker = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴, who took 9102 at 星海网咖 for 15.00
constexpr const char* kSeatTaken = "9102";

class WorldSeatAuditTest : public test::WorldCallTest {
protected:
    WorldSeatAuditTest() : WorldCallTest(kSeatAuditNow) {}
};

TEST_F(WorldSeatAuditTest, EverySeededSeatWasTakenWithABoundCardAndPaidFromItsMemberAccount)
{
    EXPECT_EQ(test::faultReport(auditReservationTakers(world->snapshot())), "");
}

TEST_F(WorldSeatAuditTest, ASeatWithoutABoundCardOrItsSpendIsAFault)
{
    using Break = std::function<void(WorldState&)>;
    // The closure copies the two pointers, not the text, which is enough because string literals
    // outlive it.
    const auto setCard = [](const char* fact, const char* value) {
        return Break([=](WorldState& state) { (*state.user(kSeatTaker))["facts"][fact] = value; });
    };
    const auto setSeat = [](const char* fact, const char* value) {
        return Break([=](WorldState& state) { (*state.edit("reservations", kSeatTaken))[fact] = value; });
    };
    // An empty number and an isbind of 0 each suffice alone to make the card count as not bound,
    // with the same words.
    test::expectEachFaultFound(*world, {
        {"no card number", setCard("cardno", ""), "reservation 9102's taker 13800138001 holds no bound member card"},
        {"a card not bound", setCard("isbind", "0"), "reservation 9102's taker 13800138001 holds no bound member card"},
        {"a taker with no account", setSeat("owner", "000000000000000000000000004a9ca5"),
         "reservation 9102's taker 000000000000000000000000004a9ca5 has no account"},
        {"a fee its spend did not pay", setSeat("xiaofei", "16.00"), "reservation 9102 cost 16.00, its taker's member account paid 15.00"},
        {"a completed seat no spend paid", [](WorldState& state) {
             // `auto` copies the row, so 9102 stays whole while 9999 repeats its taker and its
             // 15.00. No spend names 9999, hence 0.00 paid: the same taker and amount are not
             // enough to match a spend.
             auto seat = *state.row("reservations", kSeatTaken);
             state.put("reservations", "9999") = seat;
         },
         "reservation 9999 cost 15.00, its taker's member account paid 0.00"},
    }, auditReservationTakers);
}

} // namespace
} // namespace devserver
