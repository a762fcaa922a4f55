#include "devserver/WorldAppeals.h"

#include "devserver/JsonObjects.h"
#include "devserver/ServiceTime.h"
#include "devserver/WorldOrders.h"

namespace devserver {
namespace {

constexpr const char* kAppeals = "appeals";

std::optional<nlohmann::json> appeal(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    if (auto refusal = call.scriptedRefusal())
        return refusal;
    if (!orderSeenBy(call.world, call.field("play_order_id"), call.field("token")))
        return refused("8020", "订单不存在");
    auto& order = *call.world.order(call.field("play_order_id"));
    auto& detail = order["detail"];
    if (textOf(detail, "user_token") != call.field("token"))
        return refused("8020", "只有下单人可以申诉");
    const auto id = textOf(detail, "id");
    if (call.world.row(kAppeals, id))
        return refused("8020", "订单已申诉");
    if (const auto status = textOf(detail, "status"); status != "2" && status != "3")
        return refused("8020", "订单不能申诉");
    call.world.put(kAppeals, id) = {{"order_id", id}, {"buyer", call.field("token")}, {"content", call.field("content")},
                                    {"since", serviceTime(call.now)}};
    // The order offers no further appeal and says it is being looked into.
    detail["is_can_shenshu"] = "0";
    detail["order_status_desc"] = "订单申诉中";
    order["moved"] = true;
    call.changed = true;
    return succeeded("", "申诉已提交");
}

// Whether `object` shows an order: its detail or list row, or a chat's order header.
bool showsOrder(const nlohmann::json& object)
{
    return object.contains("id") && object.contains("play_category") && object.contains("order_type");
}

bool showsChatOrder(const nlohmann::json& object) { return object.contains("order_id") && object.contains("is_show_shensu"); }

} // namespace

void renderAppeals(const WorldState& world, nlohmann::json& reply)
{
    forEachObjectIn(reply, [&world](nlohmann::json& object) {
        if (showsOrder(object)) {
            const auto* made = world.row(kAppeals, textOf(object, "id"));
            object["is_shensu"] = made ? "1" : "0";
            object["shensu_content"] = made ? textOf(*made, "content") : std::string();
        } else if (showsChatOrder(object)) {
            object["is_shensu"] = world.row(kAppeals, textOf(object, "order_id")) ? "1" : "0";
        }
    });
}

void auditOrderAppeal(const WorldState& world, const nlohmann::json& listed, const nlohmann::json&, const DerivedFault& fault)
{
    const auto* made = world.row(kAppeals, textOf(listed, "id"));
    if (const auto appealed = made ? "1" : "0"; textOf(listed, "is_shensu") != appealed)
        fault("is_shensu", textOf(listed, "is_shensu"), appealed);
    if (const auto content = made ? textOf(*made, "content") : std::string(); textOf(listed, "shensu_content") != content)
        fault("shensu_content", textOf(listed, "shensu_content"), content);
}

void addAppealMethods(WorldMethodTable& table)
{
    table["BuyerPlayOrderShenSu"] = appeal;
}

} // namespace devserver
