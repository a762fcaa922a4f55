#include "devserver/WorldAppeals.h"

#include "devserver/JsonObjects.h"
#include "devserver/ServiceTime.h"
#include "devserver/WorldOrders.h"

namespace devserver {
namespace {

constexpr const char* kAppeals = "appeals";

// Whether the hours after the order `detail` in which it may be appealed ("can_shensu_hours" from
// its end) are over on `now`.
bool appealTimeOver(const nlohmann::json& detail, std::time_t now)
{
    const auto end = timeOfServiceTime(textOf(detail, "end_time"));
    const auto hours = countFromText(textOf(detail, "can_shensu_hours"));
    return end && hours > 0 && now > *end + hours * 3600;
}

std::optional<nlohmann::json> appeal(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    auto* seen = visibleOrder(call);
    if (!seen)
        return refused("8020", "订单不存在");
    auto& order = *seen;
    auto& detail = order["detail"];
    if (!isOrderSide(order, call.field("token"), OrderSide::Buyer))
        return refused("8020", "只有下单人可以申诉");
    const auto id = textOf(detail, "id");
    if (call.world.row(kAppeals, id))
        return refused("8020", "订单已申诉");
    if (const auto status = textOf(detail, "status"); status != "2" && status != "3")
        return refused("8020", "订单不能申诉");
    if (appealTimeOver(detail, call.now))
        return refused("8030", "已超过申诉时间");
    call.world.put(kAppeals, id) = {{"order_id", id}, {"buyer", call.field("token")}, {"content", call.field("content")},
                                    {"since", serviceTime(call.now)}};
    // The order offers no further appeal and says it is being looked into.
    detail["is_can_shenshu"] = "0";
    detail["order_status_desc"] = "订单申诉中";
    order["moved"] = true;
    call.changed = true;
    return succeeded("", "申诉已提交");
}

// Whether `object` shows an order: its detail or list row ("order_type"), or a notice's order
// ("is_shensu" among the order's facts it shows).
bool showsOrder(const nlohmann::json& object)
{
    return object.contains("id") && object.contains("play_category") && (object.contains("order_type") || object.contains("is_shensu"));
}

// What an order shows of its appeal: "is_shensu" and "shensu_content".
struct AppealShown {
    std::string made;
    std::string content;
};

AppealShown appealShown(const WorldState& world, const std::string& orderId)
{
    const auto* made = world.row(kAppeals, orderId);
    return {made ? "1" : "0", made ? textOf(*made, "content") : std::string()};
}

// Whether `object` is a chat's order header.
bool showsChatOrder(const nlohmann::json& object) { return object.contains("order_id") && object.contains("is_show_shensu"); }

} // namespace

void renderAppeals(const WorldState& world, nlohmann::json& reply)
{
    forEachObjectIn(reply, [&world](nlohmann::json& object) {
        if (showsOrder(object)) {
            const auto shown = appealShown(world, textOf(object, "id"));
            object["is_shensu"] = shown.made;
            object["shensu_content"] = shown.content;
        } else if (showsChatOrder(object)) {
            object["is_shensu"] = appealShown(world, textOf(object, "order_id")).made;
        }
    });
}

void auditOrderAppeal(const WorldState& world, const nlohmann::json& listed, const nlohmann::json&, const DerivedFault& fault)
{
    const auto [appealed, content] = appealShown(world, textOf(listed, "id"));
    if (textOf(listed, "is_shensu") != appealed)
        fault("is_shensu", textOf(listed, "is_shensu"), appealed);
    if (textOf(listed, "shensu_content") != content)
        fault("shensu_content", textOf(listed, "shensu_content"), content);
}

void addAppealMethods(WorldMethodTable& table)
{
    table["BuyerPlayOrderShenSu"] = appeal;
}

} // namespace devserver
