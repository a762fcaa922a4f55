/*
 * Ends event sign-ups still awaiting payment, either when their time to pay runs out or when their
 * buyer cancels. Both paths go through one helper, which writes the new status to the sign-up row
 * and to the order sharing its id, so the two stay in step.
 */
#include "devserver/WorldUnpaidSignUps.h"

#include "devserver/ServiceTime.h"
#include "devserver/WorldEvents.h"

#include <string>
#include <vector>

namespace devserver {
namespace {

// Ends the unpaid sign-up `id` with `status`: its place goes back to its item.
void endSignUp(WorldState& world, const std::string& id, const char* status, const char* description)
{
    if (auto* signedUp = world.edit("event_orders", id))
        (*signedUp)["order_status"] = status;
    if (auto* order = world.order(id)) {
        auto& detail = (*order)["detail"];
        detail["status"] = status;
        detail["order_status_desc"] = description;
        detail["is_can_cancel"] = "0";
    }
}

bool signUpUnpaid(const nlohmann::json& signedUp) { return textOf(signedUp, "order_status") == kEventAwaitingPayment; }

} // namespace

bool expireUnpaidSignUps(WorldState& world, std::time_t now)
{
    // Ids are gathered before any is ended, since ending one changes the status this loop selects
    // by.
    std::vector<std::string> due;
    for (const auto& id : world.idsBy(WorldIndex::EventOrdersByStatus, kEventAwaitingPayment)) {
        const auto* order = world.row("orders", id);
        if (!order)
            continue;
        const auto signedUpAt = timeOfServiceTime(textOf(order->value("detail", nlohmann::json::object()), "create_time"));
        // A sign-up is due from the very second its window closes; one whose creation time can't
        // be read stays unpaid.
        if (signedUpAt && *signedUpAt + kSignUpPayWindowSeconds <= now)
            due.push_back(id);
    }
    for (const auto& id : due)
        endSignUp(world, id, kEventExpired, "订单已过期");
    return !due.empty();
}

void addUnpaidSignUpMethods(WorldMethodTable& table)
{
    // The capture copies the handler registered so far, so that one must be added first; added
    // later, it would replace this one.
    table["CancelPlayOrder"] = [otherwise = table["CancelPlayOrder"]](WorldCall& call) -> std::optional<nlohmann::json> {
        const auto id = call.field("play_order_id");
        const auto* signedUp = call.world.row("event_orders", id);
        if (!call.caller() || !signedUp || !signUpUnpaid(*signedUp))
            return otherwise ? otherwise(call) : std::nullopt;
        if (textOf(*signedUp, "buyer") != call.field("token"))
            return refused("8020", "订单不存在");
        endSignUp(call.world, id, kEventCancelled, "订单已取消");
        call.changed = true;
        return succeeded("", "订单已取消");
    };
}

} // namespace devserver
