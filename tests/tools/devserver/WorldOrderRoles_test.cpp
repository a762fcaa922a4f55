// Who may do what to a play order (its buyer or its god), the refusals the world derives from its
// rows for every account, and a method that fails on the way changing nothing.
#include "devserver/World.h"
#include "devserver/WorldMethods.h"

#include "support/PlatformTest.h"
#include "tools/devserver/BankAccount.h"
#include "tools/devserver/PayAppProvider.h"
#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace devserver {
namespace {

using test::code;

constexpr const char* kRolesBuyer = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴, a buyer who is no god
constexpr const char* kRolesGod = "9f86d081884c7d659a2feaa0c55ad015";   // 小柯, god 2001 of 王者荣耀 (101)
constexpr std::time_t kRolesNow = 1716170400;                           // Monday 2024-05-20 10:00 in the service's zone

class WorldOrderRolesTest : public test::WorldCallTest {
protected:
    WorldOrderRolesTest() : WorldCallTest(kRolesNow) {}

    /// A direct order of the buyer with 小柯, paid from the balance; it waits for him. Its id.
    std::string directOrder()
    {
        const auto reply = call("CreatePlayOrderV3", {{"token", kRolesBuyer}, {"god_id", "2001"}, {"play_category", "101"},
                                                      {"begin_time", "2024-05-20 20:00"}, {"end_time", "2024-05-20 21:00"}, {"pay_type", "3"}});
        // A plain expectation, because GoogleTest's ASSERT macros return without a value and can't
        // be used in a function that returns a string. After a failure the caller goes on with
        // whatever "result" held.
        EXPECT_EQ(code(reply), "8000") << reply;
        return textOf(reply, "result");
    }

    // Reads the row and not a reply, so the status doesn't depend on who is looking. The order
    // must exist, since its pointer is dereferenced unchecked.
    std::string statusOf(const std::string& orderId) { return textOf(world->snapshot().order(orderId)->at("detail"), "status"); }

