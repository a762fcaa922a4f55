// The end of an unpaid sign-up reaches its buyer as the other changes of his orders do: kept in
// his order-status channel with the order as it is now, and told from the order-status account.
// It expires as the world's clock passes its pay window, without a call of his; his cancelling it
// is told to him too. The sign-up itself, its payment and a sign-up that ended before the writer
// looked tell no one. His order lists, which show every event order as played, list a sign-up only
// once it is paid.
#include "devserver/ImWorldSpeaker.h"
#include "devserver/OrderNoticeWriter.h"
#include "devserver/OrderStatusNotices.h"
#include "devserver/World.h"
#include "devserver/WorldUnpaidSignUps.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kSignUpBuyer = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr const char* kSignUpOrderStatusAccount = "a3f2199876ce539a9906fd546f1242e3";
constexpr const char* kSignUpCredential = "402816";
constexpr std::time_t kSignUpStart = 1716170400; // the day the world starts, while event 12 runs

class WorldSignUpNoticesTest : public kvr::test::PlatformTest {
protected:
    /// 小柯 signs up for the item 陪玩一小时 of the running event and does not pay; its order's id.
    std::string signUp()
    {
        const auto reply = world.answer("CreateActiveToOrder", {{"token", kSignUpBuyer},
                                                                {"activity_id", "12"},
                                                                {"activity_item_id", "7"},
                                                                {"pay_type", "5"},
                                                                {"activity_ext", nlohmann::json::array()}});
        EXPECT_EQ(textOf(reply, "code"), "8000") << reply;
        return textOf(reply["result"], "play_order_id");
    }

    void tick()
    {
        notices.writeDue();
        speaker.speakDue(now);
    }

    /// The buyer's order notices about `orderId`, newest first: "kind: text (the order's status)".
    std::vector<std::string> keptAbout(const std::string& orderId)
    {
        std::vector<std::string> kept;
        const auto reply = world.answer("GetIncNotify", {{"token", kSignUpBuyer}, {"notify_category", "order"}, {"update_time", "1970-01-01 00:00:00"}});
        for (const auto& notice : reply.value("result", nlohmann::json::array()))
            if (textOf(notice, "out_id") == orderId)
                kept.push_back(textOf(notice, "notify_type") + ": " + textOf(notice, "context") + " (" +
                               textOf(notice.value("play_order_model", nlohmann::json::object()), "status") + ")");
        return kept;
    }

    /// The kinds of the order notices told to `session` from the order-status account since the last look.
    std::vector<std::string> told(const std::string& session)
    {
        std::vector<std::string> heard;
        for (const auto& event : im.stream(session, seen).value_or(nlohmann::json::array())) {
            seen = event["seq"].get<std::int64_t>();
            if (event["kind"] == "message" && event["message"]["from"] == kSignUpOrderStatusAccount)
                heard.push_back(nlohmann::json::parse(event["message"]["object"]["content"].get<std::string>())["data"].value("notify_type", ""));
        }
        return heard;
    }

    /// Whether the world keeps a notice for no one.
    bool keepsANoticeForNoOne() const
    {
        const auto state = world.snapshot();
        for (const auto& notice : state.journal("notices"))
            if (textOf(notice, "reader").empty() && textOf(notice, "channel") != "public")
                return true;
        return false;
    }

    std::time_t now = kSignUpStart;
    World world{defaultFixturesFolder(), std::nullopt, false, [this] { return now; }};
    std::unique_ptr<ImDirectory> directory = worldImDirectory(world);
    ImSettings settings{kSignUpCredential, {{"order_status", kSignUpOrderStatusAccount}}};
    ImService im{*directory, settings, [this] { return static_cast<double>(now); }};
    ImWorldSpeaker speaker{*directory, im, settings};
    OrderNoticeWriter notices{world};
    std::int64_t seen = 0;
};

TEST_F(WorldSignUpNoticesTest, AnUnpaidSignUpExpiresAsItsPayWindowPassesAndItsBuyerIsTold)
{
    const auto session = im.login(kSignUpBuyer, kSignUpCredential).session;
    const auto id = signUp();
    ASSERT_FALSE(id.empty());
    tick();
    EXPECT_TRUE(keptAbout(id).empty()) << "a sign-up has no god to tell";
    EXPECT_FALSE(keepsANoticeForNoOne());

    now += kSignUpPayWindowSeconds - 1;
    tick();
    EXPECT_TRUE(keptAbout(id).empty()) << "still payable";
    now += 1;
    tick();
    EXPECT_EQ(keptAbout(id), std::vector<std::string>{"play_order_exprised: 报名未及时支付，订单已过期 (5)"});
    EXPECT_EQ(told(session), std::vector<std::string>{"play_order_exprised"});
    const auto detail = world.answer("GetPlayOrderDetail", {{"token", kSignUpBuyer}, {"play_order_id", id}})["result"];
    EXPECT_EQ(textOf(detail, "status"), "5");
    EXPECT_EQ(textOf(detail, "order_status_desc"), "订单已过期");

    now += 3600;
    tick();
    EXPECT_EQ(keptAbout(id).size(), 1U) << "told once";
    EXPECT_FALSE(keepsANoticeForNoOne());
}

