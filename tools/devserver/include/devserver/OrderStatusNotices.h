#pragma once
// What the order-status account tells the side of a play order that did not move it: a new order
// reaches its god, the god's answer its buyer, the buyer's cancelling or confirming its god. Each
// notice is a kind the client's order-status channel knows ("notify_type") and its summary line.
#include "devserver/ImDirectory.h"

#include <optional>
#include <string>

namespace devserver {

struct OrderStatusNotice {
    std::string receiver;
    /// The notice's "notify_type".
    std::string kind;
    /// The notice's summary line ("msg").
    std::string text;
};

/// The notice of `order` having become what it is from `before` (nothing: a new order); nothing
/// when the change is none the other side is told of.
std::optional<OrderStatusNotice> orderStatusNotice(const ImOrder* before, const ImOrder& order);

} // namespace devserver