    // The balance comes back as text, such as "36.80", and is compared as text. That makes the two
    // decimals part of what is checked.
    std::string balanceOf(const std::string& token) { return textOf(call("GetMemberInfo", {{"token", token}})["result"], "kvr_balance"); }
};

// Tries every wrong-sided action at three stages of one order: waiting, confirmed and completed.
// The side has to be checked at each stage, or a caller could slip through once the order's status
// fits the action.
TEST_F(WorldOrderRolesTest, EachSideOfAnOrderDoesOnlyWhatItsSideDoes)
{
    const auto id = directOrder();
    // Taken after the order was paid, so a refund set off by a refused cancelling would show as a
    // higher balance later.
    const auto buyersBalance = balanceOf(kRolesBuyer);
    // Each row holds only the fields peculiar to its method. The caller's token and the order's id
    // are added when the call is made.
    const struct {
        const char* what;
        const char* method;
        const char* caller;
        nlohmann::json fields;
    } others[] = {
        {"the buyer accepting his own order", "ApprovePlayOrder", kRolesBuyer, {{"agree", "1"}}},
        {"the buyer refusing it as if he were the god", "ApprovePlayOrder", kRolesBuyer, {{"agree", "0"}, {"cancel_reason", "没空"}}},
        {"the god cancelling the buyer's order", "CancelPlayOrder", kRolesGod, {{"cancel_reason", "我临时有事"}}},
        {"the god completing it for the buyer", "BuyerConfirmPlayOrder", kRolesGod, nlohmann::json::object()},
        {"the god appealing it", "BuyerPlayOrderShenSu", kRolesGod, {{"content", "迟到: 等了很久"}}},
        {"the god rating himself", "CreatePlayOrderRate", kRolesGod, {{"rate_score", "5"}, {"context", "好"}}},
        {"the buyer rating himself", "GodRateBuyer", kRolesBuyer, {{"rate_score", "5"}, {"context", "好"}}},
    };
    // Sends all the wrong-sided calls and expects the same code, 8020, with some text for each.
    // The stage's name goes into the messages, because the same calls run three times.
    const auto tryAll = [&](const char* stage) {
        for (const auto& [what, method, caller, fields] : others) {
            // A copy, since the table is const and its fields are used again at the next stage.
            auto body = fields;
            body["token"] = caller;
            body["play_order_id"] = id;
            const auto reply = call(method, body);
            EXPECT_EQ(code(reply), "8020") << stage << ": " << what << " " << reply;
            EXPECT_FALSE(textOf(reply, "msg").empty()) << stage << ": " << what;
        }
    };
    tryAll("waiting for the god");
    EXPECT_EQ(statusOf(id), "1") << "no one but the god answers the order";

    ASSERT_EQ(code(call("ApprovePlayOrder", {{"token", kRolesGod}, {"play_order_id", id}, {"agree", "1"}})), "8000");
    tryAll("confirmed");
    // Had the god's cancelling or completing taken effect, the status would have left 2 here.
    EXPECT_EQ(statusOf(id), "2") << "the god neither cancels nor completes it";
    EXPECT_EQ(balanceOf(kRolesBuyer), buyersBalance) << "no refund by the god's cancelling";

    ASSERT_EQ(code(call("BuyerConfirmPlayOrder", {{"token", kRolesBuyer}, {"play_order_id", id}})), "8000");
    tryAll("completed");
    // Copied by value out of a temporary snapshot, so it can still be read in the lines below.
    // Both rating flags at "0" prove that the refused ratings left no mark on the order.
    const auto detail = world->snapshot().order(id)->at("detail");
    EXPECT_EQ(textOf(detail, "is_rate"), "0");
    EXPECT_EQ(textOf(detail, "god_is_rate"), "0");
    EXPECT_EQ(textOf(call("GetPlayOrderDetail", {{"token", kRolesBuyer}, {"play_order_id", id}})["result"], "is_shensu"), "0");

    // Each side does its own.
    EXPECT_EQ(code(call("CreatePlayOrderRate", {{"token", kRolesBuyer}, {"play_order_id", id}, {"rate_score", "5"}})), "8000");
    // The god can still rate after the buyer has rated: the two ratings are kept under separate
    // flags, is_rate and god_is_rate.
    EXPECT_EQ(code(call("GodRateBuyer", {{"token", kRolesGod}, {"play_order_id", id}, {"rate_score", "4"}})), "8000");
    EXPECT_EQ(code(call("BuyerPlayOrderShenSu", {{"token", kRolesBuyer}, {"play_order_id", id}, {"content", "迟到: 等了很久"}})), "8000");
}

// One account is buyer in one order and god in another, so its role has to come from the order's
// row. Being a god somewhere gives 小柯 no right to accept an order he bought.
TEST_F(WorldOrderRolesTest, ASeedOrderIsTheSideItsRowNames)
{
    // 5042 waits for 小鹿, bought by 小柯; 6000 waits for 小柯, bought by 阿俊 (his list of god orders).
    EXPECT_EQ(code(call("ApprovePlayOrder", {{"token", kRolesGod}, {"play_order_id", "5042"}, {"agree", "1"}})), "8020");
    EXPECT_EQ(statusOf("5042"), "1");
    EXPECT_EQ(code(call("BuyerConfirmPlayOrder", {{"token", kRolesGod}, {"play_order_id", "6000"}})), "8020");
    EXPECT_EQ(code(call("CancelPlayOrder", {{"token", kRolesGod}, {"play_order_id", "6000"}})), "8020");
    EXPECT_EQ(statusOf("6000"), "1");
    // The same account and order that were just refused as buyer succeed as god, which also shows
    // that the two refusals left the order able to be answered.
    EXPECT_EQ(code(call("ApprovePlayOrder", {{"token", kRolesGod}, {"play_order_id", "6000"}, {"agree", "1"}})), "8000");
}

// Calls one method on orders in different states. Waiting gives 8001, finished gives 9002, an
// unknown id gives 8020, and only a confirmed order goes through with 8000.
TEST_F(WorldOrderRolesTest, CompletingIsRefusedByTheOrdersStatusForEveryBuyer)
{
    const auto waiting = directOrder();
    // The order id is a std::string because one of them, the order placed above, is known only
    // when the test runs. 小柯 stands here as a buyer, though his constant is named for his role as
    // god.
    const struct {
        const char* what;
        const char* caller;
        std::string order;
        const char* code;
        const char* msg;
    } cases[] = {
        {"小柯's order still waiting for 小鹿", kRolesGod, "5042", "8001", "大神还未开始服务,暂不能完成订单"},
        {"阿晴's order still waiting for 小柯", kRolesBuyer, waiting, "8001", "大神还未开始服务,暂不能完成订单"},
        {"小柯's finished order", kRolesGod, "4988", "9002", "订单已完成,请勿重复操作"},
        {"an order the world does not have", kRolesGod, "6101", "8020", "订单不存在"},
        {"小柯's confirmed order", kRolesGod, "5021", "8000", "订单已完成"},
    };
    for (const auto& [what, caller, order, expected, msg] : cases) {
        const auto reply = call("BuyerConfirmPlayOrder", {{"token", caller}, {"play_order_id", order}});
        EXPECT_EQ(code(reply), expected) << what;
        EXPECT_EQ(textOf(reply, "msg"), msg) << what;
    }
}

TEST_F(WorldOrderRolesTest, ADirectOrderIsRefusedForTheBalanceOnlyWhenTheBalancePaysIt)
{
    // 阿澄 has 36.80; two hours of 小柯's 王者荣耀 cost 50.
    constexpr const char* kShortOfMoney = "3b5d7f9a1c2e4b6d8f0a2c4e6b8d0f13";
    // The god, category and two hours stay the same, so that a different answer can come only from
    // the payer or the way of paying.
    const auto order = [this](const char* token, const char* payType) {
        return call("CreatePlayOrderV3", {{"token", token}, {"god_id", "2001"}, {"play_category", "101"},
                                          {"begin_time", "2024-05-20 20:00"}, {"end_time", "2024-05-20 22:00"}, {"pay_type", payType}});
    };
    const auto refused = order(kShortOfMoney, "3");
    // 36.80 is less than the 50 the two hours cost, and pay type "3" takes the price from the
    // balance.
    EXPECT_EQ(code(refused), kCodeBalanceTooLow);
    EXPECT_EQ(textOf(refused, "msg"), "余额不足，请换一种支付方式");
    // The refusal comes before any money moves: the balance isn't emptied or taken below zero.
    EXPECT_EQ(balanceOf(kShortOfMoney), "36.80");
    EXPECT_EQ(code(order(kShortOfMoney, "5")), "8000") << "a pay app pays what the balance does not";
    EXPECT_EQ(code(order(kRolesBuyer, "3")), "8000") << "a balance that covers it";
    // 英雄联盟 (102) is paid from a balance that covers it like any other category: 北辰 (god 502).
    const auto lol = call("CreatePlayOrderV3", {{"token", kRolesBuyer}, {"god_id", "502"}, {"play_category", "102"},
                                                {"begin_time", "2024-05-20 20:00"}, {"end_time", "2024-05-20 21:00"}, {"pay_type", "3"}});
    EXPECT_EQ(code(lol), "8000") << lol;
}

// The limit is five withdrawals for each person in a week that starts on Monday at 00:00 in the
// service's zone. The clock is moved to both sides of that moment.
TEST_F(WorldOrderRolesTest, AWeeksWithdrawalsAreCountedFromTheJournal)
{
    const auto withdraw = [this](const char* token, const char* money) {
        return call("ApplyGetCash", {{"token", token}, {"apply_money", money}});
    };
    // Each withdraws to a bank account on file, 阿晴 from a balance she recharged.
    const auto prepare = [this](const char* token) {
        // Inside a lambda a failed ASSERT leaves only the lambda, and the test goes on after it.
        ASSERT_EQ(code(call("BankAccountSetting", test::bankAccountOf(token))), "8000");
    };
    prepare(kRolesBuyer);
    prepare(kRolesGod);
    // Monday: the week's count starts again; five withdrawals, then the sixth is refused.
    EXPECT_EQ(textOf(withdraw(kRolesBuyer, "1000.00"), "msg"), "可提现余额不足") << "an amount the rules take is refused by the balance";
    // 700 covers the six withdrawals of 100 that have to succeed below. With money still left, the
    // refused ones can only be due to the week's count.
    const auto recharge = call("KvrLocalAccountRecharge", {{"token", kRolesBuyer}, {"money", "700"}, {"paytype", "alipay"}});
    const auto payment = test::paymentReferenceOf(recharge.value("result", nlohmann::json()));
    // Asking for a recharge gives only a payment reference. The payment has to be reported as a
    // success and settled before the withdrawals may count on the money.
    ASSERT_EQ(world->notifyPayment(payment.id, payment.secret, PaymentOutcome::Success), PaymentNotice::Settled);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(code(withdraw(kRolesBuyer, "100")), "8000") << i;
    const auto sixth = withdraw(kRolesBuyer, "100");
    EXPECT_EQ(code(sixth), "8020");
    EXPECT_EQ(textOf(sixth, "msg"), "本周提现次数已用完");
    EXPECT_EQ(code(withdraw(kRolesGod, "100")), "8000") << "another person's count is their own";
    // From Monday 10:00, six days and 13 hours lead to Sunday 23:00, the last hour of the same
    // week, so the five withdrawals still count.
    now += 6 * 24 * 3600 + 13 * 3600; // Sunday 23:00, the same week
    EXPECT_EQ(code(withdraw(kRolesBuyer, "100")), "8020");
    // One hour more crosses into the new week, and the count starts again although less than seven
    // days have passed since the first withdrawal.
    now += 3600; // Monday 00:00
    EXPECT_EQ(code(withdraw(kRolesBuyer, "100")), "8000");

    // In a world started on a Sunday 小柯's journal holds four withdrawals of that week already
    // (of his balance on Friday, Wednesday and Monday, of his income on Monday).
    now = kRolesNow + 6 * 24 * 3600;
    // The clock is set before the world is built, because this case relies on the journal the
    // world holds at its start. The lambda reads the fixture's time at each call, so later changes
    // to it still reach the world.
    world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [this] { return now; });
    prepare(kRolesGod);
    // Four withdrawals in the journal and this one make five, so the next is refused.
    EXPECT_EQ(code(withdraw(kRolesGod, "100")), "8000");
    EXPECT_EQ(textOf(withdraw(kRolesGod, "100"), "msg"), "本周提现次数已用完");
}