TEST_F(WorldSignUpNoticesTest, ACancelledSignUpIsToldToItsBuyerAndAPaidOneToNoOne)
{
    const auto session = im.login(kSignUpBuyer, kSignUpCredential).session;
    const auto cancelled = signUp();
    tick();
    ASSERT_EQ(textOf(world.answer("CancelPlayOrder", {{"token", kSignUpBuyer}, {"play_order_id", cancelled}, {"cancel_reason", "不想去了"}}), "code"),
              "8000");
    tick();
    EXPECT_EQ(keptAbout(cancelled), std::vector<std::string>{"buyer_canceled_order_to_buyer: 你已取消订单 (0)"});
    EXPECT_EQ(told(session), std::vector<std::string>{"buyer_canceled_order_to_buyer"});
    now += kSignUpPayWindowSeconds;
    tick();
    EXPECT_EQ(keptAbout(cancelled).size(), 1U) << "a cancelled sign-up does not expire";

    // Paid from the balance, played: no god took it, no one is told.
    const auto paid = signUp();
    tick();
    ASSERT_EQ(textOf(world.answer("PayForOrder", {{"token", kSignUpBuyer}, {"play_order_id", paid}, {"pay_type", "3"}}), "code"), "8000");
    tick();
    world.act([&paid](WorldState& state, std::time_t) {
        (*state.edit("event_orders", paid))["order_status"] = "3";
        (*state.order(paid))["detail"]["status"] = "3";
        return true;
    });
    tick();
    EXPECT_TRUE(keptAbout(paid).empty());
    EXPECT_TRUE(told(session).empty());
    EXPECT_FALSE(keepsANoticeForNoOne());
}

TEST_F(WorldSignUpNoticesTest, TheOrderListsShowASignUpOnlyOnceItIsPaid)
{
    const auto listed = [this](const std::string& id) {
        std::vector<std::string> lists;
        for (const char* filter : {"", "unfinished", "finished"}) {
            const auto reply = world.answer("GetBuyerOrderList", {{"token", kSignUpBuyer}, {"order_status", filter}, {"pageno", "0"}});
            for (const auto& row : reply["result"].value("order_list", nlohmann::json::array()))
                if (textOf(row, "id") == id)
                    lists.push_back(std::string(filter) + ": " + textOf(row, "status"));
        }
        return lists;
    };
    const auto cancelled = signUp();
    const auto expired = signUp();
    ASSERT_EQ(textOf(world.answer("CancelPlayOrder", {{"token", kSignUpBuyer}, {"play_order_id", cancelled}, {"cancel_reason", "有事"}}), "code"), "8000");
    now += kSignUpPayWindowSeconds;
    ASSERT_EQ(textOf(world.answer("GetPlayOrderDetail", {{"token", kSignUpBuyer}, {"play_order_id", expired}})["result"], "status"), "5");
    const auto waiting = signUp();
    const auto paid = signUp();
    ASSERT_EQ(textOf(world.answer("PayForOrder", {{"token", kSignUpBuyer}, {"play_order_id", paid}, {"pay_type", "3"}}), "code"), "8000");

    for (const auto& id : {cancelled, expired, waiting})
        EXPECT_TRUE(listed(id).empty()) << id;
    EXPECT_EQ(listed(paid), (std::vector<std::string>{": 2", "unfinished: 2"}));
}

TEST(SignUpStatusNoticeTest, OnlyTheEndOfAnUnpaidSignUpIsToldAndToItsBuyer)
{
    const auto signUp = [](const char* status) {
        OrderSides sides{"881", "buyer", "", status, "", "小柯", "陪玩一小时"};
        sides.orderType = "4";
        return sides;
    };
    struct Case {
        std::optional<OrderSides> before;
        OrderSides after;
        std::string told; // "kind: text", "" for nothing
    };
    const Case cases[] = {
        {std::nullopt, signUp("1"), ""},
        {signUp("1"), signUp("5"), "play_order_exprised: 报名未及时支付，订单已过期"},
        {signUp("1"), signUp("0"), "buyer_canceled_order_to_buyer: 你已取消订单"},
        {signUp("1"), signUp("2"), ""},
        {signUp("2"), signUp("3"), ""},
        {signUp("2"), signUp("0"), ""},
        {std::nullopt, signUp("5"), ""},
    };
    for (const auto& c : cases) {
        const auto notice = orderStatusNotice(c.before ? &*c.before : nullptr, c.after);
        const auto where = (c.before ? c.before->status : std::string("new")) + " -> " + c.after.status;
        EXPECT_EQ(notice ? notice->kind + ": " + notice->text : std::string(), c.told) << where;
        if (notice)
            EXPECT_EQ(notice->receiver, "buyer") << where;
    }
}

} // namespace
} // namespace devserver
