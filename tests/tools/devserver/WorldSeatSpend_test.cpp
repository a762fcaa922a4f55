// A seat is taken only by a member whose card is bound and whose member account holds at least 30,
// and it is taken up when he opens his member card at one of the store's machines: the reservation
// completes, and its fee leaves his member account for the store, a journal row of each side; a fee
// above what the account holds leaves the machine closed and the seat held.
#include "devserver/WorldMoney.h"
#include "devserver/WorldReservations.h"

#include "tools/devserver/MemberAccount.h"
#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace devserver::seat_spend_test {
namespace {

using devserver::test::code;

constexpr const char* kQing = "c4ca4238a0b923820dcc509a6f75849b";  // 阿晴
constexpr const char* kXiaoKe = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, who manages the store 88
constexpr std::time_t kMonday = 1716170400;                          // 10:00 on the service's clock: 5 an hour in 8801

class WorldSeatSpendTest : public devserver::test::WorldCallTest {
protected:
    WorldSeatSpendTest() : WorldCallTest(kMonday) {}

    // `token` binds the member card `card` and has 30.00 in his member account.
    void member(const char* token, const char* card) { test::holdsMemberAccount(*world, token, card, 3000); }

    nlohmann::json reserveAt(const char* token, const char* store = "88", const char* area = "8801")
    {
        return call("ReserveSeat", {{"token", token}, {"store_id", store}, {"region_id", area}});
    }

    std::string reserve(const char* token, const char* store = "88", const char* area = "8801")
    {
        const auto taken = reserveAt(token, store, area);
        EXPECT_EQ(code(taken), "8000") << taken;
        return textOf(taken["result"], "id");
    }

    SeatOpening openCard(const char* store, const char* card)
    {
        auto opened = SeatOpening::NoSeatHeld;
        world->act([&](WorldState& state, std::time_t at) {
            opened = openClientAtStore(state, store, card, at).outcome;
            return opened == SeatOpening::Completed;
        });
        return opened;
    }

    nlohmann::json record(const char* token, const std::string& id)
    {
        return call("GetReserveOrder", {{"token", token}, {"reserveid", id}})["result"]["reserve"];
    }

    std::string memberBalance(const char* token) { return textOf(call("GetMemberInfo", {{"token", token}})["result"], "cash_balance"); }

