/*
 * Confirms orders in status 2 on behalf of buyers who have no account, once a delay has passed
 * since a round first saw the order standing.
 */
#include "devserver/WorldBuyerActor.h"

#include "devserver/OrderStatusNotices.h"
#include "devserver/WorldOrders.h"

#include <vector>

namespace devserver {

void WorldBuyerActor::actDue(std::time_t now)
{
    std::lock_guard lock(mutex_);
    if (!delay_)
        return;
    world_.act([&](WorldState& world, std::time_t worldTime) {
        const WorldState& held = world;
        // Due ids are gathered first, so the orders are not being walked while confirmAsTheBuyer
        // works on the world.
        std::vector<std::string> due;
        for (const auto& [id, order] : held.rows("orders").items()) {
            const auto sides = orderSidesOf(id, order);
            // An order the run moved or made, standing, of a buyer no one signs in as.
            if (!(order.value("moved", false) || order.value("created", false)) || sides.status != "2" || sides.buyer.empty() ||
                held.user(sides.buyer))
                continue;
            if (now >= taken_.emplace(id, now).first->second + *delay_)
                due.push_back(id);
        }
        bool changed = false;
        // The call stands left of the ||, so it runs for the later orders too once changed is
        // true.
        for (const auto& id : due)
            changed = confirmAsTheBuyer(world, id, worldTime) || changed;
        return changed;
    });
}

} // namespace devserver
