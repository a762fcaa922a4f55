#include "devserver/World.h"
#include "devserver/WorldCoupons.h"

#include "support/PlatformTest.h"

#include "tools/devserver/BalancedLedger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kMoneyBuyer = "9f86d081884c7d659a2feaa0c55ad015"; // 小林, also a god
constexpr std::time_t kMoneyNow = 1716170400;                         // 2024-05-20 10:00 in the service's zone

class WorldDealingsTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kMoneyNow; });
    }

    void TearDown() override
    {
        if (world)
            test::expectBalancesInTheJournal(*world);
        PlatformTest::TearDown();
    }

    nlohmann::json rows(const std::string& method, nlohmann::json body)
    {
        body["token"] = kMoneyBuyer;
        return world->answer(method, body)["result"];
    }

    std::unique_ptr<World> world;
};

// The seed's movements of money are the journals' rows, newest first, a page at a time, dated in
// the days before the world started.
TEST_F(WorldDealingsTest, TheSeedsMovementsAreTheJournalsRowsDatedBeforeTheStart)
{
    const struct {
        const char* what;
        const char* method;
        nlohmann::json body;
        std::size_t count;
        std::vector<std::pair<const char*, const char*>> firstRow;
    } journals[] = {
        {"the balance's first page", "GetKvrLocalAccountJournal", {{"clientType", "1"}, {"pageno", "0"}}, 20,
         {{"create_time", "2024-05-19 10:07:00"}, {"trade_type", "红包/打赏"}, {"inorout", "I"}, {"money", "8.88"}}},
        {"the balance's second page", "GetKvrLocalAccountJournal", {{"clientType", "1"}, {"pageno", "1"}}, 20,
         {{"create_time", "2024-05-09 10:27:00"}}},
        // The oldest: his red envelope to 小雨 (3301) a month before, then the recharge that opened the account.
        {"the balance's last page", "GetKvrLocalAccountJournal", {{"clientType", "1"}, {"pageno", "2"}}, 2,
         {{"create_time", "2024-04-20 06:00:00"}, {"trade_type", "红包/打赏"}, {"inorout", "O"}, {"money", "5.00"}}},
        {"past the balance's end", "GetKvrLocalAccountJournal", {{"clientType", "1"}, {"pageno", "3"}}, 0, {}},
        {"the balance's recharges", "GetKvrLocalAccountJournal", {{"clientType", "2"}, {"pageno", "0"}, {"pagesize", "50"}}, 11,
         {{"trade_type", "充值"}, {"money", "100.00"}, {"zsmoney", "10.00"}}},
        {"the balance's withdrawals", "GetKvrLocalAccountJournal", {{"clientType", "5"}, {"pageno", "0"}, {"pagesize", "50"}}, 10,
         {{"trade_type", "提现"}, {"inorout", "O"}, {"money", "200.00"}}},
        // An order he finished names its buyer and itself.
        {"the god's income", "GetGodJournalList", {{"pageno", "0"}}, 20,
         {{"create_time", "2024-05-18 17:35:00"}, {"nickname", "玩家120"}, {"inorout", "1"}, {"memo", "王者荣耀 1局"}, {"money", "25.00"},
          {"source_id", "72076"}, {"god_id", "2001"}}},
        {"the god's income, second page", "GetGodJournalList", {{"pageno", "1"}}, 18,
         {{"create_time", "2024-05-08 13:30:00"}, {"memo", "王者荣耀 2局"}, {"source_id", ""}}},
        // A withdrawal goes to the god's own bank account: he is its other party.
        {"the god's income, from a withdrawal", "GetGodJournalList", {{"pageno", "2"}, {"pagesize", "8"}}, 8,
         {{"inorout", "2"}, {"memo", "提现"}, {"money", "200.00"}, {"nickname", "小柯"},
          {"avatar", "http://127.0.0.1:8035/files/upload/avatar-10086.jpg"}, {"duifang_userid", "10086"}}},
        {"the member account's recharges", "GetRechargeList", {{"pageno", "0"}, {"account_type", "1"}}, 5,
         {{"money", "500.00"}, {"give_money", "100.00"}, {"paytype", "alipay"}, {"createtime", "2024-05-19 10:20:00"}}},
    };
    for (const auto& [what, method, body, count, firstRow] : journals) {
        const auto listed = rows(method, body);
        ASSERT_EQ(listed.size(), count) << what << listed;
        for (const auto& [key, value] : firstRow)
            EXPECT_EQ(textOf(listed[0], key), value) << what << " " << key;
    }
}

