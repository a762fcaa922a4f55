// An account's own record counts and lists what the rows hold: its feeds and groups, a god's
// orders and income, and its one bank account.
#include "devserver/World.h"
#include "devserver/WorldAccountRecords.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldGroups.h"

#include "foundation/Digest.h"
#include "tools/devserver/FaultReport.h"
#include "tools/devserver/ReplyCode.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace devserver {
namespace {

constexpr const char* kRecordOfXiaoKe = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, a god
constexpr std::time_t kRecordsNow = 1716170400;                             // 2024-05-20 10:00 in the service's zone

// Gives each test a World of its own from the default fixtures, with the clock stopped at
// kRecordsNow, so the counts of one test are not changed by the feed or group another creates.
class WorldAccountRecordsTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kRecordsNow; });
    }

    nlohmann::json call(const std::string& method, nlohmann::json body) { return world->answer(method, std::move(body)); }

    nlohmann::json memberInfo() { return call("GetMemberInfo", {{"token", kRecordOfXiaoKe}})["result"]; }
    // Signing in and GetMemberInfo both answer with the account's record, so a test can hold the
    // two to the same figures. The password goes over as the hex MD5 of its text.
    nlohmann::json signedIn()
    {
        return call("SignIn", {{"mobile", "13800138000"}, {"password", ns::Digest::md5Hex("123456")}})["result"];
    }

    // Keeps the order of the rows, so comparing the result also checks their order.
    static std::vector<std::string> ids(const nlohmann::json& rows)
    {
        std::vector<std::string> found;
        for (const auto& row : rows)
            found.push_back(textOf(row, "id"));
        return found;
    }

    std::unique_ptr<World> world;
};

TEST_F(WorldAccountRecordsTest, TheRecordCountsTheFeedsGroupsOrdersAndIncomeOfTheRows)
{
    const auto state = world->snapshot();
    for (const auto& record : {memberInfo(), signedIn()}) {
        EXPECT_EQ(textOf(record, "dongtai_count"), "6");
        // The order is not that of the ids: 9701 stands between 88103 and 88104.
        EXPECT_EQ(ids(record["dongtai_list"]), (std::vector<std::string>{"88101", "88102", "88103", "9701", "88104", "88105"}));
        // Compared with the function that counts memberships and then with a fixed 5, since the
        // record and the function could agree on a wrong number.
        EXPECT_EQ(record["group_list"].size(), groupCountOfMember(state, kRecordOfXiaoKe));
        EXPECT_EQ(record["group_list"].size(), 5u);
        const auto& god = record["god_model"];
        EXPECT_EQ(textOf(god, "order_count"), "38") << "the orders that name him their god";
        EXPECT_EQ(textOf(god, "comment_rate"), godRatingOf(godCategoryCards(state, *state.person(kRecordOfXiaoKe)))) << "his cards' rating";
        EXPECT_EQ(textOf(god, "total_income"), "2010.00") << "what reached his income account";
        // Withdrawals do not lower total_income: 2010.00 is what came in, 600.00 of which went out
        // again.
        EXPECT_EQ(textOf(god, "finished_income"), "600.00") << "what he withdrew from it";
    }
    // An order names its god in its detail or in its list of gods: 小鹿 took 小柯's orders by the
    // detail, and the rated ones of others by both.
    const auto xiaoLu = call("GetMemberInfo", {{"token", "3c59dc048e8850243be8079a5c74d079"}})["result"];
    EXPECT_EQ(textOf(xiaoLu["god_model"], "order_count"), "50");
    // A feed posted and a group created count at once.
    ASSERT_EQ(test::code(call("CreateDongTai", {{"token", kRecordOfXiaoKe}, {"content", "又赢了"}, {"lat", "31.2304"}, {"lng", "121.4737"}})),
              "8000");
    ASSERT_EQ(test::code(call("CreateGroup", {{"token", kRecordOfXiaoKe}, {"group_name", "夜猫子"}, {"photo_key", "upload/g1.jpg"}, {"lat", "31.2304"}, {"lng", "121.4737"}})),
              "8000");
    // The record is asked for again after the two calls: 6 feeds have become 7, and 5 groups have
    // become 6.
    EXPECT_EQ(textOf(memberInfo(), "dongtai_count"), "7");
    EXPECT_EQ(memberInfo()["group_list"].size(), 6u);
}

