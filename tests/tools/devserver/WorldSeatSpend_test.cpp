// A held seat is taken up when its taker opens his member card at one of the store's machines: the
// reservation completes, and its fee leaves his member account for the store, a journal row of
// each side.
#include "devserver/WorldMoney.h"
#include "devserver/WorldReservations.h"

#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/TextedCode.h"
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
    void member(const char* token, const char* card)
    {
        const auto mobile = textOf(*world->snapshot().user(token), "mobile");
        ASSERT_EQ(code(call("BindCustomerCard", {{"token", token}, {"cardno", card}, {"truename", "张三"}, {"idcard", "310101199001011234"},
                                                 {"vericode", test::textedCode(*world, mobile, "3")}})),
                  "8000");
        world->act([token](WorldState& state, std::time_t) {
            (*state.user(token))["cash_balance"] = 3000;
            return true;
        });
    }

    std::string reserve(const char* token, const char* store = "88", const char* area = "8801")
    {
        const auto taken = call("ReserveSeat", {{"token", token}, {"store_id", store}, {"region_id", area}});
        EXPECT_EQ(code(taken), "8000") << taken;
        return textOf(taken["result"], "id");
    }

    bool openCard(const char* store, const char* card)
    {
        bool completed = false;
        world->act([&](WorldState& state, std::time_t at) { return completed = openClientAtStore(state, store, card, at); });
        return completed;
    }

    nlohmann::json record(const char* token, const std::string& id)
    {
        return call("GetReserveOrder", {{"token", token}, {"reserveid", id}})["result"]["reserve"];
    }

    std::string memberBalance(const char* token) { return textOf(call("GetMemberInfo", {{"token", token}})["result"], "cash_balance"); }
};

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
        EXPECT_FALSE(openCard(opening.store, opening.card)) << opening.what;
    EXPECT_EQ(textOf(record(kQing, hers), "status"), "1") << "no refused opening completed her seat";

    ASSERT_TRUE(openCard("88", "62001111"));
    const auto completed = record(kQing, hers);
    EXPECT_EQ(textOf(completed, "status"), "2");
    EXPECT_EQ(textOf(completed, "xiaofei"), "15.00") << "three begun hours at 5";
    EXPECT_EQ(memberBalance(kQing), "15.00");
    EXPECT_EQ(textOf(record(kXiaoKe, his), "status"), "1") << "her card takes up her seat only";
    EXPECT_EQ(memberBalance(kXiaoKe), "30.00");
    EXPECT_FALSE(openCard("88", "62001111")) << "a completed seat is taken up once";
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
