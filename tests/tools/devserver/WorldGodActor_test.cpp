// The other side of a play order acts: a god of the world takes a direct order to him a delay after
// it reached him and writes to the buyer, a god with a client is left to answer himself, and every
// step reaches the side that did not take it, kept in its order-status channel and told from the
// order-status account.
#include "devserver/ImWorldSpeaker.h"
#include "devserver/OrderNoticeWriter.h"
#include "devserver/OrderStatusNotices.h"
#include "devserver/World.h"
#include "devserver/WorldBuyerActor.h"
#include "devserver/WorldGodActor.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

namespace devserver {
namespace {

// 小柯, a buyer and a god of 王者荣耀 (god 2001) with a client.
constexpr const char* kActorsGodWithAClient = "9f86d081884c7d659a2feaa0c55ad015";
// 阿晴, a buyer who is no god.
constexpr const char* kActorsBuyer = "c4ca4238a0b923820dcc509a6f75849b";
// 阿峰, a god of the world (god 2042, K歌 201) no one signs in as.
constexpr const char* kActorsWorldGod = "b4d6f8a0c2e4b6d8f0a2c4e6b8d0f2a4";
// heard() tells order notices from people's texts by this sender alone, so settings has to name
// the same account as order_status.
constexpr const char* kActorsOrderStatusAccount = "a3f2199876ce539a9906fd546f1242e3";
constexpr const char* kActorsCredential = "402816";
// 2024-05-20 20:00 in the service's zone, years ahead of the 2030 begin time that placeDirectOrder
// gives its orders.
constexpr std::time_t kActorsStart = 1716206400;

// Runs one world, its IM service and its actors on a clock that the test moves by hand. A test
// places an order or takes a step through World::answer, moves now, calls tick(), and then looks
// at two places: the order's status in a snapshot of the world, and what a signed-in session heard
// since its last look. The actors start with no delay set, so a test sets the delay of the actor
// it wants to see act.
class WorldGodActorTest : public kvr::test::PlatformTest {
protected:
    // The new order's id is read from result.play_order_id when the result is an object, and from
    // the result itself when it is a string. ASSERT cannot be used in a function that returns a
    // value, so after a refused order the test runs on with the failure recorded.
    std::string placeDirectOrder(const std::string& buyer, const std::string& godId, const std::string& category)
    {
        const auto reply = world.answer("CreatePlayOrderV3", {{"token", buyer},
                                                              {"god_id", godId},
                                                              {"play_category", category},
                                                              {"begin_time", "2030-05-20 20:00"},
                                                              {"end_time", "2030-05-20 21:00"},
                                                              {"pay_type", "3"}});
        EXPECT_EQ(reply.value("code", ""), "8000") << reply;
        return reply["result"].is_object() ? reply["result"].value("play_order_id", "") : reply.value("result", "");
    }

    // Takes a fresh snapshot at each call, so the answer follows the latest step. The order must
    // exist, since its row is dereferenced directly.
    std::string statusOf(const std::string& orderId) { return textOf(world.snapshot().order(orderId)->at("detail"), "status"); }

    /// What reached `session` since the last look: the order notices' kinds and the texts of people.
    struct Heard {
        std::vector<std::string> orderNotices;
        std::vector<nlohmann::json> texts;
    };
    // Moves seen past each event of the stream, also those it leaves out, so the next call returns
    // only what came later. A call uses up what it returns: keep the result when several checks
    // need it, and give each session its own cursor. A session without a stream yields an empty
    // Heard.
    Heard heard(const std::string& session, std::int64_t& seen)
    {
        Heard heard;
        for (const auto& event : im.stream(session, seen).value_or(nlohmann::json::array())) {
            seen = event["seq"].get<std::int64_t>();
            if (event["kind"] != "message")
                continue;
            const auto& message = event["message"];
            if (message["from"] == kActorsOrderStatusAccount) {
                // The content is JSON kept as a string inside the message, so it needs a parse of
                // its own.
                const auto content = nlohmann::json::parse(message["object"]["content"].get<std::string>());
                EXPECT_EQ(content["type"], 103);
                heard.orderNotices.push_back(content["data"].value("notify_type", "") + ": " + content["data"].value("msg", ""));
            } else if (message["type"] == 0) {
                heard.texts.push_back(message);
            }
        }
        return heard;
    }