TEST_F(WorldAccountRecordsTest, TheBankAccountIsKeptOnceAndShownInTheGodsOwnDataToo)
{
    const char* const facts[] = {"bank_name", "bank_username", "bank_card_no", "bank_city", "branch_bank"};
    for (const char* fact : facts)
        EXPECT_EQ(textOf(memberInfo()["god_model"], fact), textOf(memberInfo(), fact)) << fact;
    // Before anything is set the holder is empty in both places, which the loop above accepts as
    // equal; the loop after BankAccountSetting compares filled values.
    EXPECT_EQ(textOf(memberInfo()["god_model"], "bank_username"), "") << "no one else's bank account";
    ASSERT_EQ(test::code(call("BankAccountSetting", {{"token", kRecordOfXiaoKe}, {"bank_name", "招商银行"}, {"bank_username", "李小柯"},
                                                     {"bank_card_no", "6225880212340000"}, {"bank_city", "上海"}, {"branch_bank", "静安支行"}})),
              "8000");
    const auto record = memberInfo();
    for (const char* fact : facts)
        EXPECT_EQ(textOf(record["god_model"], fact), textOf(record, fact)) << fact;
    EXPECT_EQ(textOf(record["god_model"], "bank_username"), "李小柯");
}

TEST_F(WorldAccountRecordsTest, TheAuditFindsARecordWhoseCountsIncomeOrBankAreNotTheRows)
{
    const auto state = world->snapshot();
    const auto clean = call("GetMemberInfo", {{"token", kRecordOfXiaoKe}});
    // The unchanged reply must pass first, or a fault found below could not be put down to the one
    // change its case makes.
    ASSERT_EQ(test::faultReport(auditAccountRecords(state, clean)), "");
    // Each case spoils one value of the record and gives the end of the sentence expected from the
    // audit. Single values are quoted twice, first as shown and then as the rows have them, while
    // lists are just called different.
    const struct {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        const char* fault;
    } cases[] = {
        {"the feed count", [](nlohmann::json& record) { record["dongtai_count"] = "0"; }, "shows dongtai_count \"0\", the rows \"6\""},
        {"the feeds", [](nlohmann::json& record) { record["dongtai_list"] = nlohmann::json::array(); }, "shows other feeds than the rows'"},
        {"the groups", [](nlohmann::json& record) { record["group_list"] = nlohmann::json::array(); }, "shows another group_list than the rows'"},
        {"the orders taken", [](nlohmann::json& record) { record["god_model"]["order_count"] = "36"; },
         "shows the god's order_count \"36\", the rows \"38\""},
        {"the income", [](nlohmann::json& record) { record["god_model"]["total_income"] = "1260.00"; },
         "shows the god's total_income \"1260.00\", the rows \"2010.00\""},
        {"another's bank holder", [](nlohmann::json& record) { record["god_model"]["bank_username"] = "王小鹿"; },
         "shows the god's bank_username \"王小鹿\", the rows \"\""},
    };
    for (const auto& broken : cases) {
        // A new copy each time keeps one case's change out of the next.
        auto reply = clean;
        broken.change(reply["result"]);
        const auto report = test::faultReport(auditAccountRecords(state, reply));
        // Searches the report for the sentence, so other faults beside it do not fail the case.
        // The case's text follows "the record of 小柯 ", and the whole report is printed when it is
        // not found.
        EXPECT_NE(report.find(std::string("the record of 小柯 ") + broken.fault), std::string::npos) << broken.what << "\n" << report;
    }
}

} // namespace
} // namespace devserver