// A gift and an order of the seed are rows of both sides: the giver's or the buyer's money out, the
// receiver's or the god's in.
TEST_F(WorldDealingsTest, TheSeedsGiftsAndOrdersAreMovementsOfBothSides)
{
    const auto state = world->snapshot();
    std::size_t buyerGifts = 0;
    std::size_t giversGifts = 0;
    std::size_t buyerOrders = 0;
    std::size_t godsIncome = 0;
    for (const auto& movement : state.journal("movements")) {
        const bool buyers = textOf(movement, "token") == kMoneyBuyer;
        const bool toBuyer = textOf(movement, "counterpart") == kMoneyBuyer;
        if (textOf(movement, "kind") == "3") {
            buyerGifts += buyers && movement.value("in", false);
            giversGifts += toBuyer && !movement.value("in", true);
        }
        if (textOf(movement, "kind") == "4" && textOf(movement, "account") == "kvr" && buyers)
            ++buyerOrders;
        if (textOf(movement, "kind") == "4" && textOf(movement, "account") == "god" && toBuyer)
            ++godsIncome;
    }
    EXPECT_EQ(buyerGifts, 10u);
    EXPECT_EQ(giversGifts, buyerGifts + 1) << "each gift the buyer got left its giver's balance, and 阿泽's envelope (3201) waits for him";
    EXPECT_EQ(buyerOrders, 10u);
    EXPECT_EQ(godsIncome, buyerOrders) << "each order the buyer paid is its god's income";
    EXPECT_EQ(textOf(world->answer("KvrLocalAccountRecharge", {{"token", kMoneyBuyer}, {"money", "1"}, {"paytype", "weixin"}}), "code"),
              "8000");
}

// A request the seed's buyer published is the one its order row holds, for that buyer alone.
TEST_F(WorldDealingsTest, ASeededRequestsDetailIsItsOrdersRowToItsBuyer)
{
    const auto detail = world->answer("GetRequestOrderDetail", {{"token", kMoneyBuyer}, {"request_id", "5041"}});
    ASSERT_EQ(textOf(detail, "code"), "8000") << detail;
    const auto state = world->snapshot();
    const auto& order = (*state.order("5041"))["detail"];
    for (const char* fact : {"play_category", "play_category_name", "begin_time", "hours", "play_poi_name", "play_city", "is_online"})
        EXPECT_EQ(textOf(detail["result"], fact), textOf(order, fact)) << fact;
    EXPECT_EQ(textOf(detail["result"], "order_status"), "8") << "cancelled";
    const struct {
        const char* what;
        const char* token;
        const char* id;
        const char* code;
    } refusals[] = {
        {"another account's request", "3c59dc048e8850243be8079a5c74d079", "5041", "8020"},
        {"an unknown request", kMoneyBuyer, "999999", "8020"},
        {"no account", "no-such-token", "5041", "10001"},
    };
    for (const auto& [what, token, id, code] : refusals)
        EXPECT_EQ(textOf(world->answer("GetRequestOrderDetail", {{"token", token}, {"request_id", id}}), "code"), code) << what;
}

// Every account keeps the bank account it withdraws to, which its member data shows from then on;
// a form with a field left out changes nothing.
TEST_F(WorldDealingsTest, EveryAccountKeepsTheBankAccountItWithdrawsTo)
{
    const nlohmann::json bank{{"bank_name", "中国银行"}, {"bank_username", "林小"}, {"bank_card_no", "6217000011112222"},
                              {"bank_city", "杭州"}, {"branch_bank", "西湖支行"}};
    const auto seeded = world->snapshot();
    for (const auto& [token, account] : seeded.rows("users").items()) {
        auto partial = bank;
        partial["token"] = token;
        partial["branch_bank"] = "";
        EXPECT_EQ(textOf(world->answer("BankAccountSetting", partial), "code"), "8020") << token;
        auto body = bank;
        body["token"] = token;
        ASSERT_EQ(textOf(world->answer("BankAccountSetting", body), "code"), "8000") << token;
        const auto member = world->answer("GetMemberInfo", {{"token", token}})["result"];
        for (const auto& [field, value] : bank.items())
            EXPECT_EQ(textOf(member, field), value.get<std::string>()) << token << " " << field;
    }
    EXPECT_EQ(textOf(world->answer("BankAccountSetting", bank), "code"), "10001") << "no account";
}

