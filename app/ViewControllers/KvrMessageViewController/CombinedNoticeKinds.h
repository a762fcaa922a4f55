#pragma once
// What the combined notice screen makes of each order notice kind ("notify_type"): the order row's
// layout and the action on its ring or stamp, and which order screens a tap opens. An order
// notice that came without its order gets a plain row.
#include "Models/KvrMessage.h"
#include "ViewControllers/MessageOrderStatusViewController/OrderNoticeKinds.h"

#include <optional>

namespace kvr::combinednotice {

struct OrderRow {
    ordernotice::Layout layout;
    ordernotice::RowAction action;
};

/// The order row of `notice`; none for other kinds and for an order kind without its order.
std::optional<OrderRow> orderRowOf(const KvrMessage& notice);

enum class Opens { nothing, publishedOrder, buyerOrder, godOrder };
/// The order screens a tap on `notice` opens.
Opens opensOf(const KvrMessage& notice);

} // namespace kvr::combinednotice