TEST_F(WorldOrderRolesTest, AGroupSearchFindsWhatTheRowsHoldForAnyKeyword)
{
    // No group's name holds "群"; four hold "台" (周末台球, 周日台球, 台球进阶, 台球夜场).
    const struct {
        const char* keyword;
        std::size_t found;
    } cases[] = {{"群", 0}, {"台", 4}};
    // A keyword that matches nothing must still succeed with an empty array. The other keyword is
    // checked by the number of groups and by each name, so neither a missing nor a wrong group
    // passes.
    for (const auto& [keyword, count] : cases) {
        const auto found = call("SearchGroup", {{"token", kRolesBuyer}, {"keyword", keyword}, {"pageno", "0"}, {"pagesize", "20"}});
        EXPECT_EQ(code(found), "8000") << keyword << found;
        ASSERT_TRUE(found["result"].is_array()) << keyword;
        EXPECT_EQ(found["result"].size(), count) << keyword;
        for (const auto& group : found["result"])
            EXPECT_NE(textOf(group, "name").find(keyword), std::string::npos) << group;
    }
}

TEST_F(WorldOrderRolesTest, AMethodThatFailsOnTheWayChangesNothingAndSaysSo)
{
    const auto before = balanceOf(kRolesBuyer);
    const auto held = world->snapshot();
    // Replaces the method with one that changes a balance, a journal, a row and two counters, then
    // throws. Each kind of change is there because a rollback that forgot one of them would show
    // in the comparison below.
    world->standIn("CreatePlayOrderV3", [](WorldCall& call) -> std::optional<nlohmann::json> {
        call.world.setBalance(*call.caller(), 0);
        call.world.append("movements", {{"token", call.field("token")}, {"cents", 1}});
        call.world.put("orders", call.world.takeId("next_request_id")) = {{"detail", nlohmann::json::object()}};
        call.world.setCounter("next_failing_id", 7);
        // Marks the call as having changed the world, as a method that succeeded would. The
        // exception must still win over this mark.
        call.changed = true;
        throw std::runtime_error("half way");
    });
    const auto reply = call("CreatePlayOrderV3", {{"token", kRolesBuyer}, {"god_id", "2001"}});
    EXPECT_EQ(code(reply), kCodeServiceFailed);
    EXPECT_EQ(textOf(reply, "msg"), "服务器繁忙，请稍后再试");
    // Compares the whole document, so a counter moved by takeId counts as a leftover just as a
    // changed balance does.
    EXPECT_EQ(world->snapshot().document(), held.document()) << "every row, journal and counter as it was";
    EXPECT_EQ(balanceOf(kRolesBuyer), before) << "the world answers on";
}

} // namespace
} // namespace devserver
