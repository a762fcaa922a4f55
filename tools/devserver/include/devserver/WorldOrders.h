#pragma once
// Play orders of the world: the order a chosen response creates, and how an order's status and
// flags move through its life (each screen that shows the order reads them from its detail).
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>

namespace devserver {

/// What choosing a god's response makes an order of.
struct NewOrder {
    const nlohmann::json& request;
    const nlohmann::json& response;
    const nlohmann::json& buyer;
    std::string payType;
    std::string couponId;
    Cents total = 0;
    Cents reduction = 0;
    std::time_t now = 0;
};

struct WorldCall;

/// The side of a play order a caller acts on it as: its buyer or its god.
enum class OrderSide { Buyer, God };
/// Whether `token` is the `side` of `order` (a row of "orders"): the buyer or the god its detail
/// names, else the first its list of that side names.
bool isOrderSide(const nlohmann::json& order, const std::string& token, OrderSide side);
/// The refusal of a caller who may see an order but is not its `side` ("8020").
nlohmann::json notTheOrdersSide(OrderSide side);

/// When the order of `detail` was made, as its lists and chats order orders: its creation time,
/// then (for two of one second) its id.
std::pair<std::string, std::int64_t> orderMadeAt(const nlohmann::json& detail);

/// The order `id` when `token` may see it (its buyer, its god or one of its viewers); nothing otherwise.
const nlohmann::json* orderSeenBy(const WorldState& world, const std::string& id, const std::string& token);
/// The order the call's "play_order_id" names when its caller may see it; nothing otherwise.
nlohmann::json* visibleOrder(WorldCall& call);

/// The order row of `made` (its detail, who sees it, on whose lists), confirmed by the god and paid.
nlohmann::json newOrderRow(const WorldState& world, const NewOrder& made);
/// What an order is, as its payments name it: "王者荣耀 2小时" of its category's name, hours and unit.
std::string orderMemo(const std::string& categoryName, const std::string& hours, const std::string& unit);
/// Adds the order of `made` under its request's id, confirmed by the god and paid.
void createOrder(WorldState& world, const NewOrder& made);

/// The god of order `orderId` accepts it while it waits for his answer, as "ApprovePlayOrder" does
/// for a god with a client; whether the order moved.
bool acceptAsTheGod(WorldState& world, const std::string& orderId, std::time_t now);
/// The god of order `orderId` starts serving the order he took (status "2"): the chat's header shows
/// it in progress (step "4"); whether the order moved.
bool startAsTheGod(WorldState& world, const std::string& orderId);
/// The god of order `orderId` ends serving the order he started: the buyer is offered completing it
/// (step "5", "is_show_complete" "1"); whether the order moved.
bool finishAsTheGod(WorldState& world, const std::string& orderId);
/// The status of an order's detail once it is finished.
inline constexpr const char* kOrderStatusFinished = "3";
/// The progress step of an order as the chat's header reads it ("step"): started, served, completed.
inline constexpr const char* kOrderStepStarted = "4";
inline constexpr const char* kOrderStepServed = "5";
inline constexpr const char* kOrderStepCompleted = "6";

/// The buyer of order `orderId` confirms it was served while it stands, as "BuyerConfirmPlayOrder"
/// does for a buyer with a client; whether the order moved.
bool confirmAsTheBuyer(WorldState& world, const std::string& orderId, std::time_t now);

/// What a pay app's payment of the order `row` is for: the order is added once it is paid, with
/// the coupon `couponId` spent and, for a chosen response, the request `requestId` closed.
nlohmann::json playOrderPurpose(nlohmann::json row, const std::string& couponId, const std::string& requestId);

} // namespace devserver
