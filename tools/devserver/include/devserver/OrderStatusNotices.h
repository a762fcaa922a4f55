#pragma once
// What the order-status account tells the side of a play order that did not move it: a new order
// reaches its god, the god's answer, his starting and his ending the service its buyer, the buyer's
// cancelling or confirming its god. An event's sign-up has no god: its buyer hears that it expired
// unpaid or that he cancelled it (from whichever phone), and no one hears of its payment. Each
// notice is a kind the client's order-status channel knows ("notify_type") and its summary line.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace devserver {

/// A play order between a buyer and a god, as far as the notices of its steps tell of it.
struct OrderSides {
    std::string orderId;
    std::string buyer;
    std::string god;
    /// The detail's "status" and "pre_status".
    std::string status;
    std::string preStatus;
    /// The buyer's name as the notices to the god name him (noticedSidesOf); orderSidesOf leaves it empty.
    std::string buyerName;
    std::string categoryName;
    /// The progress step ("step") the god's service moves.
    std::string step = {};
    /// The detail's "order_type" (an event's sign-up, a published request, ...).
    std::string orderType = {};

    bool operator==(const OrderSides&) const = default;
};

/// The sides of the order `orderId`, a row of "orders" ({"detail", "buyers", "gods", ...}).
OrderSides orderSidesOf(const std::string& orderId, const nlohmann::json& order);
/// The same with the buyer's name from his people row of `world`, as the notices tell of it.
OrderSides noticedSidesOf(const WorldState& world, const std::string& orderId, const nlohmann::json& order);

/// One side of `order` (a row of "orders" with its "detail"): the detail's `field` ("user_token",
/// "god_token"), else the first token its list `list` ("buyers", "gods") names.
std::string orderSideToken(const nlohmann::json& order, const char* field, const char* list);

struct OrderStatusNotice {
    std::string receiver;
    /// The notice's "notify_type".
    std::string kind;
    /// The notice's summary line ("msg").
    std::string text;
};

/// The notice of `order` having become what it is from `before` (nothing: a new order); nothing
/// when the change is none the other side is told of.
std::optional<OrderStatusNotice> orderStatusNotice(const OrderSides* before, const OrderSides& order);

} // namespace devserver
