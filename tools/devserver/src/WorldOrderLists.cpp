#include "devserver/WorldOrderLists.h"

#include "devserver/WorldEvents.h"
#include "devserver/WorldOrderParties.h"
#include "devserver/WorldOrders.h"
#include "devserver/WorldPaging.h"

#include <algorithm>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kDeletedBy = "deleted_by";

bool fitsFilter(const nlohmann::json& detail, const std::string& filter)
{
    if (filter.empty())
        return true;
    const auto status = textOf(detail, "status");
    const bool open = status == "1" || status == "2" || status == "6" || status == "7";
    return filter == "unfinished" ? open : !open;
}

// Whether `detail` is an event's sign-up that was never paid (waiting for its payment, cancelled or
// expired): the order lists show every event order as played, so such a one is none of their rows.
bool unpaidSignUp(const nlohmann::json& detail)
{
    const auto status = textOf(detail, "status");
    return textOf(detail, "order_type") == kEventOrderType && status != kEventPaid && status != kEventPlayed;
}

// An order as a row of `side`'s list: its detail without the sides' models, the other side's facts
// flat from his rows (a god's row names its buyer only, a buyer's row its god only: a buyer's row
// of an order with no god, a request not yet answered or an event order, shows its own name and
// picture, not the buyer himself).
nlohmann::json listedOrder(const WorldState& world, const nlohmann::json& order, OrderSide side)
{
    auto row = order.at("detail");
    row.erase("vip_title");
    row.erase(side == OrderSide::God ? "god_token" : "user_token");
    drawListedSide(world, row);
    return row;
}

// The caller's list as `side` of the orders: those they are that side of and did not delete, under
// the body's filter (a sign-up never paid is none of them), newest first, the page the body asks for.
std::optional<nlohmann::json> ordersOfSide(WorldCall& call, OrderSide side)
{
    const auto token = call.field("token");
    const auto filter = call.field("order_status");
    std::vector<nlohmann::json> rows;
    for (const auto& order : call.world.rows("orders"))
        if (isOrderSide(order, token, side) && !listHas(order.value(kDeletedBy, nlohmann::json::array()), token) &&
            fitsFilter(order["detail"], filter) && !unpaidSignUp(order["detail"]))
            rows.push_back(listedOrder(call.world, order, side));
    std::sort(rows.begin(), rows.end(), [](const nlohmann::json& a, const nlohmann::json& b) { return orderMadeAt(a) > orderMadeAt(b); });
    return pageOf(nlohmann::json(std::move(rows)), call.body);
}

std::optional<nlohmann::json> buyerOrders(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    auto page = ordersOfSide(call, OrderSide::Buyer);
    return page ? succeeded({{"order_list", std::move(*page)}}) : refused("8020", "参数错误");
}

std::optional<nlohmann::json> godOrders(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    auto page = ordersOfSide(call, OrderSide::God);
    return page ? succeeded(std::move(*page)) : refused("8020", "参数错误");
}

// Whether `side` may take the order of `detail` off their list: one that ended (cancelled, overdue,
// closed, finished), for its god a finished one once he rated its buyer.
bool deletable(const nlohmann::json& detail, OrderSide side)
{
    const auto status = textOf(detail, "status");
    if (status == "0" || status == "4" || status == "5" || status == "8")
        return true;
    return status == "3" && (side == OrderSide::Buyer || textOf(detail, "god_is_rate") == "1");
}

// The side of `order` the caller `token` deletes it from; nothing when they are neither.
std::optional<OrderSide> deleterSide(const nlohmann::json& order, const std::string& token)
{
    for (const auto side : {OrderSide::Buyer, OrderSide::God})
        if (isOrderSide(order, token, side))
            return side;
    return std::nullopt;
}

// The orders "play_order_id_list" names leave the caller's list, all or none.
std::optional<nlohmann::json> deleteOrders(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto& ids = call.body.value("play_order_id_list", nlohmann::json());
    if (!ids.is_array() || ids.empty() || !std::all_of(ids.begin(), ids.end(), [](const nlohmann::json& id) { return id.is_string(); }))
        return refused("8020", "请选择要删除的订单");
    const auto token = call.field("token");
    for (const auto& id : ids) {
        const auto* order = orderSeenBy(call.world, id.get<std::string>(), token);
        const auto side = order ? deleterSide(*order, token) : std::nullopt;
        if (!side)
            return refused("8020", "订单不存在");
        if (!deletable((*order)["detail"], *side))
            return refused("8020", "订单未结束，不能删除");
    }
    for (const auto& id : ids) {
        auto& deleters = (*call.world.order(id.get<std::string>()))[kDeletedBy];
        if (!listHas(deleters, token))
            deleters.push_back(token);
    }
    call.changed = true;
    return succeeded("", "删除成功");
}

} // namespace

void addOrderListMethods(WorldMethodTable& table)
{
    table["GetBuyerOrderList"] = buyerOrders;
    table["GetSellerOrderList"] = godOrders;
    table["UserDeletePlayOrder"] = deleteOrders;
}

} // namespace devserver
