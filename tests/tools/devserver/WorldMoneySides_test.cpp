// Every movement of money is a journal row of both its sides: a gift to a person of the world who
// has no account, and an event order paid to the service.
#include "devserver/World.h"
#include "devserver/WorldMoney.h"

#include "support/PlatformTest.h"
#include "tools/devserver/PayAppProvider.h"
#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devserver {
namespace {

using test::code;

// Makes calls on a world held at a fixed time and checks which rows each one adds to the
// "movements" journal. A test notes journalSize() before the call and hands it to rowsSince()
// afterwards, so earlier rows stay out of the comparison. The expected lists are ordered: the
// payer's "out" row comes first, then the receiver's "in" row naming the payer as counterpart. The
// balance test looks at reply codes instead, and its three calls build on one another.
constexpr const char* kSidesGiver = "9f86d081884c7d659a2feaa0c55ad015";     // 小柯
constexpr const char* kSidesNoAccount = "b4d6f8a0c2e4b6d8f0a2c4e6b8d0f2a4"; // 阿峰, a god of the world no one signs in as
constexpr const char* kSidesFeedAuthor = "b6d767d2f8ed5d21a44b0e5886680cb9"; // 阿青, no account either, who wrote 88005
constexpr std::time_t kSidesNow = 1716170400;

class WorldMoneySidesTest : public test::WorldCallTest {
protected:
    WorldMoneySidesTest() : WorldCallTest(kSidesNow) {}

    /// The journal's rows written since `from`, as "token in/out cents kind counterpart source".
    std::vector<std::string> rowsSince(std::size_t from)
    {
        std::vector<std::string> rows;
        // The snapshot stays in a named local because `journal` may refer into it for the whole
        // loop.
        const auto held = world->snapshot();
        const auto& journal = held.journal("movements");
        // When nothing was written since the mark, `from` equals the size, the loop does not run
        // and the result is empty; the pay app test relies on that.
        for (auto at = from; at < journal.size(); ++at) {
            const auto& row = journal[at];
            // A row without "in" reads as "out" and one without "cents" as 0. An empty source
            // leaves a trailing space, which the expected texts of the gifts carry too. The
            // default is typed Cents so that the amount is read as that type and not as an int.
            rows.push_back(textOf(row, "token") + (row.value("in", false) ? " in " : " out ") + std::to_string(row.value("cents", Cents{0})) +
                           " " + textOf(row, "kind") + " " + textOf(row, "counterpart") + " " + textOf(row, "source"));
        }
        return rows;
    }