// A redeemed code's coupon is the account's from then on, once to each account; a member-account
// coupon turned into money raises the member account by its value and gift money, once.
TEST_F(WorldDealingsTest, ARedeemedCouponIsTheAccountsAndAMemberCouponTurnsIntoMoneyOnce)
{
    const auto usable = [this](const std::string& token) {
        return world->answer("GetUserCouponList", {{"token", token}, {"coupon_status", "1"}, {"pageno", "0"}, {"pagesize", "50"}})["result"];
    };
    const auto count = usable(kMoneyBuyer).size();
    const auto redeemed = world->answer("ExchangeCoupon", {{"token", kMoneyBuyer}, {"coupon_code", "KV2024"}});
    ASSERT_EQ(textOf(redeemed, "code"), "8000") << redeemed;
    EXPECT_EQ(textOf(redeemed["result"], "coupon_name"), "兑换码专享券");
    EXPECT_EQ(textOf(redeemed["result"], "create_time"), "2024-05-20 10:00:00") << "received now";
    const auto listed = usable(kMoneyBuyer);
    ASSERT_EQ(listed.size(), count + 1);
    EXPECT_EQ(listed.back(), redeemed["result"]) << "the newest received is listed last";
    constexpr const char* kOther = "3c59dc048e8850243be8079a5c74d079";
    const struct {
        const char* what;
        const char* token;
        const char* code;
        const char* reply;
    } exchanges[] = {
        {"the same code again", kMoneyBuyer, "KV2024", "8020"},
        {"an unknown code", kMoneyBuyer, "NOPE", "8020"},
        {"no code", kMoneyBuyer, "", "8020"},
        {"another account's first time", kOther, "KV2024", "8000"},
        {"no account", "no-such-token", "KV2024", "10001"},
    };
    for (const auto& [what, token, code, reply] : exchanges)
        EXPECT_EQ(textOf(world->answer("ExchangeCoupon", {{"token", token}, {"coupon_code", code}}), "code"), reply) << what;

    // A member-account coupon turns into its "money": every one of the seed names a readable amount.
    const auto state = world->snapshot();
    for (const auto& [owner, coupons] : state.rows("coupons").items())
        for (const auto& [id, coupon] : coupons.items())
            if (textOf(coupon, "coupon_type") == kCouponMemberAccount)
                EXPECT_TRUE(centsFromText(textOf(coupon, "money"))) << owner << " " << id;
    // 74, the member-account coupon of 30 and 10 gift money, whose offer is "24".
    const auto member = [this] { return textOf(world->answer("GetMemberInfo", {{"token", kMoneyBuyer}})["result"], "cash_balance"); };
    const auto before = centsFromText(member()).value_or(0);
    EXPECT_EQ(textOf(world->answer("CouponToCharge", {{"token", kMoneyBuyer}, {"coupon_id", "9"}}), "code"), "8010") << "an order coupon";
    ASSERT_EQ(textOf(world->answer("CouponToCharge", {{"token", kMoneyBuyer}, {"coupon_id", "24"}}), "code"), "8000");
    EXPECT_EQ(centsFromText(member()).value_or(0), before + 4000);
    EXPECT_EQ(textOf(world->answer("CouponToCharge", {{"token", kMoneyBuyer}, {"coupon_id", "24"}}), "code"), "8010") << "used";
    const auto records = world->answer("GetRechargeList", {{"token", kMoneyBuyer}, {"pageno", "0"}, {"account_type", "1"}})["result"];
    EXPECT_EQ(textOf(records[0], "money"), "40.00") << "the member account's newest record";
}

// An offer the caller holds more than one coupon of turns into money through a usable one, whatever
// unusable one of it comes first: 63, of the offer "7", is past its last day; 80, of the same offer,
// is usable.
TEST_F(WorldDealingsTest, AMemberCouponTurnsIntoMoneyPastAnUnusableOneOfTheSameOffer)
{
    world->act([](WorldState& state, std::time_t) {
        auto& coupons = *state.edit("coupons", kMoneyBuyer);
        coupons["80"] = coupons["74"];
        coupons["80"]["coupon_id"] = "7";
        return true;
    });
    const auto member = [this] { return textOf(world->answer("GetMemberInfo", {{"token", kMoneyBuyer}})["result"], "cash_balance"); };
    const auto before = centsFromText(member()).value_or(0);
    const auto charged = world->answer("CouponToCharge", {{"token", kMoneyBuyer}, {"coupon_id", "7"}});
    ASSERT_EQ(textOf(charged, "code"), "8000") << charged;
    EXPECT_EQ(centsFromText(member()).value_or(0), before + 4000);
    EXPECT_EQ(textOf(world->answer("CouponToCharge", {{"token", kMoneyBuyer}, {"coupon_id", "7"}}), "code"), "8010") << "both used or past";
}

} // namespace
} // namespace devserver
