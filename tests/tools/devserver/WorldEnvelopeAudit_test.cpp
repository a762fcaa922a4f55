// The red envelopes against their journal rows and the records the replies show of them, over the
// seed and over rows broken one at a time.
#include "devserver/WorldEnvelopeAudit.h"

#include "devserver/World.h"

#include "tools/devserver/BrokenRows.h"
#include "tools/devserver/FaultReport.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace devserver {
namespace {

// The time handed to the base class for every test here. Envelope 3201 has to be waiting at this
// moment, since the cases below count on finding it in the state "1".
constexpr std::time_t kEnvelopeAuditNow = 1716170400;
constexpr const char* kEnvelopeAuditReceiver = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, 3201's receiver

class WorldEnvelopeAuditTest : public test::WorldCallTest {
protected:
    WorldEnvelopeAuditTest() : WorldCallTest(kEnvelopeAuditNow) {}

    // Asks as the receiver and makes a new call each time, so once the envelope has been opened
    // the same helper returns the opened record.
    nlohmann::json waitingRecord() { return call("GetCashGiveDetail", {{"token", kEnvelopeAuditReceiver}, {"cash_give_id", "3201"}}); }
};

TEST_F(WorldEnvelopeAuditTest, TheSeedsEnvelopesAreWholeAndTheirRecordsAreTheirRows)
{
    const auto state = world->snapshot();
    EXPECT_EQ(test::faultReport(auditEnvelopeRows(state)), "");
    EXPECT_EQ(test::faultReport(auditEnvelopeRecords(state, waitingRecord())), "");
    ASSERT_EQ(textOf(call("GetCashGive", {{"token", kEnvelopeAuditReceiver}, {"cash_give_id", "3201"}}), "code"), "8000");
    // Rows and record must come from the same moment, so the rows are read again after the
    // opening. The record now shows the state "3", and set against the earlier rows it would be
    // reported as a fault.
    const auto opened = world->snapshot();
    EXPECT_EQ(test::faultReport(auditEnvelopeRows(opened)), "") << "opening it moved its money on the receiver's side";
    EXPECT_EQ(test::faultReport(auditEnvelopeRecords(opened, waitingRecord())), "");
}

TEST_F(WorldEnvelopeAuditTest, AnEnvelopeRowOutOfStepWithItsPeopleOrItsJournalIsAFault)
{
    using Break = std::function<void(WorldState&)>;
    // The break runs after this helper has returned, so it keeps its arguments by value. It
    // changes one fact of one envelope and leaves the other rows as the seed has them.
    const auto setEnvelope = [](const char* id, const char* fact, nlohmann::json value) {
        return Break([=](WorldState& state) { (*state.edit("envelopes", id))[fact] = value; });
    };
    // Adds a journal row that names 3201 as its source. With `in` true the money arrives at
    // `token`, with false it leaves.
    const auto envelopeMove = [](const char* token, bool in, Cents cents) {
        return Break([=](WorldState& state) {
            state.append("movements", {{"id", "99001"}, {"token", token}, {"account", "kvr"}, {"in", in}, {"cents", cents},
                                       {"kind", "3"}, {"trade_type", "红包/打赏"}, {"source", "3201"}, {"time", kEnvelopeAuditNow}});
        });
    };
    // A case is a label, a break and a piece of the fault text expected. The right number of
    // journal rows depends on the state: a waiting envelope has one, its sender's payment, and an
    // opened one has two, with the receiver's income. So 3201 set to "3" is at fault with 1 row,
    // and left in "1" it is at fault with 2.
    test::expectEachFaultFound(*world, {
        {"a sender the world does not know", setEnvelope("3201", "sender", "nobody"),
         "the envelope 3201 is from \"nobody\" to \"9f86d081884c7d659a2feaa0c55ad015\", not between two people the world knows"},
        {"sent to its sender", setEnvelope("3301", "receiver", kEnvelopeAuditReceiver), "the envelope 3301 is from"},
        {"no amount", setEnvelope("3201", "cents", 0), "the envelope 3201 holds 0 cents in 1 shares"},
        {"shares no one takes", setEnvelope("3201", "count", 3), "the envelope 3201 holds 888 cents in 3 shares"},
        {"a state no envelope is in", setEnvelope("3201", "status", "2"), "the envelope 3201 is in the state \"2\""},
        {"opened without its money reaching the receiver", setEnvelope("3201", "status", "3"),
         "the envelope 3201 in the state \"3\" has 1 rows of its money in the journal"},
        {"opened with no time", [](WorldState& state) { state.edit("envelopes", "3301")->erase("opened"); },
         "the envelope 3301 has no time it was sent, or an opening time that does not match its state \"3\""},
        {"its money paid twice", envelopeMove("god-token-302", false, 888), "the envelope 3201 in the state \"1\" has 2 rows"},
        {"its money reaching the receiver while it waits", envelopeMove(kEnvelopeAuditReceiver, true, 888),
         "the envelope 3201 in the state \"1\" has 2 rows"},
    }, auditEnvelopeRows);
}

TEST_F(WorldEnvelopeAuditTest, ARecordShowingOtherFactsThanItsRowsIsAFault)
{
    // Taken once, before a row is broken, so it goes on showing 8.88 and the state "1" while the
    // rows change.
    const auto record = waitingRecord();
    // The record stays as it was and the rows move away from it: 888 cents set to 999 must be
    // reported as "8.88" against "9.99". The sender's name is read from the person's row, so
    // renaming the person is a fault although the envelope's row is untouched.
    test::expectEachFaultFound(*world, {
        {"another amount", [](WorldState& state) { (*state.edit("envelopes", "3201"))["cents"] = 999; },
         "shows the envelope 3201's total_money as \"8.88\", its rows \"9.99\""},
        {"opened since", [](WorldState& state) { (*state.edit("envelopes", "3201"))["status"] = "3"; },
         "shows the envelope 3201's status as \"1\", its rows \"3\""},
        {"its sender renamed", [](WorldState& state) { (*state.edit("people", "god-token-302"))["nickname"] = "泽泽"; },
         "shows the envelope 3201's nickname as \"阿泽\", its rows \"泽泽\""},
        {"an envelope the world does not keep", [](WorldState& state) { state.erase("envelopes", "3201"); },
         "shows the envelope 3201, which the world does not keep"},
    }, [&record](const WorldState& state) { return auditEnvelopeRecords(state, record); });
}

} // namespace
} // namespace devserver
