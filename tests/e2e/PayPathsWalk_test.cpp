// The pay paths walked through kestrova: a payment through a pay app counts only once the pay app's
// provider has told the service, so a cancelled or failed one books no god and credits nothing.
#include "KestrovaWalk.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

/// The outcomes of the payment notices the server took, in order.
std::vector<std::string> noticesTaken(const devserver::DevServer& server)
{
    // A notice whose signature does not check out is skipped rather than reported, so the tests
    // below see it as a missing entry in the list. A body without an outcome still takes its
    // place, as an empty string.
    std::vector<std::string> outcomes;
    for (const auto& call : server.received())
        if (call.method == "payment notice" && call.signatureValid)
            outcomes.push_back(call.body.value("outcome", ""));
    return outcomes;
}

// One order is paid for twice from the same pay sheet. The god is tapped once, so the second try
// works only if the cancelled one left both the sheet and the choice standing.
TEST_F(KestrovaTest, AGodWhosePaymentWasCancelledInTheMessengerIsBookedOnceTheWalletPays)
{
    // The messenger's answer -2 is the one the server is later expected to have noted as "cancel".
    // Its alert has to be closed before the sheet can be tapped again. The three outlines are
    // taken on three different screens, the sheet, the order detail and the Me tab, so the checks
    // below can each pick theirs by screen name.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) + "app messenger installed\n" + kPublishAndOpenARespondingGod +
                               "wait 1\n"
                               "tap 选TA\n"
                               "wait 5 for 支付 30元\n"
                               "wait 1\n"
                               "tap 微信支付\n"
                               "tap 支付 30元\n"
                               "wait 2\n"
                               "pay messenger -2\n"
                               "wait 3 for 支付取消\n"
                               "alert 确定\n"
                               "wait 1\n"
                               "outline\n"
                               "tap 支付宝支付\n"
                               "tap 支付 30元\n"
                               "wait 2\n"
                               "pay wallet success\n"
                               "wait 5 for screen: UnfinishedOrderDetailViewController\n"
                               "wait 5 for 小满\n"
                               "wait 1\n"
                               "outline\n"
                               "back\n"
                               "wait 2\n"
                               "tap 我的\n"
                               "wait 5 for 订单中心\n"
                               "wait 1\n"
                               "outline\n");
    // A failed walk ends the test here, since the checks below would then search output that stops
    // partway.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The cancelled payment left the pay sheet open on the god, who could still be chosen and paid.
    const auto sheet = outlineOf(run.output, "SelectGodDetailViewController");
    for (const char* shown : {"小满", "Button \"支付 30元\"", "余额支付  (余额100.00元)"})
        EXPECT_NE(sheet.find(shown), std::string::npos) << shown << "\n" << sheet;
    // This text says the order already has a god. It is looked for in the whole output, so it may
    // not turn up at the second payment either.
    EXPECT_EQ(run.output.find("该订单已选择大神"), std::string::npos) << run.output;
    const auto detail = outlineOf(run.output, "UnfinishedOrderDetailViewController");
    for (const char* shown : {"小满", "王者荣耀", "支付: 30.00元", "大神已接单，请准时到达"})
        EXPECT_NE(detail.find(shown), std::string::npos) << shown << "\n" << detail;
    // Neither the cancelled payment nor the wallet's touched the balance.
    EXPECT_NE(outlineOf(run.output, "AboutMeViewController").find("Label \"100.00\""), std::string::npos) << run.output;
    // The lists are compared by length and order, so a notice sent twice, or the wallet's arriving
    // first, fails as surely as a missing one.
    EXPECT_EQ(noticesTaken(*server), (std::vector<std::string>{"cancel", "success"}));
    // The last confirm call comes after the change from messenger to wallet, so a pay type left
    // over from the first try would show here.
    EXPECT_EQ(lastCall("CustomerConfirmResponseV3")["pay_type"], "5");
}

TEST_F(KestrovaTest, ARechargeWhosePaymentFailedCreditsNothingAndThePaidOneCreditsItsAmount)
{
    // The stored balance of 0.00 differs from what the service holds. Adding the recharge to it
    // would give 100.00, so the 200.00 expected at the end can only be reached from the service's
    // own figure.
    signedInByAnEarlierRun(R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小林", "kvr_balance": "0.00", "isbind": "1"})");
    // The amount is selected once and paid for twice. After the failure the same button still has
    // to offer 100.00, once the alert is closed.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "open AccountBalanceViewController\n"
                               "wait 5 for 2张\n"
                               "select 1.1\n"
                               "tap 支付 100.00元\n"
                               "wait 1\n"
                               "pay wallet failure\n"
                               "wait 3 for 支付失败\n"
                               "outline\n"
                               "alert 确定\n"
                               "wait 1\n"
                               "tap 支付 100.00元\n"
                               "wait 1\n"
                               "pay wallet success\n"
                               "wait 5 for screen: PaySuccessViewController\n"
                               "outline\n"
                               "back\n"
                               "wait 2\n"
                               "tap 我的\n"
                               "wait 5 for 我的钱包\n"
                               "wait 3\n"
                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("alert: \"支付失败\""), std::string::npos) << run.output;
    EXPECT_NE(outlineOf(run.output, "PaySuccessViewController").find("Label \"支付成功\""), std::string::npos) << run.output;
    // 100.00 before, and only the paid recharge of 100 on it.
    EXPECT_NE(outlineOf(run.output, "AboutMeViewController").find("Label \"200.00\""), std::string::npos) << run.output;
    // Both tries reached the server, so the balance stayed free of the first because of its
    // outcome, not because its notice was lost.
    EXPECT_EQ(noticesTaken(*server), (std::vector<std::string>{"failure", "success"}));
}

} // namespace
} // namespace kvr::test
