#pragma once
// The order lists of the world: a buyer's ("GetBuyerOrderList") and a god's ("GetSellerOrderList"),
// each drawn from the order rows the caller is that side of, newest first, under the filter the
// body asks ("unfinished": waiting for the god, confirmed, or a published order collecting
// responses; "finished": every other state) and a page at a time; and deleting a closed order
// from one's own list ("UserDeletePlayOrder"), which leaves it on the other side's list and its
// detail as it was. A deleted order names its deleters in the row's "deleted_by".
#include "devserver/WorldMethods.h"

namespace devserver {

void addOrderListMethods(WorldMethodTable& table);

} // namespace devserver
