// An event sign-up left unpaid, walked through kestrova against the stand-in service: the buyer
// signs up for an item and cancels its payment in the wallet app; then its pay window passes on the world's clock,
// or he cancels it from another phone, and his screens tell him so as they tell him of his other
// orders: the order-status row of the Message tab, its channel with the notice's stamp, and the
// order's detail opened from the notice with its state.
#include "KestrovaWalk.h"

#include "../tools/devserver/ServiceSession.h"
#include "../tools/devserver/SignedCall.h"
#include "KvrSettings.h"
#include "devserver/WorldUnpaidSignUps.h"
#include "support/SeedAccount.h"

#include <filesystem>

namespace kvr::test {
namespace {

/// Signed in, a sign-up for 陪玩一小时 whose payment in the wallet app the buyer cancels.
const std::string kSignUpAndLeaveItUnpaid = std::string(kSignInFromTheOrderButton) + kSignUpLeftUnpaid + "outline\n";

/// From the tab bar: the Message tab until its order-status row shows `notice`, the order-status
/// channel, and the order's detail opened from the notice until it shows `state`.
std::string openTheNoticeAndItsOrder(const std::string& notice, const std::string& state, const std::string& shots)
{
    return "wait 20 for tab bar:\n"
           "wait 2\n"
           "tap 消息\n"
           "wait 3 for screen: MessageListViewController\n"
           "wait 10 for " + notice + "\n"
           "wait 5 for pictures\n"
           "outline\n"
           "snapshot shots/" + shots + "-row.png\n"
           "tap 订单状态\n"
           "wait 5 for screen: MessageOrderStatusViewController\n"
           "wait 5 for " + notice + "\n"
           "wait 5 for pictures\n"
           "outline\n"
           "snapshot shots/" + shots + "-channel.png\n"
           "select 0.0\n"
           "wait 5 for screen: UnfinishedOrderDetailViewController\n"
           "wait 5 for " + state + "\n"
           "wait 5 for pictures\n"
           "outline\n"
           "snapshot shots/" + shots + "-order.png\n";
}

/// The id of the walker's sign-up on `server` that waits for its payment; "" when there is none.
std::string unpaidSignUpOn(devserver::DevServer& server)
{
    std::string found;
    server.act([&found](devserver::WorldState& world, std::time_t) {
        for (const auto& [id, signedUp] : world.rows("event_orders").items())
            if (devserver::textOf(signedUp, "buyer") == kUserToken && devserver::textOf(signedUp, "order_status") == "1")
                found = id;
        return false;
    });
    return found;
}

/// What `output` shows of the notice `notice`: its row in the Message tab, its channel's row with
/// `stamp`, and the order's detail with `state` and without the pay sheet's button.
void expectTheBuyerIsTold(const std::string& output, const std::string& notice, const std::string& stamp, const std::string& state)
{
    EXPECT_TRUE(outlineShows(output, "    - Label \"订单状态\"\n    - Label \"" + notice + "\"")) << output;
    const auto channel = outlineOf(output, "MessageOrderStatusViewController");
    const auto row = rowShowing(channel, notice);
    EXPECT_TRUE(outlineShows(row, "[" + stamp + "]")) << stamp << "\n" << channel;
    EXPECT_TRUE(outlineShows(row, "陪玩一小时")) << "the notice names the item\n" << channel;
    const auto detail = outlineOf(output, "UnfinishedOrderDetailViewController");
    EXPECT_TRUE(outlineShows(detail, "Label \"" + state + "\"")) << detail;
    EXPECT_TRUE(outlineShows(detail, "陪玩一小时")) << detail;
    EXPECT_FALSE(outlineShows(detail, "支付 12.50元")) << detail;
}

class UnpaidSignUpWalkTest : public KestrovaTest {
protected:
    /// With a folder for the shots and item 0 chosen, the walker signs up and leaves it unpaid;
    /// `id` is the id of the sign-up that waits for its payment.
    void signUpAndLeaveItUnpaid(std::string& id)
    {
        std::filesystem::create_directory(dataRoot() / "shots");
        writeFile("item.json", R"({"item": 0})");
        const auto signedUp = runScriptWithTheImService(kSignUpAndLeaveItUnpaid);
        ASSERT_EQ(signedUp.status, 0) << signedUp.output << signedUp.errors;
        id = unpaidSignUpOn(*server);
        ASSERT_FALSE(id.empty()) << signedUp.output;
    }
};

TEST_F(UnpaidSignUpWalkTest, ASignUpLeftUnpaidPastItsPayWindowExpiresAndTheBuyerSeesItOverdue)
{
    std::string id;
    ASSERT_NO_FATAL_FAILURE(signUpAndLeaveItUnpaid(id));

    // The world's clock passes the pay window.
    server->act([](devserver::WorldState& world, std::time_t now) {
        return devserver::expireUnpaidSignUps(world, now + devserver::kSignUpPayWindowSeconds);
    });
    const auto run = runScriptWithTheImService(openTheNoticeAndItsOrder("报名未及时支付，订单已过期", "订单已过期", "expired"));
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    expectTheBuyerIsTold(run.output, "报名未及时支付，订单已过期", "kvrMessageTimeout", "订单已过期");
    for (const auto* shot : {"expired-row.png", "expired-channel.png", "expired-order.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_EQ(lastCall("GetPlayOrderDetail")["play_order_id"], id);
}

TEST_F(UnpaidSignUpWalkTest, ASignUpItsBuyerCancelsFromAnotherPhoneReachesHimCancelled)
{
    std::string id;
    ASSERT_NO_FATAL_FAILURE(signUpAndLeaveItUnpaid(id));

    // His other phone signed in with a session of its own.
    const auto otherPhone = devserver::test::serviceSessionOf(*server, kUserToken);
    httplib::Client client(server->baseUrl());
    const auto cancelled = devserver::test::signedCall(client, KvrSettings::load(KvrSettings::defaultPath()).signatureSecret, "CancelPlayOrder",
                                                       {{"token", otherPhone}, {"play_order_id", id}, {"cancel_reason", "不想去了"}});
    ASSERT_TRUE(cancelled);
    ASSERT_NE(cancelled->body.find("\"8000\""), std::string::npos) << cancelled->body;
    const auto run = runScriptWithTheImService(openTheNoticeAndItsOrder("你已取消订单", "订单已取消", "cancelled"));
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    expectTheBuyerIsTold(run.output, "你已取消订单", "kvrMessageYiquxiao", "订单已取消");
    for (const auto* shot : {"cancelled-row.png", "cancelled-channel.png", "cancelled-order.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_EQ(lastCall("GetPlayOrderDetail")["play_order_id"], id);
}

} // namespace
} // namespace kvr::test
