// The god each order names against the god of its sides, and the people's god ids against their
// being gods, over the seed and over rows broken one at a time.
#include "devserver/WorldGodIdAudit.h"

#include "devserver/World.h"

#include "tools/devserver/BrokenRows.h"
#include "tools/devserver/FaultReport.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace devserver {
namespace {

constexpr std::time_t kGodIdAuditNow = 1716170400;
// 6000 waits for 小柯 (god 2001, user 10086), its god named by its list of gods alone; 5042 waits
// for 小鹿 (god 301, user 10087), named by the detail's token.
constexpr const char* kOrderGodXiaoKe = "9f86d081884c7d659a2feaa0c55ad015";
constexpr const char* kOrderGodXiaoLu = "3c59dc048e8850243be8079a5c74d079";
// 玩家1, who rated 阿狸 and is no god.
constexpr const char* kGodIdRater = "5e8c1f2a9b7d4e6c0a3f8b1d2c4e6a01";

class WorldGodIdAuditTest : public test::WorldCallTest {
protected:
    WorldGodIdAuditTest() : WorldCallTest(kGodIdAuditNow) {}
};

TEST_F(WorldGodIdAuditTest, EverySeededOrderNamesTheGodOfItsSidesAndEveryGodIdIsAGodsOwn)
{
    const auto state = world->snapshot();
    EXPECT_EQ(test::faultReport(auditOrderGods(state)), "");
    EXPECT_EQ(test::faultReport(auditOrderBuyers(state)), "");
    EXPECT_EQ(test::faultReport(auditPeopleGodIds(state)), "");
}

TEST_F(WorldGodIdAuditTest, AnOrderNamingAnotherGodIsAFault)
{
    using Break = std::function<void(WorldState&)>;
    const auto setDetail = [](const char* id, const char* fact, const char* value) {
        return Break([=](WorldState& state) { (*state.edit("orders", id))["detail"][fact] = value; });
    };
    test::expectEachFaultFound(*world, {
        {"another god's id", setDetail("6000", "god_id", "301"), "order 6000's god_id is \"301\", its god 小柯's \"2001\""},
        {"another god's user id", setDetail("6000", "god_user_id", "10087"), "order 6000's god_user_id is \"10087\", its god 小柯's \"10086\""},
        {"a token unlike the list of gods", setDetail("6000", "god_token", kOrderGodXiaoLu),
         "order 6000's first of its gods is \"9f86d081884c7d659a2feaa0c55ad015\", its god 小鹿's \"3c59dc048e8850243be8079a5c74d079\""},
        {"a god side changed, its id not", [](WorldState& state) { (*state.edit("orders", "6000"))["gods"] = nlohmann::json::array({kOrderGodXiaoLu}); },
         "order 6000's god_id is \"2001\", its god 小鹿's \"301\""},
        {"a token of another god than the id", setDetail("5042", "god_token", kOrderGodXiaoKe), "order 5042's god_id is \"301\", its god 小柯's \"2001\""},
    }, auditOrderGods);
}

// An order giving its buyer another's user id, and one whose buyer changed under its user id.
TEST_F(WorldGodIdAuditTest, AnOrderGivingItsBuyerAnotherUserIdIsAFault)
{
    using Break = std::function<void(WorldState&)>;
    test::expectEachFaultFound(*world, {
        {"another buyer's user id", Break([](WorldState& state) { (*state.edit("orders", "6023"))["detail"]["user_id"] = "10123"; }),
         "order 6023's user_id is \"10123\", its buyer 老李's \"10103\""},
        {"a buyer side changed, its user id not",
         Break([](WorldState& state) { (*state.edit("orders", "6023"))["detail"]["user_token"] = "buyer040000000000000000000000000"; }),
         "order 6023's user_id is \"10103\", its buyer 朵朵's \"10104\""},
    }, auditOrderBuyers);
}

// A god id on someone who is no god (his profile and his card would show that god's loves), and
// one god's id on two people.
TEST_F(WorldGodIdAuditTest, APersonCarryingAGodIdOfNoGodOfHisOwnIsAFault)
{
    using Break = std::function<void(WorldState&)>;
    const auto setPerson = [](const char* token, const char* fact, const char* value) {
        return Break([=](WorldState& state) { (*state.edit("people", token))[fact] = value; });
    };
    test::expectEachFaultFound(*world, {
        {"a rater with his god's id", setPerson(kGodIdRater, "god_id", "501"),
         "玩家1 (5e8c1f2a9b7d4e6c0a3f8b1d2c4e6a01) carries the god id 501 but is no god"},
        {"a god's id on another god", setPerson(kOrderGodXiaoLu, "god_id", "2001"),
         "carries the god id 2001 of "},
        {"a god who is no god any more", setPerson(kOrderGodXiaoKe, "is_god", "0"),
         "小柯 (9f86d081884c7d659a2feaa0c55ad015) carries the god id 2001 but is no god"},
    }, auditPeopleGodIds);
}

} // namespace
} // namespace devserver
