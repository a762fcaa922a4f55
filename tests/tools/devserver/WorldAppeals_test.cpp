// The appeals of play orders as rows of their own: who may appeal, once, and every view of the
// order showing it.
#include "devserver/World.h"

#include "tools/devserver/ReplyCode.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace devserver::appeal_test {
namespace {

using devserver::test::code;

constexpr const char* kXiaoKe = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, the buyer of 5030, 5021 and 5046
constexpr const char* kXiaoLu = "3c59dc048e8850243be8079a5c74d079"; // 小鹿, their god
// The clock handed to the world returns this one value, so time stands still however many calls a
// test makes.
constexpr std::time_t kNow = 1716170400;                             // 2024-05-20 10:00 in the service's zone

class WorldAppealsTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kNow; });
    }

    nlohmann::json call(const std::string& method, nlohmann::json body) { return world->answer(method, std::move(body)); }

    nlohmann::json detail(const std::string& viewer, const std::string& id)
    {
        // A reply without a "result" yields null here and not an exception, since operator[] on a
        // non-const JSON object inserts the missing key. A refused call therefore shows up in the
        // field checks of the caller.
        return call("GetPlayOrderDetail", {{"token", viewer}, {"play_order_id", id}})["result"];
    }

    std::string appeal(const std::string& token, const std::string& id, const std::string& content = "大神接单态度恶劣: 迟到")
    {
        return code(call("BuyerPlayOrderShenSu", {{"token", token}, {"play_order_id", id}, {"content", content}}));
    }

    // The row of the order `id` in 小柯's list of finished orders.
    nlohmann::json listed(const std::string& id)
    {
        // One page of 500 stands in for the whole list: an order beyond it would not be found. The
        // reply is const, so operator[] cannot insert, and "result" and "order_list" must both be
        // present.
        const auto rows = call("GetBuyerOrderList", {{"token", kXiaoKe}, {"order_status", "finished"}, {"pageno", "0"}, {"pagesize", "500"}});
        for (const auto& row : rows["result"]["order_list"])
            if (textOf(row, "id") == id)
                return row;
        // No match is reported as null, without a test failure at this point.
        return nullptr;
    }

    std::unique_ptr<World> world;
};

TEST_F(WorldAppealsTest, TheBuyerAppealsAnOrderOnceAndEveryViewOfItShowsTheAppeal)
{
    const auto seeded = detail(kXiaoKe, "5046");
    EXPECT_EQ(textOf(seeded, "is_shensu"), "1");
    EXPECT_EQ(textOf(seeded, "shensu_content"), "大神接单态度恶劣: 迟到了二十分钟");
    // 5030 starts with no appeal and with one on offer, so the opposite values after the appeal
    // are its effect.
    EXPECT_EQ(textOf(detail(kXiaoKe, "5030"), "is_shensu"), "0");
    EXPECT_EQ(textOf(detail(kXiaoKe, "5030"), "is_can_shenshu"), "1");

    // The god's attempt has to come before the buyer's. Once 5030 is appealed, another attempt
    // gets 8020 anyway, and the code would no longer tell that the caller was the reason.
    EXPECT_EQ(appeal(kXiaoLu, "5030"), "8020") << "its god may see it, but only its buyer appeals";
    EXPECT_EQ(appeal(kXiaoKe, "5030", "大神资料描述不符: 不是本人"), "8000");
    // The three views are fetched after the appeal went through: the buyer's detail, the god's
    // detail and the buyer's row in the finished list.
    for (const auto& shown : {detail(kXiaoKe, "5030"), detail(kXiaoLu, "5030"), listed("5030")}) {
        EXPECT_EQ(textOf(shown, "is_shensu"), "1") << shown;
        EXPECT_EQ(textOf(shown, "shensu_content"), "大神资料描述不符: 不是本人");
        EXPECT_EQ(textOf(shown, "is_can_shenshu"), "0") << "no further appeal is offered";
    }

    struct Refusal {
        const char* what;
        const char* token;
        const char* order;
        const char* code;
    };
    // These rows run on the state left above: the first relies on 5030 having just been appealed,
    // the second on the seed's appeal of 5046. A token without a session gets 10001, not 8020.
    const Refusal refusals[] = {
        {"a second appeal", kXiaoKe, "5030", "8020"},
        {"the seed's appealed order again", kXiaoKe, "5046", "8020"},
        {"an order the caller may not see", "6563b8d8b560b8698303a8dedc7295f6", "5030", "8020"},
        {"an order the world lacks", kXiaoKe, "404", "8020"},
        {"no session", "no-such-token", "5030", "10001"},
    };
    // "again" differs from the text of both standing appeals, so a refused attempt that overwrote
    // 5030's would be caught by the check after the loop.
    for (const auto& [what, token, order, expected] : refusals)
        EXPECT_EQ(appeal(token, order, "again"), expected) << what;
    EXPECT_EQ(textOf(detail(kXiaoKe, "5030"), "shensu_content"), "大神资料描述不符: 不是本人") << "the first appeal stands";
    // The limit is per order, not per buyer: this buyer already has appeals on 5046 and 5030.
    EXPECT_EQ(appeal(kXiaoKe, "5021"), "8000") << "an order the god confirmed and has not ended";
}

} // namespace
} // namespace devserver::appeal_test
