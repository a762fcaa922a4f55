// What the rows of an order refuse: the god's answer to an order that no longer waits for it (run
// out of time, cancelled, refused, confirmed, finished) and an appeal after the hours an order may
// be appealed in, each with the code and text the order screens tell apart.
#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <string>

namespace devserver::order_refusals_test {
namespace {

using devserver::test::code;

constexpr const char* kXiaoKe = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯: the god of 6000 to 6024, the buyer of 4800 to 5062
constexpr const char* kXiaoLu = "3c59dc048e8850243be8079a5c74d079"; // 小鹿, god 301: K歌 at 30.00 an hour
constexpr std::time_t kNow = 1716170400;                             // 2024-05-20 10:00 in the service's zone

class WorldOrderRefusalsTest : public devserver::test::WorldCallTest {
protected:
    WorldOrderRefusalsTest() : WorldCallTest(kNow) {}

    nlohmann::json answer(const char* god, const std::string& id, const char* agree)
    {
        return call("ApprovePlayOrder", {{"token", god}, {"play_order_id", id}, {"agree", agree}, {"cancel_reason", agree[0] == '0' ? "没空" : ""}});
    }

    nlohmann::json detail(const char* viewer, const std::string& id)
    {
        return call("GetPlayOrderDetail", {{"token", viewer}, {"play_order_id", id}})["result"];
    }

    nlohmann::json appeal(const std::string& id)
    {
        return call("BuyerPlayOrderShenSu", {{"token", kXiaoKe}, {"play_order_id", id}, {"content", "大神接单态度恶劣: 迟到"}});
    }
};

TEST_F(WorldOrderRefusalsTest, TheGodsAnswerToAnOrderThatNoLongerWaitsTellsWhatBecameOfIt)
{
    struct Case {
        const char* what;
        const char* id;
        const char* code;
        const char* msg;
        const char* status; // the order's after the answer
    };
    const Case cases[] = {
        {"小鱼's order, which he did not answer before its play began", "6001", "8083", "订单已过期", "5"},
        {"Kiki's order, which he confirmed", "6002", "8085", "订单已确认", "2"},
        {"Kiki's order, which she cancelled", "6012", "8084", "订单已被取消", "0"},
        {"an order he confirmed", "6015", "8085", "订单已确认", "2"},
        {"老李's order, which he refused", "6023", "9003", "订单已被拒绝", "0"},
        {"朵朵's finished order", "6004", "8020", "订单已完成", "3"},
    };
    for (const auto& each : cases)
        for (const char* agree : {"1", "0"}) {
            const auto reply = answer(kXiaoKe, each.id, agree);
            EXPECT_EQ(code(reply), each.code) << each.what << ", agree " << agree;
            EXPECT_EQ(textOf(reply, "msg"), each.msg) << each.what << ", agree " << agree;
            EXPECT_EQ(textOf(detail(kXiaoKe, each.id), "status"), each.status) << each.what << ", agree " << agree;
        }
    EXPECT_EQ(code(answer(kXiaoLu, "6012", "1")), "8020") << "another god is refused as no god of the order";
}

TEST_F(WorldOrderRefusalsTest, ADirectOrderWhosePlayBeganUnansweredIsOverdueForBothSides)
{
    const auto placed = call("CreatePlayOrderV3", {{"token", kXiaoKe}, {"god_id", "301"}, {"begin_time", "2024-05-20 11:00"},
                                                   {"end_time", "2024-05-20 13:00:00"}, {"reduce_money", ""}, {"pay_type", "3"},
                                                   {"coupon_id", ""}, {"play_category", "201"}, {"play_poi_name", ""},
                                                   {"play_poi_lat", ""}, {"play_poi_lng", ""}, {"play_poi_address", ""}});
    ASSERT_EQ(code(placed), "8000") << placed;
    const auto id = placed["result"].get<std::string>();
    EXPECT_EQ(textOf(detail(kXiaoLu, id), "status"), "1");

    now += 2 * 3600; // past its beginning
    const auto late = answer(kXiaoLu, id, "1");
    EXPECT_EQ(code(late), "8083");
    EXPECT_EQ(textOf(late, "msg"), "订单已过期");
    for (const char* side : {kXiaoLu, kXiaoKe})
        EXPECT_EQ(textOf(detail(side, id), "status"), "5") << side;
    EXPECT_EQ(code(answer(kXiaoLu, id, "0")), "8083") << "and stays overdue";
}

TEST_F(WorldOrderRefusalsTest, AnOrderIsAppealedOnlyInTheHoursAfterItsEnd)
{
    const auto old = appeal("4800"); // ended two days before
    EXPECT_EQ(code(old), "8030");
    EXPECT_EQ(textOf(old, "msg"), "已超过申诉时间");
    EXPECT_EQ(textOf(detail(kXiaoKe, "4800"), "is_shensu"), "0");
    EXPECT_EQ(code(appeal("5030")), "8000") << "ended today";

    now += 3 * 24 * 3600; // 5021, confirmed for tomorrow, ended two days ago
    EXPECT_EQ(code(appeal("5021")), "8030");
}

} // namespace
} // namespace devserver::order_refusals_test
