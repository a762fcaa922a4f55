/*
 * Decides which notice, if any, a change in an order calls for, who receives it and in what words.
 * orderSidesOf flattens an order's JSON into OrderSides, noticedSidesOf adds the buyer's nickname,
 * and orderStatusNotice compares two such snapshots, handing over to a helper for sign-ups, new
 * orders and service steps. No state is kept here: the caller holds the earlier snapshot and
 * passes null for an order it has not seen before.
 */
#include "devserver/OrderStatusNotices.h"

#include "devserver/WorldEvents.h"
#include "devserver/WorldOrders.h"
#include "devserver/WorldState.h"

namespace devserver {
namespace {

// The statuses of an order's detail.
constexpr const char* kNoticedWaitingForTheGod = "1";
constexpr const char* kNoticedConfirmed = "2";
constexpr const char* kNoticedFinished = "3";
constexpr const char* kNoticedCancelledAfterConfirmation = "4";
constexpr const char* kNoticedCancelled = "0";
/// The "pre_status" of an order the god refused.
constexpr const char* kNoticedRefusedByTheGod = "12";

// The end of an unpaid sign-up, told to its buyer.
std::optional<OrderStatusNotice> noticeOfASignUp(const OrderSides* before, const OrderSides& order)
{
    // The order must have been seen awaiting payment; a sign-up first seen when already expired or
    // cancelled tells its buyer nothing.
    if (!before || before->status != kEventAwaitingPayment)
        return std::nullopt;
    if (order.status == kEventExpired)
        return OrderStatusNotice{order.buyer, "play_order_exprised", "报名未及时支付，订单已过期"};
    if (order.status == kEventCancelled)
        return OrderStatusNotice{order.buyer, "buyer_canceled_order_to_buyer", "你已取消订单"};
    return std::nullopt;
}

std::optional<OrderStatusNotice> noticeOfANewOrder(const OrderSides& order)
{
    // An order may be first seen waiting or already confirmed, and both are told to the god; one
    // first seen in another status yields no notice.
    if (order.status == kNoticedWaitingForTheGod)
        return OrderStatusNotice{order.god, "play_order_create", order.buyerName + "向你下了一个" + order.categoryName + "订单，快去接单吧"};
    if (order.status == kNoticedConfirmed)
        return OrderStatusNotice{order.god, "customer_choosed_god", order.buyerName + "选择了你，请按时服务"};
    return std::nullopt;
}

// The god's service of an order that stands: started, then ended (the buyer is asked to complete it).
std::optional<OrderStatusNotice> noticeOfTheService(const OrderSides& before, const OrderSides& order)
{
    // orderStatusNotice calls this when the status has not changed, so "2" holds on both sides
    // here; a step that changes under another status tells nobody.
    if (order.status != kNoticedConfirmed || before.step == order.step)
        return std::nullopt;
    if (order.step == kOrderStepStarted)
        return OrderStatusNotice{order.buyer, "play_order_start", "大神已开始服务，订单进行中"};
    if (order.step == kOrderStepServed)
        return OrderStatusNotice{order.buyer, "play_order_auto_remind", "服务已结束，请确认完成订单"};
    return std::nullopt;
}

} // namespace

std::string orderSideToken(const nlohmann::json& order, const char* field, const char* list)
{
    // A side the detail leaves out is the one its list of the order names.
    if (auto token = textOf(order.at("detail"), field); !token.empty())
        return token;
    // A list that is missing, empty or does not start with a string gives an empty token instead
    // of an exception.
    const auto listed = order.find(list);
    return listed != order.end() && listed->is_array() && !listed->empty() && listed->front().is_string() ? listed->front().get<std::string>()
                                                                                                     : std::string();
}

OrderSides orderSidesOf(const std::string& orderId, const nlohmann::json& order)
{
    const auto& detail = order.at("detail");
    // The empty braces are the buyer's name, which noticedSidesOf fills in because it needs the
    // world.
    return {orderId,
            orderSideToken(order, "user_token", "buyers"),
            orderSideToken(order, "god_token", "gods"),
            textOf(detail, "status"),
            textOf(detail, "pre_status"),
            {},
            textOf(detail, "play_category_name"),
            textOf(detail, "step"),
            textOf(detail, "order_type")};
}

OrderSides noticedSidesOf(const WorldState& world, const std::string& orderId, const nlohmann::json& order)
{
    auto sides = orderSidesOf(orderId, order);
    // A buyer the world does not know leaves the name empty instead of failing.
    if (const auto* buyer = world.person(sides.buyer))
        sides.buyerName = textOf(*buyer, "nickname");
    return sides;
}

std::optional<OrderStatusNotice> orderStatusNotice(const OrderSides* before, const OrderSides& order)
{
    // Sign-ups are split off first because their statuses are compared with the kEvent values; the
    // tests below are for the other orders.
    if (order.orderType == kEventOrderType)
        return noticeOfASignUp(before, order);
    if (!before)
        return noticeOfANewOrder(order);
    if (before->status == order.status)
        return noticeOfTheService(*before, order);
    if (before->status == kNoticedWaitingForTheGod && order.status == kNoticedConfirmed)
        return OrderStatusNotice{order.buyer, "play_order_god_pass", "大神已接单，请准时到达"};
    // This must come before the next test, which matches the same change from "1" to "0": with
    // pre_status "12" the buyer hears of a refusal, with another value the god hears of a
    // cancellation.
    if (before->status == kNoticedWaitingForTheGod && order.status == kNoticedCancelled && order.preStatus == kNoticedRefusedByTheGod)
        return OrderStatusNotice{order.buyer, "play_order_god_refuse", "大神拒绝了你的订单，费用将原路退回"};
    if ((before->status == kNoticedWaitingForTheGod && order.status == kNoticedCancelled) ||
        (before->status == kNoticedConfirmed && order.status == kNoticedCancelledAfterConfirmation))
        return OrderStatusNotice{order.god, "buyer_canceled_order", order.buyerName + "取消了订单"};
    if (before->status == kNoticedConfirmed && order.status == kNoticedFinished)
        return OrderStatusNotice{order.god, "buyer_finished_order", order.buyerName + "已确认完成订单，快去评价吧"};
    // Other jumps, such as "1" straight to "3", produce no notice.
    return std::nullopt;
}

} // namespace devserver
