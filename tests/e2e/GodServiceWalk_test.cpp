// A god of the world serves a direct order, walked through kestrova against the stand-in service: 阿峰
// takes the order, starts and ends his service (at a pace of seconds), each step reaching the buyer's
// order-status channel, where the buyer completes the order.
#include "KestrovaWalk.h"

#include <filesystem>

namespace kvr::test {
namespace {

TEST_F(KestrovaTest, AGodOfTheWorldStartsAndEndsHisServiceAndTheBuyerCompletesTheOrderFromTheNotice)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    server->setPeopleActAfter(1);
    server->setServicePace(2);
    // 阿峰, a god of the world no one signs in as.
    writeFile("feng.json", R"({"token": "b4d6f8a0c2e4b6d8f0a2c4e6b8d0f2a4"})");
    const auto run = runScriptWithTheImService(kPayADirectOrderToFengThenOpenTheMessages +
                                               "wait 15 for 服务已结束，请确认完成订单\n"
                                               "outline\n"
                                               "tap 订单状态\n"
                                               "wait 5 for screen: MessageOrderStatusViewController\n"
                                               "wait 5 for 大神已开始服务，订单进行中\n"
                                               "wait 5 for pictures\n"
                                               "outline\n"
                                               "snapshot shots/god-service.png\n"
                                               "tap [kvrMessageShowComplete]\n"
                                               "wait 2 for 是否完成订单？\n"
                                               "alert 确定\n"
                                               "wait 3\n"
                                               "outline\n"
                                               "snapshot shots/god-service-completed.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_TRUE(outlineShows(run.output, "    - Label \"订单状态\"\n    - Label \"服务已结束，请确认完成订单\"")) << run.output;
    const auto channel = run.output.find("screen: MessageOrderStatusViewController");
    ASSERT_NE(channel, std::string::npos) << run.output;
    const auto channelOutline = run.output.substr(channel);
    for (const char* shown : {"大神已开始服务，订单进行中", "服务已结束，请确认完成订单", "大神已接单，请准时到达", "kvrMessageShowComplete"})
        EXPECT_TRUE(outlineShows(channelOutline, shown)) << shown << "\n" << channelOutline;
    EXPECT_FALSE(lastCall("BuyerConfirmPlayOrder").is_null());
    // Once completed, the notice offers completing it no more.
    const auto completed = run.output.rfind("screen: MessageOrderStatusViewController");
    EXPECT_FALSE(outlineShows(run.output.substr(completed), "kvrMessageShowComplete")) << run.output.substr(completed);
    EXPECT_TRUE(showsFile("god-service.png"));
}

} // namespace
} // namespace kvr::test
