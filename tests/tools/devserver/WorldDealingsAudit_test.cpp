/*
 * Checks that auditDealings finds a reply at odds with the rows it is held against. Replies on
 * coupons, balance movements, a request and its responses are drawn from one live world, whose
 * document is then copied out. Audited against that document for the caller they were drawn for,
 * they must give an empty report. After that, each case changes a copy of the document, or names
 * another viewer, and audits the same old reply again, looking for one expected piece of fault
 * text. The calls that change the world therefore have to come before the snapshot.
 */
#include "devserver/WorldDealingsAudit.h"

#include "devserver/World.h"

#include "tools/devserver/BankAccount.h"
#include "tools/devserver/FaultReport.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace devserver {
namespace {

constexpr const char* kMoneyAuditBuyer = "9f86d081884c7d659a2feaa0c55ad015"; // 小林, who holds the seed's coupons
constexpr const char* kMoneyAuditOther = "3c59dc048e8850243be8079a5c74d079"; // 小鹿
// Serves as the world's clock and as the time given to the audit, so both judge a coupon's last
// day from the same date.
constexpr std::time_t kMoneyAuditNow = 1716170400;

class WorldDealingsAuditTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kMoneyAuditNow; });
    }

    std::unique_ptr<World> world;
};

// A coupon list, the balance journal, a request and a response list, read from the world, against
// the world changed after they were drawn: a fact of the row changed, the row gone, the reply read
// as someone else.
TEST_F(WorldDealingsAuditTest, DealingsUnlikeTheCallersRowsAreFaults)
{
    ASSERT_EQ(textOf(world->answer("BankAccountSetting", test::bankAccountOf(kMoneyAuditBuyer)), "code"), "8000");
    // Puts a movement of 100.00 out of the balance into the journal, the row that the two
    // changed-movement cases alter. It must precede the journal call.
    ASSERT_EQ(textOf(world->answer("ApplyGetCash", {{"token", kMoneyAuditBuyer}, {"apply_money", "100"}}), "code"), "8000");
    const auto coupons = world->answer("GetUserCouponList", {{"token", kMoneyAuditBuyer}, {"coupon_status", "1"}, {"pageno", "0"}});
    const auto journal = world->answer("GetKvrLocalAccountJournal", {{"token", kMoneyAuditBuyer}, {"pageno", "0"}, {"clientType", "1"}});
    const auto request = world->answer("GetRequestOrderDetail", {{"token", kMoneyAuditBuyer}, {"request_id", "5041"}});
    // Publishes a fresh request so that there are responses to list; the "play_order_id" of its
    // result is the "request_id" of the next call.
    const auto published = world->answer("CustomerRequestGod", {{"token", kMoneyAuditBuyer}, {"play_category", "101"}, {"hours", "1"}});
    const auto responses = world->answer(
        "CustomerGetResponseList", {{"token", kMoneyAuditBuyer}, {"request_id", textOf(published["result"], "play_order_id")}});
    // Taken after the last call, so the withdrawal and the published request are in it. An earlier
    // snapshot would lack rows that the replies show.
    const auto document = world->snapshot().document();
    // With the rows untouched, the report must be empty. Otherwise a fault already there could
    // pass for the one a case below means to provoke.
    ASSERT_EQ(test::faultReport(auditDealings(WorldState(document), coupons, kMoneyAuditBuyer, kMoneyAuditNow)), "");
    for (const auto* clean : {&journal, &request, &responses})
        ASSERT_EQ(test::faultReport(auditDealings(WorldState(document), *clean, kMoneyAuditBuyer, kMoneyAuditNow)), "") << *clean;

    // The caller's row of the withdrawal (the service's side of it comes after).
    const auto withdrawal = [](nlohmann::json& rows) -> nlohmann::json& {
        // Walks back from the newest movement; testing before decrementing keeps the unsigned
        // index from wrapping, so three rows are visited as 2, 1, 0. The buyer's last movement
        // must still be the withdrawal: a later call here that moved the buyer's money would make
        // this pick another row.
        auto& movements = rows["movements"];
        for (auto at = movements.size(); at-- > 0;)
            if (textOf(movements[at], "token") == kMoneyAuditBuyer)
                return movements[at];
        return movements.back();
    };
    // "reply" is a reference, so the replies above must outlive the table. "fault" is a fragment
    // of the report, cut to leave out ids made during the run. In the amount case, cents set to
    // 10050 read as "100.50" against the "100.00" in the reply; in the last-day case, an end of
    // 2024-05-19 lies one day before the audit, so status "1" becomes "3".
    const struct {
        const char* what;
        const nlohmann::json& reply;
        std::function<void(nlohmann::json&)> breakRows;
        const char* viewer;
        const char* fault;
    } cases[] = {
        {"a coupon's value changed", coupons, [](nlohmann::json& rows) { rows["coupons"][kMoneyAuditBuyer]["94"]["money"] = "99.00"; },
         kMoneyAuditBuyer, "shows coupon 94's money as \"10.00\", the row \"99.00\""},
        {"a coupon past its last day", coupons, [](nlohmann::json& rows) { rows["coupons"][kMoneyAuditBuyer]["95"]["end_time"] = "2024-05-19"; },
         kMoneyAuditBuyer, "shows coupon 95's status as \"1\", the row \"3\""},
        {"the coupons gone", coupons, [](nlohmann::json& rows) { rows["coupons"].erase(kMoneyAuditBuyer); }, kMoneyAuditBuyer,
         "lists coupon 71, which is not one of the caller's"},
        {"the coupons shown to another", coupons, [](nlohmann::json&) {}, kMoneyAuditOther, "lists coupon 71, which is not one of the caller's"},
        {"a movement's amount changed", journal, [&](nlohmann::json& rows) { withdrawal(rows)["cents"] = 10050; }, kMoneyAuditBuyer,
         "'s money as \"100.00\", the movement \"100.50\""},
        {"a movement turned round", journal, [&](nlohmann::json& rows) { withdrawal(rows)["in"] = true; }, kMoneyAuditBuyer,
         " as \"O\", the movement in"},
        {"the journal shown to another", journal, [](nlohmann::json&) {}, kMoneyAuditOther, ", which is no movement of the caller's"},
        {"a request moved to another day", request, [](nlohmann::json& rows) { rows["orders"]["5041"]["detail"]["begin_time"] = "2024-05-01 10:00:00"; },
         kMoneyAuditBuyer, "shows request 5041's begin_time as \""},
        {"a request shown to another", request, [](nlohmann::json&) {}, kMoneyAuditOther, "shows request 5041, which the caller did not publish"},
        {"a response given by another god", responses,
         [](nlohmann::json& rows) {
             // Runs over every request because the published one's id is not known to this lambda.
             // The first response then names god 999, while the reply still shows 301.
             for (auto& asked : rows["requests"])
                 asked["responses"][0]["god_id"] = "999";
         },
         kMoneyAuditBuyer, " by god 301, given by god 999"},
        {"a responder's price changed in his rows", responses,
         [](nlohmann::json& rows) { rows["people"]["god-token-302"]["cat_list"][1]["price"] = "35"; }, kMoneyAuditBuyer,
         "'s god cat_price as \"30.00\", his rows \"35.00\""},
        {"a responder's order count changed in his rows", responses,
         [](nlohmann::json& rows) { rows["people"]["god-token-302"]["cat_list"][1]["order_count"] = "7"; }, kMoneyAuditBuyer,
         "'s god cat_order_count as \"0\", his rows \"7\""},
        {"a responder who gave up the category", responses,
         [](nlohmann::json& rows) { rows["people"]["god-token-302"]["cat_list"].erase(1); }, kMoneyAuditBuyer,
         " by god 302, who does not hold the category 101"},
        {"a response of a request that is gone", responses, [](nlohmann::json& rows) { rows["requests"] = nlohmann::json::object(); },
         kMoneyAuditBuyer, ", which no god gave"},
    };
    for (const auto& [what, reply, breakRows, viewer, fault] : cases) {
        // A new copy for each case keeps one case's change out of the next.
        auto broken = document;
        breakRows(broken);
        // The fragment need only occur somewhere in the report, since one change can bring several
        // faults: with the coupons erased, every listed coupon is without a row.
        EXPECT_NE(test::faultReport(auditDealings(WorldState(broken), reply, viewer, kMoneyAuditNow)).find(fault), std::string::npos) << what;
    }
}

} // namespace
} // namespace devserver