    std::size_t recordCount(const char* token)
    {
        return call("GetReserveList", {{"token", token}, {"pageno", "0"}, {"pagesize", "100"}})["result"]["reserve_list"].size();
    }
};

TEST_F(WorldSeatSpendTest, ASeatIsTakenOnlyWithABoundCardAndThirtyInTheMemberAccount)
{
    struct Taker {
        const char* what;
        const char* card;
        Cents cents;
        const char* code;
        const char* message;
    };
    const Taker takers[] = {
        {"no card and 10.00", "", 1000, "8020", "请绑定会员卡"},
        {"no card and 50.00: the card is asked for first", "", 5000, "8020", "请绑定会员卡"},
        {"a card and nothing in the account", "62001111", 0, "8050", "余额不足30,无法占座"},
        {"a card and 29.99", "62001111", 2999, "8050", "余额不足30,无法占座"},
        {"a card and 30.00", "62001111", 3000, "8000", ""},
    };
    for (const auto& taker : takers) {
        test::holdsMemberAccount(*world, kQing, taker.card, taker.cents);
        const auto before = recordCount(kQing);
        const auto taken = reserveAt(kQing);
        EXPECT_EQ(code(taken), taker.code) << taker.what << "\n" << taken;
        if (std::string(taker.code) == "8000") {
            EXPECT_EQ(recordCount(kQing), before + 1) << taker.what;
            continue;
        }
        EXPECT_EQ(textOf(taken, "msg"), taker.message) << taker.what;
        EXPECT_EQ(recordCount(kQing), before) << taker.what << ": a refused request holds no seat";
    }
    // The seed's 小柯 holds his card with 120.00: his profile says so, and he takes a seat.
    const auto profile = call("GetMemberInfo", {{"token", kXiaoKe}})["result"];
    EXPECT_EQ(textOf(profile, "cardno"), "62008888");
    EXPECT_EQ(textOf(profile, "isbind"), "1");
    EXPECT_EQ(textOf(profile, "cash_balance"), "120.00");
    EXPECT_EQ(code(reserveAt(kXiaoKe)), "8000");
}

TEST_F(WorldSeatSpendTest, AFeeAboveTheMemberAccountLeavesTheMachineClosedUntilHeRecharges)
{
    member(kQing, "62001111");
    const auto hers = reserve(kQing);
    const auto movementsBefore = world->snapshot().journal("movements").size();

    // Six and a half hours later: seven begun hours at 5 is 35.00, above her 30.00.
    now += 6 * 3600 + 30 * 60;
    EXPECT_EQ(openCard("88", "62001111"), SeatOpening::BalanceTooLow);
    EXPECT_EQ(textOf(record(kQing, hers), "status"), "1") << "her seat stays held";
    EXPECT_EQ(memberBalance(kQing), "30.00") << "the account never goes below nothing";
    EXPECT_EQ(world->snapshot().journal("movements").size(), movementsBefore) << "no money moved";

    // She recharges 20.00 from her balance; the machine opens and the fee is paid.
    ASSERT_EQ(code(call("Recharge", {{"token", kQing}, {"money", "20"}, {"paytype", "kvr"}})), "8000");
    EXPECT_EQ(openCard("88", "62001111"), SeatOpening::Completed);
    EXPECT_EQ(textOf(record(kQing, hers), "xiaofei"), "35.00");
    EXPECT_EQ(memberBalance(kQing), "15.00");
}

TEST_F(WorldSeatSpendTest, OpeningTheCardAtTheStoreCompletesTheSeatAndThePersonPaysTheStore)
{
    member(kQing, "62001111");
    member(kXiaoKe, "62002222");
    const auto hers = reserve(kQing);
    const auto his = reserve(kXiaoKe);

    now += 2 * 3600 + 5 * 60;
    struct Opening {
        const char* what;
        const char* store;
        const char* card;
    };
    const Opening refused[] = {
        {"a card no one holds", "88", "62009999"},
        {"her card at a store where she holds no seat", "89", "62001111"},
        {"no card", "88", ""},
    };
    for (const auto& opening : refused)
        EXPECT_EQ(openCard(opening.store, opening.card), SeatOpening::NoSeatHeld) << opening.what;
    EXPECT_EQ(textOf(record(kQing, hers), "status"), "1") << "no refused opening completed her seat";

    ASSERT_EQ(openCard("88", "62001111"), SeatOpening::Completed);
    const auto completed = record(kQing, hers);
    EXPECT_EQ(textOf(completed, "status"), "2");
    EXPECT_EQ(textOf(completed, "xiaofei"), "15.00") << "three begun hours at 5";
    EXPECT_EQ(memberBalance(kQing), "15.00");
    EXPECT_EQ(textOf(record(kXiaoKe, his), "status"), "1") << "her card takes up her seat only";
    EXPECT_EQ(memberBalance(kXiaoKe), "30.00");
    EXPECT_EQ(openCard("88", "62001111"), SeatOpening::NoSeatHeld) << "a completed seat is taken up once";
    // The store's list shows hers paid, his not yet.
    const auto storeList = call("GetStoreReserveOrderList", {{"token", kXiaoKe}, {"store_id", "88"}, {"pagesize", "100"}});
    bool hersListed = false;
    for (const auto& row : storeList["result"]) {
        if (textOf(row, "id") == hers) {
            hersListed = true;
            EXPECT_EQ(textOf(row, "pay_status"), "1");
            EXPECT_EQ(textOf(row, "pay_time"), textOf(completed, "finished_time"));
        } else if (textOf(row, "id") == his) {
            EXPECT_EQ(textOf(row, "pay_status"), "0");
        }
    }
    EXPECT_TRUE(hersListed) << storeList;

    // Both sides of the spend.
    const auto movements = world->snapshot().journal("movements");
    ASSERT_GE(movements.size(), 2u);
    const auto& paid = movements[movements.size() - 2];
    const auto& received = movements[movements.size() - 1];
    for (const auto& [side, token, counterpart, in] : {std::tuple{paid, std::string(kQing), storeSide("88"), false},
                                                       std::tuple{received, storeSide("88"), std::string(kQing), true}}) {
        EXPECT_EQ(textOf(side, "token"), token);
        EXPECT_EQ(textOf(side, "counterpart"), counterpart) << token;
        EXPECT_EQ(textOf(side, "account"), "vurn") << token;
        EXPECT_EQ(side.value("in", !in), in) << token;
        EXPECT_EQ(side.value("cents", 0), 1500) << token;
        EXPECT_EQ(textOf(side, "source"), hers) << token;
    }
}

} // namespace
} // namespace devserver::seat_spend_test
