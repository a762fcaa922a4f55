// The replies to a publication on the map that the stand-in's documented accounts get: the new
// request's id named only as the reply's "msg" still opens the waiting panel, a request no god
// answers waits with an empty panel, and a request the service calls gone ("8072") shows its
// message and publishes nothing.
#include "KestrovaWalk.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kvr::test {
namespace {

/// Signs in as `mobile` from the order button, then publishes the map's first category now.
std::string publishOnTheMapAs(const std::string& mobile)
{
    return "wait 20 for tab bar:\n"
           "locate 31.2304 121.40\n"
           "tap 约TA\n"
           "wait 5 for 手机注册\n"
           "tap phone\n"
           "type " + mobile + "\n"
           "tap password\n"
           "type 123456\n"
           "tap 确定\n"
           "wait 20 for tab bar:\n"
           "wait 2\n"
           "default set kKVR_USE_MAP_ORDER true\n"
           "tap 约TA\n"
           "wait 5 for screen: IWantMapViewController\n"
           "wait 5 for 阿狸\n"
           "tap 下单\n"
           "wait 2 for 发布约单\n"
           "tap 选择时间\n"
           "wait 5 for 数量\n"
           "tap 确定\n"
           "wait 1\n"
           "tap 发布约单\n";
}

TEST_F(KestrovaTest, APublicationWhoseIdComesAsItsMessageOpensTheWaitingPanel)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    const auto run = runScript(publishOnTheMapAs("13900008000") +
                               "wait 5 for 七七\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/map-id-as-message.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    for (const char* shown : {"请尽快选好大神", "阿泽", "小满"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    EXPECT_EQ(lastCall("CustomerGetResponseList")["request_id"], "881");
    EXPECT_TRUE(showsFile("map-id-as-message.png"));
}

TEST_F(KestrovaTest, ARequestNoGodAnswersWaitsOnTheMapWithTheWave)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    const auto run = runScript(publishOnTheMapAs("13900008100") +
                               "wait 5 for 正在下单\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/map-unanswered.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    const auto waiting = run.output.rfind("screen: IWantMapViewController \"正在下单\"");
    ASSERT_NE(waiting, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Button [waveBtn]", waiting), std::string::npos) << "the wave waits\n" << run.output;
    EXPECT_EQ(run.output.find("阿泽", waiting), std::string::npos) << "no responding god is listed\n" << run.output;
    EXPECT_TRUE(lastCall("CustomerGetResponseList")["request_id"].is_string());
    EXPECT_TRUE(showsFile("map-unanswered.png"));
}

TEST_F(KestrovaTest, APublicationOfARequestTheServiceCallsGoneShowsItsMessage)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    const auto run = runScript(publishOnTheMapAs("13900008072") +
                               "wait 2 for 订单已失效\n"
                               "outline\n"
                               "snapshot shots/map-request-gone.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("HUD \"订单已失效，请重新下单\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen: IWantMapViewController \"下单\""), std::string::npos) << run.output;
    for (const auto& call : server->received())
        EXPECT_NE(call.method, "CustomerGetResponseList") << "nothing waits for responses";
    EXPECT_TRUE(showsFile("map-request-gone.png"));
}

} // namespace
} // namespace kvr::test