    // One round of work at the current second, in an order that matters: the actors take their
    // steps, the writer turns the steps into notices, and the speaker sends them. That way a step
    // is heard in the round it was taken; with the writer ahead of the actors its notice would
    // wait for the next tick.
    void tick()
    {
        gods.actDue(now);
        buyers.actDue(now);
        noticeWriter.writeDue();
        speaker.speakDue(now);
    }

    // Declared first because both clocks below read it, and members are built in declaration
    // order: the world finds it set even if it asks the time while being built. By the same rule
    // directory and settings precede im and speaker.
    std::time_t now = kActorsStart;
    World world{defaultFixturesFolder(), std::nullopt, false, [this] { return now; }};
    std::unique_ptr<ImDirectory> directory = worldImDirectory(world);
    ImSettings settings{kActorsCredential, {{"order_status", kActorsOrderStatusAccount}}};
    ImService im{*directory, settings, [this] { return static_cast<double>(now); }};
    ImWorldSpeaker speaker{*directory, im, settings};
    WorldGodActor gods{world, im};
    WorldBuyerActor buyers{world};
    OrderNoticeWriter noticeWriter{world};
};

TEST_F(WorldGodActorTest, AGodOfTheWorldTakesADirectOrderAfterTheDelayAndWritesToTheBuyer)
{
    gods.setDelay(30);
    const auto buyer = im.login(kActorsGodWithAClient, kActorsCredential).session;
    std::int64_t seen = 0;
    const auto orderId = placeDirectOrder(kActorsGodWithAClient, "2042", "201");
    tick();
    EXPECT_EQ(statusOf(orderId), "1") << "the god has not answered yet";
    EXPECT_TRUE(heard(buyer, seen).orderNotices.empty());

    now += 30;
    tick();
    EXPECT_EQ(statusOf(orderId), "2");
    const auto detail = world.answer("GetPlayOrderDetail", {{"token", kActorsGodWithAClient}, {"play_order_id", orderId}});
    EXPECT_EQ(detail["result"].value("order_status_desc", ""), "大神已接单，请准时到达");
    // Kept in a variable because heard() has moved the cursor: a second call would find neither
    // the notice nor the text.
    const auto told = heard(buyer, seen);
    EXPECT_EQ(told.orderNotices, std::vector<std::string>{"play_order_god_pass: 大神已接单，请准时到达"});
    ASSERT_EQ(told.texts.size(), 1U);
    EXPECT_EQ(told.texts[0]["from"], kActorsWorldGod);
    EXPECT_EQ(told.texts[0]["session"], (nlohmann::json{{"id", kActorsWorldGod}, {"type", 0}}));
    EXPECT_EQ(told.texts[0]["ext"].value("name", ""), "阿峰");
    EXPECT_EQ(told.texts[0]["ext"].value("token", ""), kActorsWorldGod);
    EXPECT_NE(told.texts[0].value("text", "").find("你好，我是阿峰"), std::string::npos) << told.texts[0];

    // The buyer's order-status channel keeps the notice with the order as it is now, ahead of the
    // notices of before; the system channel does not list it, and a newer cursor has it no more.
    const auto listed = [&](const char* channel, const char* after) {
        // update_time is the cursor: 1970 lets the channel's notices through, while 2099 leaves an
        // empty list.
        const auto reply = world.answer("GetIncNotify", {{"token", kActorsGodWithAClient}, {"notify_category", channel}, {"update_time", after}});
        return reply.value("result", nlohmann::json::array());
    };
    const auto kept = listed("order", "1970-01-01 00:00:00");
    ASSERT_TRUE(kept.is_array() && !kept.empty());
    EXPECT_EQ(kept[0].value("notify_type", ""), "play_order_god_pass");
    EXPECT_EQ(kept[0].value("context", ""), "大神已接单，请准时到达");
    EXPECT_EQ(kept[0].value("out_id", ""), orderId);
    EXPECT_EQ(kept[0]["play_order_model"].value("status", ""), "2");
    EXPECT_EQ(kept[0]["play_order_model"].value("god_nickname", ""), "阿峰") << "the row names the order's god";
    EXPECT_EQ(kept[0]["play_order_model"].value("cat_name", ""), "K歌");
    EXPECT_GT(kept.size(), 1U) << "the seed's notices follow";
    for (const auto& notice : listed("notify", "1970-01-01 00:00:00"))
        EXPECT_NE(notice.value("out_id", ""), orderId);
    EXPECT_TRUE(listed("order", "2099-01-01 00:00:00").empty());

    now += 600;
    tick();
    const auto later = heard(buyer, seen);
    EXPECT_TRUE(later.orderNotices.empty() && later.texts.empty()) << "each is told once";
}

TEST_F(WorldGodActorTest, AGodWithAClientAnswersHimselfAndEachSideHearsOfTheOthersSteps)
{
    // A delay of 0 has the gods of the world answer without waiting, unlike no delay at all, which
    // leaves orders alone. Without this line the status 1 below would say nothing about the god
    // having a client.
    gods.setDelay(0);
    const auto god = im.login(kActorsGodWithAClient, kActorsCredential).session;
    const auto buyer = im.login(kActorsBuyer, kActorsCredential).session;
    std::int64_t godSeen = 0;
    std::int64_t buyerSeen = 0;
    const auto orderId = placeDirectOrder(kActorsBuyer, "2001", "101");
    now += 600;
    tick();
    EXPECT_EQ(statusOf(orderId), "1") << "小柯 has a client: the world does not answer for him";
    EXPECT_EQ(heard(god, godSeen).orderNotices, std::vector<std::string>{"play_order_create: 阿晴向你下了一个王者荣耀订单，快去接单吧"});

    ASSERT_EQ(world.answer("ApprovePlayOrder", {{"token", kActorsGodWithAClient}, {"play_order_id", orderId}, {"agree", "1"}}).value("code", ""), "8000");
    tick();
    EXPECT_EQ(heard(buyer, buyerSeen).orderNotices, std::vector<std::string>{"play_order_god_pass: 大神已接单，请准时到达"});
    EXPECT_TRUE(heard(god, godSeen).orderNotices.empty()) << "the god is not told of his own step";

    ASSERT_EQ(world.answer("BuyerConfirmPlayOrder", {{"token", kActorsBuyer}, {"play_order_id", orderId}}).value("code", ""), "8000");
    tick();
    EXPECT_EQ(heard(god, godSeen).orderNotices, std::vector<std::string>{"buyer_finished_order: 阿晴已确认完成订单，快去评价吧"});
    EXPECT_TRUE(heard(buyer, buyerSeen).orderNotices.empty());
}

TEST_F(WorldGodActorTest, ABuyerOfTheWorldConfirmsTheOrderTheGodTookAfterTheDelay)
{
    buyers.setDelay(30);
    const auto god = im.login(kActorsGodWithAClient, kActorsCredential).session;
    std::int64_t seen = 0;
    // 阿俊's order of the seed waits for 小柯.
    const auto held = world.snapshot();
    const auto seeded = orderSidesOf("6000", *held.order("6000"));
    ASSERT_EQ(seeded.status, "1");
    ASSERT_EQ(seeded.god, kActorsGodWithAClient);
    tick();
    EXPECT_EQ(statusOf("6000"), "1") << "a buyer confirms only what the god took";
    ASSERT_EQ(world.answer("ApprovePlayOrder", {{"token", kActorsGodWithAClient}, {"play_order_id", "6000"}, {"agree", "1"}}).value("code", ""),
              "8000");
    // The round that first finds the order taken must not confirm it yet: none of the 30 seconds
    // has passed.
    tick();
    EXPECT_EQ(statusOf("6000"), "2");
    now += 30;
    tick();
    EXPECT_EQ(statusOf("6000"), "3");
    // This first look at the god's stream covers all the ticks above, so the single entry also
    // shows that he was not told of his own approval.
    EXPECT_EQ(heard(god, seen).orderNotices, std::vector<std::string>{"buyer_finished_order: 阿俊已确认完成订单，快去评价吧"});
}

// A god of the world serves the order he took from its begin time to its end time (or, at a pace,
// that many seconds each); the buyer hears of the start and is asked to complete it at the end.
TEST_F(WorldGodActorTest, AGodOfTheWorldStartsAndEndsHisServiceAndTheBuyerIsAskedToComplete)
{
    struct Pace {
        std::optional<std::time_t> pace;
        /// The seconds from taking the order to its start, and from its start to its end.
        std::time_t toStart;
        std::time_t toEnd;
    };
    // The order is for 2030-05-20 20:00 to 21:00 in the service's zone (12:00 to 13:00 UTC).
    constexpr std::time_t kBegins = 1905508800;
    // At a pace of 60 the service starts 60 seconds after the order is taken and ends 60 seconds
    // later. Without a pace the start is 1905508800 - 1716206400 = 189302400 seconds away, which
    // is 2191 days, and the end comes 3600 seconds after it.
    const Pace paces[] = {{60, 60, 60}, {std::nullopt, kBegins - kActorsStart, 3600}};
    for (const auto& [pace, toStart, toEnd] : paces) {
        // Each pass sets the clock back and places a new order; the order of the pass before has
        // been completed by then, at status 3.
        now = kActorsStart;
        gods.setDelay(0);
        gods.setServicePace(pace);
        const auto buyer = im.login(kActorsGodWithAClient, kActorsCredential).session;
        std::int64_t seen = 0;
        const auto orderId = placeDirectOrder(kActorsGodWithAClient, "2042", "201");
        tick();
        tick();
        ASSERT_EQ(statusOf(orderId), "2");
        // Drops the notice and the message of the taking, which would otherwise turn up in the
        // first comparison below.
        heard(buyer, seen);
        const auto detail = [&] {
            return world.answer("GetPlayOrderDetail", {{"token", kActorsGodWithAClient}, {"play_order_id", orderId}})["result"];
        };
        EXPECT_EQ(textOf(detail(), "is_show_complete"), "0");

        now += toStart - 1;
        tick();
        EXPECT_TRUE(heard(buyer, seen).orderNotices.empty()) << "the service has not begun";
        now += 1;
        tick();
        EXPECT_EQ(heard(buyer, seen).orderNotices, std::vector<std::string>{"play_order_start: 大神已开始服务，订单进行中"});
        // The start moves the step to 4 but leaves the status at 2, so the status alone cannot
        // tell a running service from one still to begin.
        EXPECT_EQ(textOf(detail(), "step"), "4");
        EXPECT_EQ(textOf(detail(), "is_show_complete"), "0");

        now += toEnd;
        tick();
        EXPECT_EQ(heard(buyer, seen).orderNotices, std::vector<std::string>{"play_order_auto_remind: 服务已结束，请确认完成订单"});
        EXPECT_EQ(textOf(detail(), "is_show_complete"), "1") << "the buyer is offered completing it";
        EXPECT_EQ(statusOf(orderId), "2") << "the buyer completes it";
        now += 3600;
        tick();
        EXPECT_TRUE(heard(buyer, seen).orderNotices.empty()) << "each step is told once";

        ASSERT_EQ(textOf(world.answer("BuyerConfirmPlayOrder", {{"token", kActorsGodWithAClient}, {"play_order_id", orderId}}), "code"), "8000");
        EXPECT_EQ(statusOf(orderId), "3");
        EXPECT_EQ(textOf(detail(), "step"), "6");
    }
}

TEST_F(WorldGodActorTest, WithoutADelayTheGodsOfTheWorldLeaveAnOrderWaiting)
{
    // No setDelay comes before this order, so an hour later it still waits; with a delay of 0 the
    // god would have taken it.
    const auto orderId = placeDirectOrder(kActorsGodWithAClient, "2042", "201");
    now += 3600;
    tick();
    EXPECT_EQ(statusOf(orderId), "1");
}

TEST(OrderStatusNoticeTest, EachStepReachesTheSideThatDidNotTakeIt)
{
    // Sides of one order that differ only in status, previous status and step. The step defaults
    // to 3, so a case that names statuses alone tests the status change alone.
    const auto order = [](const char* status, const char* preStatus = "", const char* step = "3") {
        return OrderSides{"7001", "buyer", "god", status, preStatus, "阿晴", "王者荣耀", step};
    };
    struct Case {
        std::optional<OrderSides> before;
        OrderSides after;
        std::optional<std::string> receiver;
        std::string kind;
        std::string text;
    };
    // From 1 to 0 the previous status decides: with 12 the god refused and the buyer is told,
    // without it the buyer cancelled and the god is told. While the status stays 2 the step
    // decides: 3 to 4 is the start, 4 to 5 the end. Where both change, as in 2 to 3 with step 5 to
    // 6, the finish is what gets told. At status 3 a change of step alone tells no one.
    const Case cases[] = {
        {std::nullopt, order("1"), "god", "play_order_create", "阿晴向你下了一个王者荣耀订单，快去接单吧"},
        {std::nullopt, order("2"), "god", "customer_choosed_god", "阿晴选择了你，请按时服务"},
        {std::nullopt, order("3"), std::nullopt, "", ""},
        {order("1"), order("2"), "buyer", "play_order_god_pass", "大神已接单，请准时到达"},
        {order("1"), order("0", "12"), "buyer", "play_order_god_refuse", "大神拒绝了你的订单，费用将原路退回"},
        {order("1"), order("0"), "god", "buyer_canceled_order", "阿晴取消了订单"},
        {order("2"), order("4"), "god", "buyer_canceled_order", "阿晴取消了订单"},
        {order("2"), order("3"), "god", "buyer_finished_order", "阿晴已确认完成订单，快去评价吧"},
        {order("2"), order("2"), std::nullopt, "", ""},
        {order("3"), order("3"), std::nullopt, "", ""},
        {order("2"), order("2", "", "4"), "buyer", "play_order_start", "大神已开始服务，订单进行中"},
        {order("2", "", "4"), order("2", "", "5"), "buyer", "play_order_auto_remind", "服务已结束，请确认完成订单"},
        {order("2", "", "5"), order("3", "", "6"), "god", "buyer_finished_order", "阿晴已确认完成订单，快去评价吧"},
        {order("3", "", "5"), order("3", "", "6"), std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        const auto notice = orderStatusNotice(c.before ? &*c.before : nullptr, c.after);
        const auto where = (c.before ? c.before->status : std::string("new")) + " -> " + c.after.status;
        // Once both sides agree on whether there is a notice, the skip below guards the expected
        // receiver too: a notice that is present means c.receiver is set.
        ASSERT_EQ(notice.has_value(), c.receiver.has_value()) << where;
        if (!notice)
            continue;
        EXPECT_EQ(notice->receiver, *c.receiver) << where;
        EXPECT_EQ(notice->kind, c.kind) << where;
        EXPECT_EQ(notice->text, c.text) << where;
    }
}

} // namespace
} // namespace devserver
