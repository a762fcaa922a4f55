// Play orders: the detail, the buyer's and the god's lists, and the order's life (the god's answer,
// completion, cancelling, the ratings of both sides; appeals are WorldAppeals.cpp's).
#include "devserver/WorldOrders.h"

#include "devserver/OrderStatusNotices.h"
#include "devserver/ServiceTime.h"
#include "devserver/WorldCoupons.h"
#include "devserver/WorldFavouritePlaces.h"
#include "devserver/WorldGods.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldMoney.h"
#include "devserver/WorldOrderLists.h"
#include "devserver/WorldOrderParties.h"
#include "devserver/WorldPayments.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldRatings.h"

#include <iomanip>
#include <sstream>

namespace devserver {
namespace {


// Reads the start and writes the end as UTC, so no time zone or daylight saving shift gets in: a
// start at 23:00:00 with "1.5" hours ends at 00:30:00 the next day.
std::string endTime(const std::string& begin, const std::string& hours)
{
    std::tm start{};
    std::istringstream in(begin);
    in >> std::get_time(&start, "%Y-%m-%d %H:%M:%S");
    // A start that does not parse comes back unchanged as the end, so an empty begin_time gives an
    // empty end_time.
    if (in.fail())
        return begin;
    // "1.5" hours reads as 150 hundredths, and 150 * 36 = 5400 seconds. Hours that cannot be read
    // count as 0, which makes the end equal the start.
    const auto seconds = centsFromText(hours).value_or(0) * 36; // hundredths of an hour
    const auto end = timegm(&start) + seconds;
    std::tm shown{};
    gmtime_r(&end, &shown);
    std::ostringstream out;
    out << std::put_time(&shown, "%Y-%m-%d %H:%M:%S");
    return out.str();
}

using Change = std::optional<nlohmann::json> (*)(WorldCall&, nlohmann::json& detail);

// Runs `change` on the detail of the order the body names, for a caller who may see it and is its
// `side`.
std::optional<nlohmann::json> changeOrder(WorldCall& call, OrderSide side, Change change)
{
    if (!call.caller())
        return notSignedIn();
    // An unknown order and one the caller may not see both come back as null, so the two get the
    // same reply.
    auto* order = visibleOrder(call);
    if (!order)
        return refused("8020", "订单不存在");
    if (!isOrderSide(*order, call.field("token"), side))
        return notTheOrdersSide(side);
    // Asked after the caller's rights are checked and before `change` runs, so a scripted refusal
    // leaves the order as it was.
    if (auto refusal = call.scriptedRefusal())
        return refusal;
    // A copy, not a reference: `change` edits the detail in place, and the comparison below needs
    // the old state.
    const auto before = (*order)["detail"];
    auto reply = change(call, (*order)["detail"]);
    // The detail decides, not the reply, because a refusal can change the order too: a late answer
    // by the god is refused with 8083, yet it has set the status to "5", and that must be kept. A
    // refusal that touched nothing marks nothing.
    if ((*order)["detail"] != before) {
        (*order)["moved"] = true;
        call.changed = true;
    }
    return reply;
}

// The buyer confirms that an order was served.
nlohmann::json completeAsTheBuyer(WorldState& world, nlohmann::json& detail, std::time_t now)
{
    // Just status "2" passes. The check for "3" also keeps the god from being paid twice for one
    // order.
    const auto status = textOf(detail, "status");
    if (status == "3")
        return refused("9002", "订单已完成,请勿重复操作");
    if (status == "1")
        return refused("8001", "大神还未开始服务,暂不能完成订单");
    if (status != "2")
        return refused("8020", "订单不能完成");
    detail["status"] = "3";
    detail["step"] = kOrderStepCompleted;
    detail["finish_time"] = serviceTime(now);
    // The price paid is the god's income from now on: the service that held it pays him.
    const auto fee = centsFromText(textOf(detail, "pay_fee")).value_or(0);
    // The memo, the order id and the fee are shared by the two movements below, which mirror each
    // other: one on the service's side naming the god, one on the god's side naming the service.
    // Change them together, or the two accounts stop matching.
    const auto memo = orderMemo(textOf(detail, "play_category_name"), textOf(detail, "hours"), textOf(detail, "unit"));
    const auto god = textOf(detail, "god_token");
    const auto id = textOf(detail, "id");
    recordMovement(world, {kServiceSide, "kvr", false, fee, kJournalOrder, "订单", god, memo, id}, now);
    recordMovement(world, {god, "god", true, fee, kJournalOrder, "订单", kServiceSide, memo, id}, now);
    // These flags follow from status "3": completing and cancelling are over, while rating and
    // appealing are open. rateGod closes is_show_rate again.
    detail["is_show_complete"] = "0";
    detail["is_show_rate"] = "1";
    detail["is_can_cancel"] = "0";
    detail["is_can_shenshu"] = "1";
    detail["order_status_desc"] = "订单已完成";
    return succeeded("", "订单已完成");
}

// Adapts completeAsTheBuyer to the `Change` signature. The work sits there because
// confirmAsTheBuyer runs it without a WorldCall.
std::optional<nlohmann::json> complete(WorldCall& call, nlohmann::json& detail) { return completeAsTheBuyer(call.world, detail, call.now); }

// The buyer calls off an order that waits for the god or was confirmed by him, and the payment is
// refunded. Runs through changeOrder, which marks the order as moved.
std::optional<nlohmann::json> cancel(WorldCall& call, nlohmann::json& detail)
{
    // Taken before the status is overwritten, since the new one depends on it: "1" becomes "0" and
    // "2" becomes "4".
    const auto status = textOf(detail, "status");
    // is_can_cancel set to "0" blocks cancelling even while the status would allow it.
    if ((status != "1" && status != "2") || textOf(detail, "is_can_cancel") == "0")
        return refused("8020", "订单不能取消");
    // A confirmed order becomes "cancelled after confirmation", as the client marks its own copy.
    detail["status"] = status == "2" ? "4" : "0";
    detail["is_can_cancel"] = "0";
    detail["is_show_complete"] = "0";
    detail["order_status_desc"] = "订单已取消：" + call.field("cancel_reason");
    // The price paid goes back where it came from: the buyer's balance, or the pay app that paid it.
    const auto buyer = textOf(detail, "user_token");
    const auto id = textOf(detail, "id");
    // Looked up by buyer and order id, so the refund can follow the payment as it was recorded;
    // the detail's pay_fee serves just as the fallback.
    auto paid = orderPaymentOf(call.world, buyer, id);
    if (!paid) // an order whose payment no movement tells went from the balance to the service
        paid = OrderMoney{buyer, kServiceSide, centsFromText(textOf(detail, "pay_fee")).value_or(0), id,
                          orderMemo(textOf(detail, "play_category_name"), textOf(detail, "hours"), textOf(detail, "unit"))};
    // Without an account for the buyer no refund is recorded, but the order is still cancelled.
    if (call.world.user(buyer))
        recordOrderRefund(call.world, *paid, call.now);
    return succeeded("", "订单已取消");
}

// The caller's rating of the order `detail`'s god or buyer (`rated`), as the body gives it.
nlohmann::json ratingByCaller(const WorldCall& call, const nlohmann::json& detail, const char* rated)
{
    // The fields common to both directions of rating. rateGod adds the category and rateBuyer the
    // buyer's user id before the row is kept.
    return {{"rated", rated},
            {"by", call.field("token")},
            {"god_id", textOf(detail, "god_id")},
            {"play_order_id", textOf(detail, "id")},
            {"score", call.field("rate_score")},
            {"content", call.field("context")},
            {"is_hidden", call.field("is_hidden")},
            {"tags", call.field("rate_tag")},
            {"create_time", serviceTime(call.now)}};
}

// The buyer rates the god, once per order and after it is finished. The rating is stored twice: in
// the order's detail and as a row of its own through keepRating.
std::optional<nlohmann::json> rateGod(WorldCall& call, nlohmann::json& detail)
{
    if (textOf(detail, "status") != "3")
        return refused("8020", "订单完成后才能评价");
    if (textOf(detail, "is_rate") == "1")
        return refused("8031", "该订单已评价");
    // The score has to read as a number, but it is stored as the text the body sent.
    if (!centsFromText(call.field("rate_score")))
        return refused("8020", "请选择评分");
    // is_rate is what refuses a second rating with 8031; is_show_rate just takes the offer to rate
    // off the order.
    detail["is_rate"] = "1";
    detail["is_show_rate"] = "0";
    detail["rate_score"] = call.field("rate_score");
    detail["rate_content"] = call.field("context");
    detail["rate_time"] = serviceTime(call.now);
    auto rating = ratingByCaller(call, detail, "god");
    rating["cat_id"] = textOf(detail, "play_category");
    keepRating(call.world, std::move(rating));
    return succeeded("", "评价成功");
}

// The god's counterpart to rateGod, with its own god_ fields, so either side can rate first
// without blocking the other.
std::optional<nlohmann::json> rateBuyer(WorldCall& call, nlohmann::json& detail)
{
    if (textOf(detail, "status") != "3")
        return refused("8020", "订单完成后才能评价");
    if (textOf(detail, "god_is_rate") == "1")
        return refused("8031", "你已评价过该用户");
    if (!centsFromText(call.field("rate_score")))
        return refused("8020", "请选择评分");
    // This flag also lets the god take the finished order off his list: `deletable` asks for it on
    // his side, though not on the buyer's.
    detail["god_is_rate"] = "1";
    detail["god_rate_score"] = call.field("rate_score");
    detail["god_rate_content"] = call.field("context");
    detail["god_rate_create_time"] = serviceTime(call.now);
    auto rating = ratingByCaller(call, detail, "buyer");
    rating["buyer_user_id"] = textOf(detail, "user_id");
    keepRating(call.world, std::move(rating));
    return succeeded("", "评价成功");
}

// Whether the order `detail` ran out of time for the god's answer on `now`: it is overdue, or it
// still waits for him while its play began, which makes it overdue from then on.
bool overdue(nlohmann::json& detail, std::time_t now)
{
    // Not a pure question: an order found late here is rewritten to "5", so the next call returns
    // at the first check.
    const auto status = textOf(detail, "status");
    if (status == "5")
        return true;
    const auto begin = timeOfServiceTime(textOf(detail, "begin_time"));
    // The exact start already counts as late: for a start at 20:00:00, an answer at 19:59:59 is in
    // time and one at 20:00:00 is not. An order whose begin_time cannot be read does not expire
    // here.
    if (status != "1" || !begin || now < *begin)
        return false;
    detail["status"] = "5";
    detail["is_can_cancel"] = "0";
    detail["order_status_desc"] = "大神未及时接单，订单已过期";
    return true;
}

// The god's answer to an order that waits for it; an order that no longer waits refuses it with
// what became of it.
nlohmann::json answerAsTheGod(nlohmann::json& detail, bool agreed, const std::string& reason, std::time_t now)
{
    // Stays valid after the call to `overdue`, because that changes the status just when it
    // returns true, and then this function returns.
    const auto status = textOf(detail, "status");
    // Has to come first: an order whose play time has begun may still say "1" and would otherwise
    // be accepted.
    if (overdue(detail, now))
        return refused("8083", "订单已过期");
    if (status == "2")
        return refused("8085", "订单已确认");
    if (status == "3")
        return refused("8020", "订单已完成");
    // "12" in pre_status tells a refusal by the god from a cancellation by the buyer, as both can
    // end in status "0". `cancel` does not set it, so its orders fall through to 8084.
    if (status == "0" && textOf(detail, "pre_status") == "12")
        return refused("9003", "订单已被拒绝");
    if (status != "1")
        return refused("8084", "订单已被取消");
    // Agreeing gives status "2" with an empty pre_status, refusing gives "0" with "12".
    // confirm_time takes the time of the answer in both cases.
    detail["status"] = agreed ? "2" : "0";
    detail["pre_status"] = agreed ? "" : "12";
    detail["confirm_time"] = serviceTime(now);
    detail["order_status_desc"] = agreed ? "大神已接单，请准时到达" : "大神已拒绝：" + reason;
    return succeeded("", agreed ? "订单已确定" : "订单已拒绝");
}

// Just "1" in `agree` accepts; another value is a refusal, with cancel_reason shown in the order's
// description.
std::optional<nlohmann::json> approve(WorldCall& call, nlohmann::json& detail)
{
    return answerAsTheGod(detail, call.field("agree") == "1", call.field("cancel_reason"), call.now);
}

// Answers with the order's detail plus the god's and buyer's models, for a caller who may see the
// order.
std::optional<nlohmann::json> orderDetail(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto* order = visibleOrder(call);
    if (!order)
        return refused("8020", "订单不存在");
    // A copy, so that the models drawn into it show people as they are now and do not end up in
    // the stored order.
    auto detail = (*order)["detail"];
    drawOrderSides(call.world, *order, detail);
    return succeeded(std::move(detail));
}

// The order a chat's header shows: its state as `detail` has it, for the buyer or the god.
nlohmann::json chatOrder(const nlohmann::json& detail, bool seller)
{
    // The mobile is left blank and hidden whatever the detail holds. Note the renamed key: the
    // detail's is_can_shenshu goes out as is_show_shensu.
    nlohmann::json order{{"order_id", textOf(detail, "id")},
                         {"is_seller", seller ? "1" : "0"},
                         {"is_show_mobile", "0"},
                         {"mobile", ""},
                         {"category_name", textOf(detail, "play_category_name")},
                         {"is_show_shensu", textOf(detail, "is_can_shenshu")}};
    for (const char* field : {"status", "step", "begin_time", "end_time", "hours", "unit", "cat_icon", "play_poi_name",
                              "is_online", "is_shensu", "is_show_complete", "is_show_rate"})
        order[field] = textOf(detail, field);
    return order;
}

// Whether `order` is one between the users `buyer` and `god`.
bool between(const nlohmann::json& order, const std::string& buyer, const std::string& god)
{
    // The roles matter: swapping the two tokens asks about orders placed the other way round, so
    // callers that accept both directions call it twice.
    return isOrderSide(order, buyer, OrderSide::Buyer) && isOrderSide(order, god, OrderSide::God);
}

// Waiting for the god or confirmed by him. This is narrower than the "unfinished" filter of the
// order lists, which also counts "6" and "7".
bool running(const nlohmann::json& detail)
{
    const auto status = textOf(detail, "status");
    return status == "1" || status == "2";
}

// The order a chat between `me` and `partner` heads with: the latest running one between the two,
// else the latest one; nothing when they have none.
const nlohmann::json* headedOrder(const WorldState& world, const std::string& me, const std::string& partner)
{
    // Points into the world's rows, so it must not be kept across a change to the orders.
    const nlohmann::json* headed = nullptr;
    // Pairs compare from the left: running beats not running, then the later creation wins. An
    // order confirmed yesterday therefore heads the chat before one finished today.
    const auto rank = [](const nlohmann::json& order) { return std::pair(running(order["detail"]), orderMadeAt(order["detail"])); };
    for (const auto& order : world.rows("orders"))
        if ((between(order, me, partner) || between(order, partner, me)) && (!headed || rank(order) > rank(*headed)))
            headed = &order;
    return headed;
}

// Starts from the fixture's reply and overwrites the parts the world knows: the partner, the order
// and the header kind.
std::optional<nlohmann::json> chatIdentity(WorldCall& call)
{
    // Without a signed-in caller, a success code and an object as result, the fixture's reply goes
    // out untouched.
    auto reply = call.fixtureReply();
    if (!call.caller() || textOf(reply, "code") != "8000" || !reply["result"].is_object())
        return reply;
    const auto me = call.field("token");
    const auto partner = call.field("user_token");
    drawChatPartner(call.world, reply["result"], me, partner);
    // The header is the progress panel while the order runs, the offer to order again once it
    // ended (none from someone who is no god).
    if (const auto* order = headedOrder(call.world, me, partner)) {
        const auto& detail = (*order)["detail"];
        // The caller is the seller when the partner is the order's buyer and the caller its god.
        reply["result"]["order"] = chatOrder(detail, between(*order, partner, me));
        // Read after drawChatPartner has worked on the result, so it sees the reply in its final
        // state for this partner.
        const bool offered = reply["result"].contains("down_order");
        reply["result"]["ismy_ordernumber"] = running(detail) ? "1" : offered ? "2" : kNoChatOrderHeader;
    }
    return reply;
}

} // namespace

// Compares the token with the one orderSideToken finds for that side, from the detail's field or
// the order's list of buyers or gods.
bool isOrderSide(const nlohmann::json& order, const std::string& token, OrderSide side)
{
    // An empty token is nobody's: without this check it could match an order that has no god yet.
    if (token.empty() || !order.is_object())
        return false;
    if (const auto detail = order.find("detail"); detail == order.end() || !detail->is_object())
        return false;
    return (side == OrderSide::Buyer ? orderSideToken(order, "user_token", "buyers") : orderSideToken(order, "god_token", "gods")) == token;
}

// The sort key for "newest first" in the order lists and for the chat's header. The id breaks ties
// between equal times, and as a number, so "10" ranks above "9", which text comparison would
// reverse.
std::pair<std::string, std::int64_t> orderMadeAt(const nlohmann::json& detail)
{
    return {textOf(detail, "create_time"), countFromText(textOf(detail, "id"))};
}

// Both sides get code 8020; just the text differs, naming who may do it.
nlohmann::json notTheOrdersSide(OrderSide side)
{
    return refused("8020", side == OrderSide::Buyer ? "只有下单人可以操作该订单" : "只有接单的大神可以操作该订单");
}

// Viewers, the buyer and the god may see an order. Null stands both for an unknown id and for a
// stranger, so callers cannot tell the two apart in their replies.
const nlohmann::json* orderSeenBy(const WorldState& world, const std::string& id, const std::string& token)
{
    const auto* order = world.order(id);
    if (!order)
        return nullptr;
    const bool seen = listHas(order->value("viewers", nlohmann::json::array()), token) || isOrderSide(*order, token, OrderSide::Buyer) ||
                      isOrderSide(*order, token, OrderSide::God);
    return seen ? order : nullptr;
}

// orderSeenBy gives a const pointer, so once it has allowed the caller, the order is fetched again
// for writing.
nlohmann::json* visibleOrder(WorldCall& call)
{
    const auto id = call.field("play_order_id");
    return orderSeenBy(call.world, id, call.field("token")) ? call.world.order(id) : nullptr;
}

// Accepts without a request, so it sets "moved" itself, which changeOrder does for the god's own
// answer. The result says that the waiting order was changed; one whose play time has begun turns
// overdue in answerAsTheGod instead of confirmed.
bool acceptAsTheGod(WorldState& world, const std::string& orderId, std::time_t now)
{
    auto* order = world.order(orderId);
    if (!order || textOf((*order)["detail"], "status") != "1")
        return false;
    answerAsTheGod((*order)["detail"], true, "", now);
    (*order)["moved"] = true;
    return true;
}

// Builds the order from the buyer's request and the response of the god he chose. The god has
// agreed by responding, so the order starts at status "2" with confirm_time equal to create_time
// and does not pass through answerAsTheGod.
nlohmann::json newOrderRow(const WorldState& world, const NewOrder& made)
{
    const auto& info = made.response.value("god_info_in_response", nlohmann::json::object());
    const auto id = textOf(made.request, "id");
    const auto category = textOf(made.request, "play_category");
    const auto* categoryRow = world.row("categories", category);
    // A category without a row leaves the icon empty instead of failing.
    const auto categoryIcon = categoryRow ? textOf(*categoryRow, "cat_icon") : std::string();
    const auto hours = textOf(made.request, "hours");
    const auto begin = textOf(made.request, "begin_time");
    const auto godToken = textOf(info, "god_token");
    const auto buyerToken = textOf(made.buyer, "token");
    // A request that names no place to play makes an online order.
    const bool online = textOf(made.request, "play_poi_name").empty();
    // Amounts are calculated in cents and turned into text last: a total of 5000 with a reduction
    // of 500 gives a pay_fee of 4500 cents. pay_fee is what completing the order later pays the
    // god.
    nlohmann::json detail{
        {"id", id}, {"user_id", textOf(made.buyer, "user_id")}, {"god_id", textOf(made.response, "god_id")},
        {"store_id", ""}, {"begin_time", begin}, {"end_time", endTime(begin, hours)},
        {"price", textFromCents(centsFromText(textOf(info, "cat_price")).value_or(0))}, {"reduce_money", textFromCents(made.reduction)},
        {"total_fee", textFromCents(made.total)}, {"pay_fee", textFromCents(made.total - made.reduction)},
        {"extra_fee", "0.00"}, {"pay_type", made.payType}, {"account_type", "2"},
        {"create_time", serviceTime(made.now)}, {"confirm_time", serviceTime(made.now)}, {"status", "2"},
        {"pre_status", ""}, {"finish_time", ""}, {"is_rate", "0"}, {"rate_score", ""},
        {"rate_content", ""}, {"rate_time", ""}, {"god_is_rate", "0"}, {"memo", textOf(made.request, "memo")},
        {"coupon_id", made.couponId}, {"hours", hours}, {"order_type", "2"}, {"play_category", category},
        {"game_name", textOf(made.request, "game_name")}, {"request_god_gender", textOf(made.request, "god_gender")},
        {"request_price", textOf(made.request, "god_price")}, {"play_city", textOf(made.request, "play_city")},
        {"play_poi_name", textOf(made.request, "play_poi_name")}, {"play_poi_lat", textOf(made.request, "play_poi_lat")},
        {"play_poi_lng", textOf(made.request, "play_poi_lng")},
        {"play_poi_address", textOf(made.request, "play_poi_address")}, {"cat_icon", categoryIcon}, {"can_shensu_hours", "24"}, {"love_count", "0"},
        {"god_user_id", ""}, {"contact", ""}, {"is_view_contact", "0"}, {"god_token", godToken},
        {"play_category_name", textOf(made.request, "play_category_name")}, {"user_token", buyerToken},
        {"god_rate_score", ""}, {"god_rate_content", ""}, {"god_rate_create_time", ""}, {"score_jishu", ""}, {"score_xinxiang", ""}, {"score_sudu", ""},
        {"vip_home_page", ""}, {"vip_title", ""}, {"vip_share_link", ""}, {"vip_share_img", ""}, {"is_free", "0"},
        {"is_online", online ? "1" : "0"}, {"search_level", textOf(made.request, "level")},
        {"cattag_list", nlohmann::json::array()}, {"god_rate_tag", nlohmann::json::array()},
        {"use_rate_tag", nlohmann::json::array()}, {"is_can_shenshu", "1"}, {"step", "3"}, {"is_show_again", "0"},
        {"is_show_complete", "1"}, {"is_show_rate", "0"}, {"steptime", ""},
        {"mobile", textOf(made.buyer, "mobile")}, {"rate_money", "0.00"}, {"unit", categoryUnitOf(world, category)},
        {"cat_unit", categoryUnitOf(world, category)}, {"is_can_cancel", "1"}, {"order_status_desc", "大神已接单，请准时到达"},
        {"is_show_share", "0"}};
    // The viewers list holds both tokens because orderSeenBy looks there first; "buyers" and
    // "gods" are the lists isOrderSide passes on by name.
    return {{"detail", detail}, {"viewers", {buyerToken, godToken}}, {"buyers", {buyerToken}}, {"gods", {godToken}}, {"created", true}};
}

// The god of `orderId` takes his order from step `from` (any step before `to` when empty) to `to`
// while it stands.
bool stepAsTheGod(WorldState& world, const std::string& orderId, const char* from, const char* to, const char* description)
{
    auto* order = world.order(orderId);
    if (!order)
        return false;
    auto& detail = (*order)["detail"];
    const auto step = textOf(detail, "step");
    // Just a confirmed order moves, and not to the step it is already at. Steps compare as text,
    // which keeps their order while they are single digits: "3" is below "4", but "10" would be
    // below "9".
    if (textOf(detail, "status") != "2" || step == to || (*from ? step != from : step >= std::string(to)))
        return false;
    detail["step"] = to;
    detail["order_status_desc"] = description;
    (*order)["moved"] = true;
    return true;
}

// The empty `from` lets the god start from an earlier step, whichever it is. A second call returns
// false, as the order is already there.
bool startAsTheGod(WorldState& world, const std::string& orderId)
{
    return stepAsTheGod(world, orderId, "", kOrderStepStarted, "大神已开始服务");
}

// Ends a service that was started: from another step it returns false and changes nothing.
bool finishAsTheGod(WorldState& world, const std::string& orderId)
{
    if (!stepAsTheGod(world, orderId, kOrderStepStarted, kOrderStepServed, "服务已结束，请确认完成订单"))
        return false;
    // The order is not checked for null again, because stepAsTheGod has just found and changed it.
    world.order(orderId)->at("detail")["is_show_complete"] = "1";
    return true;
}

// Completes an order for a buyer who makes no request himself, paying the god as the client's call
// would.
bool confirmAsTheBuyer(WorldState& world, const std::string& orderId, std::time_t now)
{
    auto* order = world.order(orderId);
    // completeAsTheBuyer refuses each status but "2", so after this check its reply can be
    // dropped. A repeated call finds "3" and stops here, before money moves.
    if (!order || textOf((*order)["detail"], "status") != "2")
        return false;
    completeAsTheBuyer(world, (*order)["detail"], now);
    (*order)["moved"] = true;
    return true;
}

// Stores the row under the request's id, which is also the id in its detail. No payment is
// recorded here, unlike in settlePlayOrder.
void createOrder(WorldState& world, const NewOrder& made)
{
    world.put("orders", textOf(made.request, "id")) = newOrderRow(world, made);
}

// Carries the finished order row inside a payment until it is settled. settlePlayOrder reads these
// keys back, so rename them in both places; an empty coupon_id or request_id means there is none
// to use up.
nlohmann::json playOrderPurpose(nlohmann::json row, const std::string& couponId, const std::string& requestId)
{
    return {{"kind", "play_order"}, {"order", std::move(row)}, {"coupon_id", couponId}, {"request_id", requestId}};
}

// One wording for payment, income and refund: "K歌", "2" and "小时" give "K歌 2小时".
std::string orderMemo(const std::string& categoryName, const std::string& hours, const std::string& unit)
{
    return categoryName + " " + hours + unit;
}

// Turns a paid purpose into an order. The checks come before the first write, so false leaves the
// world unchanged.
bool settlePlayOrder(WorldState& world, const nlohmann::json& payment, std::time_t now)
{
    const auto& purpose = payment["purpose"];
    const auto id = textOf(purpose["order"]["detail"], "id");
    const auto couponId = textOf(purpose, "coupon_id");
    auto* buyer = world.user(textOf(payment, "payer"));
    // An order with this id means the payment was settled before, so settling it again neither
    // adds an order nor records money twice. The coupon is checked again because it may have been
    // used since the payment was made.
    if (world.order(id) || (buyer && !couponStillUnused(*buyer, couponId)))
        return false;
    // An order that came from a published request closes it. A request that is gone or no longer
    // open fails the settlement, so one request cannot end in two orders.
    const auto requestId = textOf(purpose, "request_id");
    if (!requestId.empty()) {
        auto* published = world.request(requestId);
        if (!published || textOf(*published, "status") != "open")
            return false;
        (*published)["status"] = "chosen";
        (*published)["order_id"] = id;
    }
    // Comes after the request's check: used earlier, the coupon would be lost when the request
    // turns out to be closed.
    if (buyer && !couponId.empty())
        useCoupon(world, *buyer, couponId, now);
    world.put("orders", id) = purpose["order"];
    const auto& detail = purpose["order"]["detail"];
    // Records the cents of the payment itself rather than the detail's pay_fee. `cancel` looks
    // this movement up through orderPaymentOf to know where a refund goes.
    recordOrderPayment(world,
                       {textOf(payment, "payer"), kServiceSide, payment.value("cents", Cents{0}), id,
                        orderMemo(textOf(detail, "play_category_name"), textOf(detail, "hours"), textOf(detail, "unit")),
                        textOf(payment, "pay_type"), textOf(payment, "id")},
                       now);
    return true;
}

// The entries that go through changeOrder fix which side may call them; GetPlayOrderDetail and
// GetChatUserIdentity check their caller themselves.
void addOrderMethods(WorldMethodTable& table)
{
    table["GetPlayOrderDetail"] = orderDetail;
    table["BuyerConfirmPlayOrder"] = [](WorldCall& call) { return changeOrder(call, OrderSide::Buyer, complete); };
    table["CancelPlayOrder"] = [](WorldCall& call) { return changeOrder(call, OrderSide::Buyer, cancel); };
    table["CreatePlayOrderRate"] = [](WorldCall& call) { return changeOrder(call, OrderSide::Buyer, rateGod); };
    table["GodRateBuyer"] = [](WorldCall& call) { return changeOrder(call, OrderSide::God, rateBuyer); };
    table["ApprovePlayOrder"] = [](WorldCall& call) { return changeOrder(call, OrderSide::God, approve); };
    table["GetChatUserIdentity"] = chatIdentity;
    addRatingMethods(table);
    addOrderListMethods(table);
    addFavouritePlaceMethods(table);
}

} // namespace devserver
