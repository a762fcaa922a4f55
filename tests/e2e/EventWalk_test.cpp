// The events walked through kestrova against the stand-in service: the home tab's event opens its
// web page, whose script pays the orders of two sign-ups left unpaid, one by balance and one by the
// wallet app, and hears of each, while an order already paid is refused; the page shares the
// event; the order list opens the event order's detail with its place on the map, its page and its
// share; an order without field rows shows its header and total alone; back on the home tab, the
// event page's own form signs up (an option, a count, the balance) and its answer has the client pay
// the new order, after which the page shows it paid.
#include "KestrovaWalk.h"

#include <filesystem>

namespace kvr::test {
namespace {

TEST_F(KestrovaTest, AnEventsPagePaysItsOrderAndTheOrdersDetailShowsIt)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    writeFile("bare-order.json", R"({"id": "5090"})");
    writeFile("item.json", R"({"item": 0})");
    // The two sign-ups are the world's orders 881 and 882, which the page then pays.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) + kSignUpLeftUnpaid + kSignUpLeftUnpaid +
                               "tap 周末开黑节\n"
                               "wait 5 for screen: KvrEventDetailViewController\n"
                               "wait 2 for 余额支付\n"
                               "outline\n"
                               "snapshot shots/event-page.png\n"
                               "page listen payInKvrCallback\n"
                               "page call payForJSInKvr {\"play_order_id\": \"881\", \"pay_type\": \"3\"}\n"
                               "wait 2\n"
                               "page call payForJSInKvr {\"play_order_id\": \"882\", \"pay_type\": \"5\"}\n"
                               "wait 2\n"
                               "pay wallet success both\n"
                               "wait 1\n"
                               "page call payForJSInKvr {\"play_order_id\": \"5048\", \"pay_type\": \"3\"}\n"
                               "wait 0.5 for 订单已支付\n"
                               "wait 2\n"
                               "page call payForJSInKvr {\"play_order_id\": \"881\", \"pay_type\": \"3\"} frame https://ads.example/frame\n"
                               "page heard\n"
                               "tap fenxianghuodong\n"
                               "wait 3 for 微信好友\n"
                               "outline\n"
                               "snapshot shots/event-share.png\n"
                               "tap 取消\n"
                               "wait 1\n"
                               "back\n"
                               "wait 2 for tab bar:\n"
                               "tap 我的\n"
                               "wait 5 for 订单中心\n"
                               "tap 订单中心\n"
                               "wait 5 for 待评价\n"
                               "wait 2\n"
                               "select 13.0\n"
                               "wait 5 for screen: KvrEventOrderDetailViewController\n"
                               "wait 3 for 周末开黑节\n"
                               "wait 5 for pictures\n"
                               "outline\n"
                               "snapshot shots/event-order.png\n"
                               "tap 地点\n"
                               "wait 5 for screen: SimpleMapViewController\n"
                               "back\n"
                               "wait 2 for screen: KvrEventOrderDetailViewController\n"
                               "tap 分享\n"
                               "wait 3 for 微信好友\n"
                               "wait 1\n"
                               "snapshot shots/event-order-share.png\n"
                               "tap 取消\n"
                               "wait 1\n"
                               "tap 查看活动\n"
                               "wait 5 for screen: CommonWebViewController\n"
                               "wait 2 for 余额支付\n"
                               "outline\n"
                               "back\n"
                               "wait 2\n"
                               "open KvrEventOrderDetailViewController bare-order.json\n"
                               "wait 5 for 五一城市赛\n"
                               "wait 5 for pictures\n"
                               "outline\n"
                               "snapshot shots/event-order-bare.png\n"
                               // The page's own form signs up and pays from the balance.
                               "back\n"
                               "wait 2\n"
                               "back\n"
                               "wait 2\n"
                               "back\n"
                               "wait 2 for tab bar:\n"
                               "tap 首页\n"
                               "wait 3 for 周末开黑节\n"
                               "tap 周末开黑节\n"
                               "wait 5 for screen: KvrEventDetailViewController\n"
                               "wait 3 for 报名\n"
                               "scroll end\n"
                               "wait 1\n"
                               "tap 白银\n"
                               "tap 2小时\n"
                               "tap 余额支付\n"
                               "outline\n"
                               "snapshot shots/event-page-form.png\n"
                               "tap 报名\n"
                               "wait 5 for 报名成功，订单已支付\n"
                               "outline\n"
                               "snapshot shots/event-page-paid.png\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The page hears of each payment with the device's session, which paid it.
    const auto session = lastCall("PayForOrder").value("token", "");
    EXPECT_EQ(session.size(), 32u);
    const auto paidBy = [&session](const char* payType) {
        return "payInKvrCallback {\"pay_type\":\"" + std::string(payType) + "\",\"token\":\"" + session + "\"}";
    };
    for (const auto& shown : {paidBy("3"), paidBy("5")})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shown : {"screen: KvrEventDetailViewController \"周末开黑节\"", "answer: {\"pay_type\":\"3\",\"play_order_id\":\"881\"}", "no answer",
                              "screen: KvrEventOrderDetailViewController \"约玩详情\"", "Label \"2小时\"", "星耀网咖（长宁店）",
                              "上海市长宁区长宁路1018号龙之梦购物中心3楼", "Label \"12.50元\"", "25.00 元", "报名即可参与抽奖，每周日 20:00 公布中奖名单",
                              "screen: CommonWebViewController \"周末一起开黑\"", "五一城市赛", "0.00 元"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // Each payment was told once: the wallet's result came by both routes.
    const auto first = run.output.find("payInKvrCallback {\"pay_type\":\"5\"");
    EXPECT_EQ(run.output.find("payInKvrCallback {\"pay_type\":\"5\"", first + 1), std::string::npos) << run.output;
    for (const auto* shot : {"event-page.png", "event-share.png", "event-order.png", "event-order-share.png", "event-order-bare.png",
                             "event-page-form.png", "event-page-paid.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_EQ(lastCall("GetActiveOrderInfo")["request_id"], "5090");
    // Before the page's form: the page's call from a frame was ignored, so the last payment the
    // service heard of was the refused one.
    std::vector<nlohmann::json> payments;
    for (const auto& call : server->received())
        if (call.method == "PayForOrder")
            payments.push_back(call.body);
    ASSERT_GE(payments.size(), 2u);
    EXPECT_EQ(payments[payments.size() - 2]["play_order_id"], "5048");

    // The form's choices made the order, which the page's answer had the client pay from the balance;
    // the page then shows it paid.
    const auto signUp = lastCall("SignUpOnEventPage");
    EXPECT_EQ(signUp["pay_type"], "3");
    EXPECT_EQ(signUp["pass"], "***") << "the pass is not recorded";
    EXPECT_EQ(signUp["activity_ext"], (nlohmann::json{{{"key", "post_hours"}, {"value", "2"}}, {{"key", "post_level"}, {"value", "白银"}}}));
    const auto paid = payments.back();
    EXPECT_EQ(paid["pay_type"], "3");
    EXPECT_EQ(paid["token"], session) << "paid with the device's session";
    // The page's last outlines: the form filled in, then the page paid.
    const auto formShown = run.output.rfind("screen: KvrEventDetailViewController \"周末开黑节\"");
    ASSERT_NE(formShown, std::string::npos) << run.output;
    const auto form = run.output.substr(formShown);
    for (const auto* shown : {"Button \"白银\" selected", "Button \"2小时\" selected", "Button \"余额支付\" selected", "Button \"报名\"",
                              "screen: KvrEventDetailViewController \"报名成功\"", "时长：2小时", "段位：白银", "合计：25.00 元",
                              "支付方式：余额支付", "报名成功，订单已支付"})
        EXPECT_NE(form.find(shown), std::string::npos) << shown << "\n" << form;
    EXPECT_EQ(form.find("Button \"青铜\" selected"), std::string::npos) << form;
}

} // namespace
} // namespace kvr::test