    std::size_t journalSize() { return world->snapshot().journal("movements").size(); }
};

TEST_F(WorldMoneySidesTest, AGiftToSomeoneWithoutAnAccountIsARowOfTheirsToo)
{
    // The tip names its receiver in the request, while the reward names just the feed 88005, so
    // there the world has to find the author itself.
    const struct {
        const char* what;
        const char* method;
        nlohmann::json body;
        const char* receiver;
    } gifts[] = {
        {"a tip in a chat", "ChatDaShang", {{"to_token", kSidesNoAccount}, {"money", "2"}}, kSidesNoAccount},
        {"a reward of a feed", "DongTaiDaShang", {{"dongtai_id", "88005"}, {"money", "2"}}, kSidesFeedAuthor},
    };
    for (const auto& [what, method, fields, receiver] : gifts) {
        // The mark is taken anew for each gift, or the second comparison would also see the first
        // gift's two rows.
        const auto from = journalSize();
        auto body = fields;
        body["token"] = kSidesGiver;
        ASSERT_EQ(code(call(method, body)), "8000") << what;
        // Money "2" is in yuan and the journal counts cents, hence 200. Both gifts are kind 3 and
        // have no source, so the texts end in a space.
        EXPECT_EQ(rowsSince(from), (std::vector<std::string>{std::string(kSidesGiver) + " out 200 3 " + receiver + " ",
                                                             std::string(receiver) + " in 200 3 " + kSidesGiver + " "}))
            << what;
        EXPECT_EQ(world->snapshot().user(receiver), nullptr) << what << ": no account is made for them";
    }
}

TEST_F(WorldMoneySidesTest, AGiftIsRefusedByTheGiversBalanceOnly)
{
    // 小柯 has 100.00: an envelope of 99 leaves him 1.00, too little for a reward of 99.
    const auto envelope = call("CreateCashGive", {{"token", kSidesGiver}, {"to_user_token", kSidesNoAccount}, {"total_money", "99"}});
    EXPECT_EQ(code(envelope), "8000") << envelope;
    const auto reward = call("DongTaiDaShang", {{"token", kSidesGiver}, {"dongtai_id", "88005"}, {"money", "99"}});
    EXPECT_EQ(code(reward), kCodeBalanceTooLow) << reward;
    // The refused reward took nothing: 1.00 is still there, and a gift of exactly the whole
    // balance passes.
    EXPECT_EQ(code(call("DongTaiDaShang", {{"token", kSidesGiver}, {"dongtai_id", "88005"}, {"money", "1"}})), "8000");
}

TEST_F(WorldMoneySidesTest, AnEventOrderIsPaidToTheService)
{
    // The two sign-ups differ in pay_type alone: "3" is paid within the call, "5" waits for the
    // pay app's notice.
    const auto signUp = [this](const char* payType) {
        return call("CreateActiveToOrder", {{"token", kSidesGiver}, {"activity_id", "12"}, {"activity_item_id", "7"}, {"pay_type", payType},
                                            {"activity_ext", nlohmann::json::array()}});
    };
    auto from = journalSize();
    const auto paid = signUp("3");
    ASSERT_EQ(code(paid), "8000") << paid;
    const auto id = textOf(paid, "result");
    // The amount is read from the order's own total_fee, so the test holds whatever the item
    // costs. A fee that is no amount makes value() throw, which fails the test.
    const auto total = centsFromText(textOf(world->snapshot().order(id)->at("detail"), "total_fee")).value();
    const auto cents = std::to_string(total);
    EXPECT_EQ(rowsSince(from), (std::vector<std::string>{std::string(kSidesGiver) + " out " + cents + " 4 " + kServiceSide + " " + id,
                                                         std::string(kServiceSide) + " in " + cents + " 4 " + kSidesGiver + " " + id}));

    // A new mark leaves out the two rows of the order paid above.
    from = journalSize();
    const auto throughPayApp = signUp("5");
    ASSERT_EQ(code(throughPayApp), "8000") << throughPayApp;
    EXPECT_TRUE(rowsSince(from).empty()) << "nothing is paid before the pay app says so";
    // Here "result" is an object with the payment's reference and the order's id, not the bare id
    // that pay_type "3" gives.
    const auto payment = test::paymentReferenceOf(throughPayApp["result"]);
    ASSERT_EQ(world->notifyPayment(payment.id, payment.secret, PaymentOutcome::Success), PaymentNotice::Settled);
    const auto payAppId = textOf(throughPayApp["result"], "play_order_id");
    // `cents` comes from the first order and fits here because both sign-ups are for the same
    // item.
    EXPECT_EQ(rowsSince(from), (std::vector<std::string>{std::string(kSidesGiver) + " out " + cents + " 4 " + kServiceSide + " " + payAppId,
                                                         std::string(kServiceSide) + " in " + cents + " 4 " + kSidesGiver + " " + payAppId}));
    // The buyer's row is the first one after the mark, as the comparison above expects. It is
    // copied out, so it outlives the temporary snapshot.
    const auto buyersSide = world->snapshot().journal("movements")[from];
    EXPECT_EQ(textOf(buyersSide, "account"), kPayAppAccount) << "the pay app, not the balance, paid the buyer's side";
    EXPECT_EQ(textOf(buyersSide, "pay_app"), "5");
    EXPECT_EQ(textOf(buyersSide, "payment"), payment.id);
}

} // namespace
} // namespace devserver
