// Walks through the main road in which every screen shows the order, the people and the money that
// the earlier screens made: the stand-in service keeps one world for the run.
#include "KestrovaWalk.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

/// From the god's page opened by kPublishAndOpenARespondingGod: chooses 小满 and pays the 30 yuan
/// of one round by `payment` (empty: the balance, the sheet's choice), then waits for the order.
std::string chooseTheGodAndPay(const std::string& payment)
{
    return "wait 1\n"
           "tap 选TA\n"
           "wait 5 for 支付 30元\n"
           "wait 1\n" +
           (payment.empty() ? std::string() : "tap " + payment + "\n") +
           "tap 支付 30元\n"
           "wait 2\n";
}

/// The order detail that paying opened, shown once its god arrived.
constexpr const char* kTheOrderDetail = "wait 5 for screen: UnfinishedOrderDetailViewController\n"
                                        "wait 5 for 小满\n"
                                        "wait 1\n"
                                        "outline\n";

TEST_F(KestrovaTest, AnOrderPaidThroughTheWalletIsTheOneEveryLaterScreenShows)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    const auto run = runScript(std::string(kSignInFromTheOrderButton) + kPublishAndOpenARespondingGod +
                               chooseTheGodAndPay("支付宝支付") +
                               "pay wallet success\n" + kTheOrderDetail +
                               "outline\n"
                               "snapshot shots/paid-order.png\n"
                               "tap 完成\n"
                               "wait 5 for 是否完成订单？\n"
                               "alert 确定\n"
                               "wait 5 for screen: BuyerRateGodViewController\n"
                               "wait 1\n"
                               "tap 评分\n"
                               "tap 评价内容\n"
                               "type 很准时，技术好\n"
                               "tap 提交\n"
                               "wait 5 for 评价成功\n"
                               "wait 3\n"
                               "back\n"
                               "wait 2\n"
                               "tap 我的\n"
                               "wait 5 for 订单中心\n"
                               "wait 1\n"
                               "outline\n"
                               "tap 订单中心\n"
                               "wait 5 for 已完成\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/order-centre.png\n"
                               "select 0.0\n"
                               "wait 5 for 很准时，技术好\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/rated-order.png\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The paid order's detail shows its god, category, fee and the paid sum.
    for (const char* shown : {"screen: UnfinishedOrderDetailViewController \"订单详情\"\n", "    - Label \"小满\"\n",
                              "    - Label \"品类\"\n    - Label \"王者荣耀\"\n", "    - Label \"支付: 30.00元\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The order the wallet paid for: the chosen god, the published category and hour, the price paid.
    const auto detail = outlineOf(run.output, "UnfinishedOrderDetailViewController");
    for (const char* shown : {"小满", "王者荣耀", "1局", "30.00元", "x1", "支付: 30.00元", "大神已接单，请准时到达"})
        EXPECT_NE(detail.find(shown), std::string::npos) << shown << "\n" << detail;
    for (const char* other : {"星海网咖", "-10.00元", "2024"})
        EXPECT_EQ(detail.find(other), std::string::npos) << other << "\n" << detail;
    // The wallet paid: the balance is untouched.
    EXPECT_NE(outlineOf(run.output, "AboutMeViewController").find("Label \"100.00\""), std::string::npos) << run.output;
    // The order centre leads with that order, finished and rated, and opens its rating.
    const auto centre = outlineOf(run.output, "OrderCenterViewController");
    const auto firstRow = centre.substr(0, centre.find("row 1.0"));
    for (const char* shown : {"已完成", "30.00元"})
        EXPECT_NE(firstRow.find(shown), std::string::npos) << shown << "\n" << centre;
    const auto rated = outlineOf(run.output, "PlayDetailsViewController");
    for (const char* shown : {"小满", "王者荣耀", "30元", "很准时，技术好"})
        EXPECT_NE(rated.find(shown), std::string::npos) << shown << "\n" << rated;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    for (const auto* shot : {"paid-order.png", "order-centre.png", "rated-order.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;

    const auto choice = lastCall("CustomerConfirmResponseV3");
    EXPECT_EQ(choice["pay_type"], "5");
    EXPECT_EQ(lastCall("GetPlayOrderDetail")["play_order_id"], lastCall("CustomerGetResponseList")["request_id"]);
    EXPECT_EQ(lastCall("BuyerConfirmPlayOrder")["play_order_id"], "881");
    EXPECT_EQ(lastCall("CreatePlayOrderRate")["play_order_id"], "881");
}

TEST_F(KestrovaTest, AnOrderPaidFromTheBalanceLowersItByThePricePaid)
{
    const auto run = runScript(std::string(kSignInFromTheOrderButton) + kPublishAndOpenARespondingGod + chooseTheGodAndPay("") +
                               kTheOrderDetail +
                               "back\n"
                               "wait 2\n"
                               "tap 我的\n"
                               "wait 5 for 订单中心\n"
                               "wait 1\n"
                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    const auto detail = outlineOf(run.output, "UnfinishedOrderDetailViewController");
    for (const char* shown : {"小满", "王者荣耀", "支付: 30.00元"})
        EXPECT_NE(detail.find(shown), std::string::npos) << shown << "\n" << detail;
    EXPECT_NE(outlineOf(run.output, "AboutMeViewController").find("Label \"70.00\""), std::string::npos) << run.output;
    EXPECT_EQ(lastCall("CustomerConfirmResponseV3")["pay_type"], "3");
    EXPECT_EQ(lastCall("GetPlayOrderDetail")["play_order_id"], "881");
}

} // namespace
} // namespace kvr::test
