// The gods' responses to a published request on the request's clock: listed from the time each is
// due and told to the buyer over IM from the order-request account then, once each.
#include "devserver/ImWorldSpeaker.h"
#include "devserver/ServiceTime.h"
#include "devserver/World.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

namespace devserver {
namespace {

constexpr const char* kRequestBuyer = "9f86d081884c7d659a2feaa0c55ad015";
constexpr const char* kOrderRequestAccount = "93b70f901109beba5f7a030062a74663";
constexpr const char* kGrabOrderAccount = "3ea9e2242f123a26ca62c16c86ecfb51";
// 阿晴, a buyer who is no god.
constexpr const char* kQingsToken = "c4ca4238a0b923820dcc509a6f75849b";
constexpr std::time_t kPublished = 1716206400;
constexpr const char* kBuyersCredential = "402816";

class ImWorldSpeakerTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        world.setResponsePace(ResponsePace::everySeconds(60));
        session = im.login(kRequestBuyer, kBuyersCredential).session;
    }

    std::string publish()
    {
        const auto reply = world.answer("CustomerRequestGod", {{"token", kRequestBuyer}, {"play_category", "101"}, {"hours", "2"}});
        EXPECT_EQ(reply.value("code", ""), "8000") << reply;
        return reply["result"].value("play_order_id", "");
    }

    std::vector<std::string> listedGods(const std::string& requestId)
    {
        std::vector<std::string> gods;
        const auto list = world.answer("CustomerGetResponseList", {{"token", kRequestBuyer}, {"request_id", requestId}});
        for (const auto& response : list["result"]["response_list"]) {
            EXPECT_FALSE(response.contains("due")) << "the list shows the responses as the client knows them";
            gods.push_back(response.value("god_id", ""));
        }
        return gods;
    }

    /// The god ids of the choose-god messages that reached the buyer since the last look.
    std::vector<std::string> toldGods(const std::string& requestId)
    {
        std::vector<std::string> gods;
        const auto events = im.stream(session, seen).value_or(nlohmann::json::array());
        for (const auto& event : events) {
            seen = event["seq"].get<std::int64_t>();
            if (event["kind"] != "message" || event["message"]["from"] != kOrderRequestAccount)
                continue;
            const auto& message = event["message"];
            EXPECT_EQ(message["session"], (nlohmann::json{{"id", kOrderRequestAccount}, {"type", 0}}));
            const auto content = nlohmann::json::parse(message["object"]["content"].get<std::string>());
            EXPECT_EQ(content["type"], 102);
            EXPECT_EQ(content["data"]["request_id"], requestId);
            gods.push_back(content["data"]["response_model"].value("god_id", ""));
        }
        return gods;
    }

    std::time_t now = kPublished;
    World world{defaultFixturesFolder(), std::nullopt, false, [this] { return now; }};
    std::unique_ptr<ImDirectory> directory = worldImDirectory(world);
    ImService im{*directory, {kBuyersCredential, {{"order_request", kOrderRequestAccount}, {"grab_order_notice", kGrabOrderAccount}}},
                 [this] { return static_cast<double>(now); }};
    ImWorldSpeaker speaker{*directory, im, {kBuyersCredential, {{"order_request", kOrderRequestAccount}, {"grab_order_notice", kGrabOrderAccount}}}};
    std::string session;
    std::int64_t seen = 0;
};

TEST_F(ImWorldSpeakerTest, EachResponseIsListedAndToldOnceWhenItIsDue)
{
    const auto requestId = publish();
    speaker.speakDue(now);
    EXPECT_TRUE(listedGods(requestId).empty());
    EXPECT_TRUE(toldGods(requestId).empty());

    now += 60;
    speaker.speakDue(now);
    const auto first = listedGods(requestId);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(toldGods(requestId), first);
    speaker.speakDue(now);
    EXPECT_TRUE(toldGods(requestId).empty()) << "a response is told once";

    now += 120;
    speaker.speakDue(now);
    const auto all = listedGods(requestId);
    ASSERT_EQ(all.size(), 3U);
    EXPECT_EQ(toldGods(requestId), (std::vector<std::string>{all[1], all[2]}));
}

TEST_F(ImWorldSpeakerTest, AResponseNotYetGivenCannotBeChosenAndACancelledRequestHearsNoMore)
{
    const auto requestId = publish();
    const auto waiting = world.snapshot().row("requests", requestId)->at("responses")[0].value("response_id", "");
    const auto choose = [&] {
        return world.answer("CustomerConfirmResponseV3", {{"token", kRequestBuyer}, {"request_id", requestId}, {"response_id", waiting},
                                                          {"god_price", "30.00"}, {"hours", "2"}, {"pay_type", "3"}, {"coupon_id", ""}});
    };
    EXPECT_EQ(choose().value("code", ""), "8020");
    EXPECT_FALSE(world.snapshot().order(requestId)) << "no order was made";

    ASSERT_EQ(world.answer("CancelRidIro", {{"token", kRequestBuyer}, {"request_id", requestId}}).value("code", ""), "8000");
    now += 600;
    speaker.speakDue(now);
    EXPECT_TRUE(toldGods(requestId).empty());
}

