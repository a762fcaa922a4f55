#pragma once
// What the order-status channel makes of each order notice kind ("notify_type"): the row's layout,
// the action its ring or stamp offers, and what a tap on the row opens. An order notice that came
// without its order is a plain row that offers and opens nothing.
#include "Models/KvrMessage.h"

namespace kvr::ordernotice {

enum class Layout { newOrder, god, buyer, endedRequest, plain };
enum class RowAction { none, takeOrder, complete, rateGod, rateBuyer };
enum class Opens { nothing, publishedOrder, buyerOrder, godOrder };

Layout layoutOf(const KvrMessage& notice);
RowAction rowActionOf(const KvrMessage& notice);
Opens opensOf(const KvrMessage& notice);

} // namespace kvr::ordernotice