TEST_F(ImWorldSpeakerTest, AnotherBuyersRequestReachesTheGodsOfItsCategoryOnceAsAGrabNotice)
{
    const auto published = world.answer("CustomerRequestGod", {{"token", kQingsToken}, {"play_category", "101"}, {"hours", "2"}});
    const auto requestId = published["result"].value("play_order_id", "");
    ASSERT_FALSE(requestId.empty()) << published;
    speaker.speakDue(now);
    speaker.speakDue(now);
    std::vector<nlohmann::json> notices;
    for (const auto& event : im.stream(session, 0).value_or(nlohmann::json::array()))
        if (event["kind"] == "message" && event["message"]["from"] == kGrabOrderAccount)
            if (auto notice = nlohmann::json::parse(event["message"]["object"]["content"].get<std::string>());
                notice["data"]["request_model"]["play_order_id"] == requestId)
                notices.push_back(std::move(notice));
    ASSERT_EQ(notices.size(), 1U) << "小柯 serves 王者荣耀 and hears of the request once";
    EXPECT_EQ(notices[0]["type"], 101);
    EXPECT_EQ(notices[0]["data"]["msg"], "有新的王者荣耀订单等你来抢");
    EXPECT_EQ(notices[0]["data"]["request_model"]["play_order_id"], requestId);
    EXPECT_EQ(notices[0]["data"]["request_model"]["customer_nickname"], "阿晴");
    const auto buyer = im.login(kQingsToken, kBuyersCredential).session;
    for (const auto& event : im.stream(buyer, 0).value_or(nlohmann::json::array()))
        EXPECT_NE(event["kind"], "message") << "the buyer is not told of her own request";
}

// The notices the world kept before the start wait in their readers' streams, dated as kept, so
// each channel's conversation ends with the notice its screen lists first; they are not told again.
TEST_F(ImWorldSpeakerTest, TheKeptNoticesWaitDatedAsKeptWithTheSameIdsAtEveryStart)
{
    constexpr const char* kSystemNoticeAccount = "86ff36294b44c21bd4e6ba45bcfaadad";
    constexpr const char* kOrderStatusAccount = "a3f2199876ce539a9906fd546f1242e3";
    const ImSettings settings{kBuyersCredential, {{"system_notice", kSystemNoticeAccount}, {"order_status", kOrderStatusAccount}}};
    const auto newestOf = [&](const char* channel) {
        return world.answer("GetIncNotify", {{"token", kRequestBuyer}, {"notify_category", channel}, {"update_time", "1970-01-01 00:00:00"}})["result"][0];
    };
    const auto recalled = [&] {
        ImService restarted{*directory, settings, [this] { return static_cast<double>(now); }};
        ImWorldSpeaker kept{*directory, restarted, settings};
        kept.recallKeptNotices();
        kept.speakDue(now);
        // The latest message from each account, and every message's id.
        std::map<std::string, nlohmann::json> latest;
        std::vector<std::string> ids;
        for (const auto& event : restarted.stream(restarted.login(kRequestBuyer, kBuyersCredential).session, 0).value_or(nlohmann::json::array())) {
            if (event["kind"] != "message")
                continue;
            const auto& message = event["message"];
            if (message["from"] != kSystemNoticeAccount && message["from"] != kOrderStatusAccount)
                continue;
            ids.push_back(message.value("id", ""));
            auto& last = latest[message.value("from", "")];
            if (last.is_null() || message["time"].get<double>() >= last["time"].get<double>())
                last = message;
        }
        return std::pair{latest, ids};
    };
    const auto [latest, ids] = recalled();
    for (const auto& [account, channel, type] : {std::tuple{kSystemNoticeAccount, "notify", 104}, std::tuple{kOrderStatusAccount, "order", 103}}) {
        SCOPED_TRACE(channel);
        ASSERT_TRUE(latest.contains(account));
        const auto& message = latest.at(account);
        const auto newest = newestOf(channel);
        const auto content = nlohmann::json::parse(message["object"]["content"].get<std::string>());
        EXPECT_EQ(content["type"], type);
        EXPECT_EQ(content["data"].value("msg", ""), textOf(newest, "context"));
        EXPECT_EQ(content["data"].value("notify_type", ""), textOf(newest, "notify_type"));
        EXPECT_EQ(serviceTime(static_cast<std::time_t>(message["time"].get<double>())), textOf(newest, "create_time"));
    }
    const auto everyNotice = world.answer("GetIncNotify", {{"token", kRequestBuyer}, {"notify_category", ""}, {"update_time", "1970-01-01 00:00:00"}});
    EXPECT_EQ(ids.size(), everyNotice["result"].size()) << "each kept notice once, none told again";
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(recalled().second, ids) << "the same ids at every start";
}

TEST(ResponsePaceTest, TheFirstComesSoonAndTheOthersSpreadOverTheWindowOrFollowAFixedStep)
{
    const auto paced = ResponsePace::overTheWindow(3, 900);
    EXPECT_EQ(paced.delayOf(0, 3), 3);
    EXPECT_EQ(paced.delayOf(1, 3), 3 + 299);
    EXPECT_EQ(paced.delayOf(2, 3), 3 + 2 * 299);
    EXPECT_LT(paced.delayOf(2, 3), 900);
    EXPECT_EQ(ResponsePace::everySeconds(2).delayOf(2, 3), 6);
    EXPECT_EQ(ResponsePace::atOnce().delayOf(2, 3), 0);
}

} // namespace
} // namespace devserver
