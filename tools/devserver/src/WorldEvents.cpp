// The current event ("GetActiveToFace"), the home tab's event tiles ("GetCategoryList"), signing up
// for one of the current event's items while it has a place left ("CreateActiveToOrder", or the
// form of the event's page, kEventPageSignUpMethod), paying
// the order ("PayForOrder") and its detail ("GetActiveOrderInfo"). An event order lives
// among the play orders, so the buyer's order lists show its row; what was signed up for is its
// row of "event_orders" (devserver/WorldEvents.h). An order paid through a pay app is paid once
// the pay app's payment is.
#include "devserver/WorldCategoryLists.h"
#include "devserver/WorldEventPages.h"
#include "devserver/WorldEvents.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldMoney.h"
#include "devserver/WorldPayments.h"

#include "foundation/JsonReader.h"

#include <algorithm>
#include <variant>
#include <vector>

namespace devserver {
namespace {

// The key of the row that shows the event's place, which opens its map.
constexpr const char* kPlaceRowKey = "post_address";
constexpr const char* kEventCodeAlreadyPaid = "8087";
constexpr const char* kEventBalancePayType = "3";
// The key of an item's facts that only its orders' details show.
constexpr const char* kItemDetailKey = "order_detail";
// The key of an item's capacity, which its order form shows as the places left.
constexpr const char* kItemPlacesKey = "places";
// The browsed city that stands for every city.
constexpr const char* kEveryCity = "全国";
// An event tile's status: the event runs.
constexpr const char* kEventTileRunning = "1";
// The facts of an event its tile shows, under the keys of its row.
constexpr const char* kEventTileFacts[] = {"compain_name", "pic_url", "h5_link_url", "is_can_share", "share_title", "share_icon", "share_link"};

nlohmann::json eventOrderMissing() { return refused("8020", "订单不存在"); }

bool eventPaysThroughApp(const std::string& payType) { return payType == "4" || payType == "5"; }

// What the client hands the pay app to pay `total` for the event order `id`, whose payment is opened.
nlohmann::json eventPayAppOrder(WorldCall& call, const std::string& id, const std::string& payType, Cents total)
{
    return {{"play_order_id", id},
            {"pay_result", openPayment(call, payType, total, {{"kind", "event_order"}, {"order_id", id}})}};
}

bool awaitsPayment(const nlohmann::json& order)
{
    const auto& row = order["detail"];
    return textOf(row, "order_type") == kEventOrderType && textOf(row, "status") == kEventAwaitingPayment;
}

// The event order `order` paid through `payType` (from the balance, or the pay app's `payment`):
// the service, whose event it is, receives its total from its buyer, on both sides of the journal.
void markPaid(WorldState& world, nlohmann::json& order, const std::string& payType, const std::string& payment, std::time_t now)
{
    auto& row = order["detail"];
    recordOrderPayment(world,
                       {textOf(row, "user_token"), kServiceSide, centsFromText(textOf(row, "total_fee")).value_or(0), textOf(row, "id"),
                        textOf(row, "play_category_name"), payment.empty() ? std::string() : payType, payment},
                       now);
    row["status"] = kEventPaid;
    row["pay_type"] = payType;
    row["order_status_desc"] = "已支付";
    if (auto* signedUp = world.edit("event_orders", textOf(row, "id")))
        (*signedUp)["order_status"] = kEventPaid;
}

// The item the body signs up for, among the items of the event running now.
std::optional<nlohmann::json> eventItem(const WorldCall& call)
{
    const auto event = runningEvent(call.world, call.now);
    if (!event || event->first != call.field("activity_id"))
        return std::nullopt;
    return eventItemOf(call.world, event->first, call.field("activity_item_id"));
}

// The value the sign-up's "activity_ext" gives `key`; "" when it gives none.
std::string eventSignUpValue(const nlohmann::json& body, const std::string& key)
{
    return formFieldValue(body.value("activity_ext", nlohmann::json()), key);
}

// What one sign-up made of an item: the count, the chosen option and the place.
struct EventSignUp {
    const nlohmann::json& item;
    std::int64_t count = 1;
    /// The count's unit ("小时").
    std::string unit;
    std::string level;
    nlohmann::json place = nlohmann::json::object();
    Cents total = 0;
};

EventSignUp eventSignUpFor(const nlohmann::json& item, const nlohmann::json& body)
{
    EventSignUp made{item, 1, "", "", nlohmann::json::object(), 0};
    made.count = std::max<std::int64_t>(countFromText(eventSignUpValue(body, "post_hours")), 1);
    made.level = eventSignUpValue(body, "post_level");
    for (const auto& field : item.value("huodong_ext", nlohmann::json::array())) {
        if (textOf(field, "value_type") == "address_model")
            made.place = ns::JsonReader::parse(textOf(field, "value"));
        if (textOf(field, "value_type") == "count")
            made.unit = textOf(field, "unit");
    }
    if (!made.place.is_object())
        made.place = nlohmann::json::object();
    made.total = centsFromText(textOf(item, "huodong_price")).value_or(0) * made.count;
    return made;
}

// Why the body's choices cannot sign up for `item`: a count that is no whole number from 1, or an
// option the item does not offer; nothing when they can (a choice not made takes 1 and no option).
std::optional<nlohmann::json> signUpRefusal(const nlohmann::json& item, const nlohmann::json& body)
{
    const auto count = eventSignUpValue(body, "post_hours");
    if (!count.empty() && countFromText(count) < 1)
        return refused("8020", "数量不正确");
    const auto level = eventSignUpValue(body, "post_level");
    if (level.empty())
        return std::nullopt;
    for (const auto& field : item.value("huodong_ext", nlohmann::json::array()))
        if (textOf(field, "key") == "post_level" && listHas(ns::JsonReader::parse(textOf(field, "value")), level))
            return std::nullopt;
    return refused("8020", "没有这个选项");
}

// The fields of the item as its form shows them (`shownItem`, eventItemShown) as the order's detail
// shows them: a row each, in two sections, with what the sign-up `made` chose.
nlohmann::json eventDetailFields(const nlohmann::json& shownItem, const EventSignUp& made)
{
    nlohmann::json sections{{"section0", nlohmann::json::array()}, {"section1", nlohmann::json::array()}};
    for (const auto& field : shownItem.value("huodong_ext", nlohmann::json::array())) {
        // What is left of the item's places is no fact of the order.
        if (textOf(field, "key") == kPlacesLeftRowKey)
            continue;
        const auto type = textOf(field, "value_type");
        auto value = textOf(field, "value");
        if (type == "count")
            value = std::to_string(made.count);
        else if (type == "array_string")
            value = made.level;
        else if (type == "address_model")
            value = textOf(made.place, "poi_name");
        // The place is a row of the first section, as the detail's map opens from there.
        const bool place = type == "address_model";
        const auto section = place ? std::string("section0") : "section" + textOf(field, "section");
        const auto key = place ? std::string(kPlaceRowKey) : textOf(field, "key");
        if (sections.contains(section))
            sections[section].push_back({{"color", textOf(field, "color")}, {"key", key},
                                         {"name", textOf(field, "name")}, {"value", value}, {"unit", textOf(field, "unit")}});
    }
    return sections;
}

// The event order `id` of the sign-up `made` by `buyer`: its row among the orders and its row of
// what was signed up for.
std::pair<nlohmann::json, nlohmann::json> eventOrder(const WorldCall& call, const EventSignUp& made, const nlohmann::json& buyer, const std::string& id)
{
    const auto& item = made.item;
    const auto total = textFromCents(made.total);
    const auto begin = serviceTime(call.now);
    const auto token = call.field("token");
    const auto fields = eventDetailFields(eventItemShown(call.world, call.field("activity_id"), item), made);
    nlohmann::json row{{"id", id}, {"order_type", kEventOrderType}, {"status", kEventAwaitingPayment}, {"user_token", token},
                       {"user_id", textOf(buyer, "user_id")}, {"nickname", textOf(item, "huodong_name")},
                       {"avatar", textOf(item, "huodong_logo")}, {"play_category_name", textOf(item, "huodong_name")},
                       {"begin_time", begin}, {"create_time", begin}, {"hours", std::to_string(made.count)},
                       {"unit", made.unit}, {"cat_unit", made.unit}, {"price", textOf(item, "huodong_price")},
                       {"total_fee", total}, {"pay_fee", total}, {"reduce_money", "0.00"}, {"pay_type", call.field("pay_type")},
                       {"play_poi_name", textOf(made.place, "poi_name")}, {"play_poi_address", textOf(made.place, "poi_address")},
                       {"play_poi_lat", textOf(made.place, "poi_lat")}, {"play_poi_lng", textOf(made.place, "poi_lng")},
                       {"search_level", made.level}, {"is_rate", "0"}, {"is_can_cancel", "0"},
                       {"is_can_shenshu", "0"}, {"is_show_complete", "0"}, {"is_show_rate", "0"}, {"is_free", "0"},
                       {"is_online", "0"}, {"order_status_desc", "待支付"}};
    nlohmann::json signedUp{{"buyer", token}, {"event_id", call.field("activity_id")}, {"item_id", textOf(item, "id")},
                            {"activity_ext", fields}, {"begin_time", begin}, {"hours", std::to_string(made.count)},
                            {"is_free", "0"}, {"is_online", "0"}, {"order_status", kEventAwaitingPayment},
                            {"play_poi_name", textOf(made.place, "poi_name")}, {"play_poi_address", textOf(made.place, "poi_address")},
                            {"play_poi_lat", textOf(made.place, "poi_lat")}, {"play_poi_lng", textOf(made.place, "poi_lng")},
                            {"request_price", textOf(item, "huodong_price")}, {"total_fee", total}, {"total_unit", "元"}};
    nlohmann::json listed{{"detail", row}, {"viewers", {token}}, {"buyers", {token}}, {"gods", nlohmann::json::array()}, {"created", true}};
    return {std::move(listed), std::move(signedUp)};
}

// Pays the event order `order` of the caller through `payType`: the balance pays its total (a
// balance too low is refused, and nothing changes); a pay app's payment is opened, its order the
// reply, and the order stays waiting until that payment is made. A paid order is refused.
nlohmann::json payEventOrder(WorldCall& call, nlohmann::json& order, const std::string& payType)
{
    if (const auto status = textOf(order["detail"], "status"); status == kEventExpired || status == kEventCancelled)
        return refused("8020", status == kEventExpired ? "订单已过期" : "订单已取消");
    if (!awaitsPayment(order))
        return refused(kEventCodeAlreadyPaid, "订单已支付");
    const auto id = textOf(order["detail"], "id");
    const auto total = centsFromText(textOf(order["detail"], "total_fee")).value_or(0);
    if (eventPaysThroughApp(payType))
        return succeeded(eventPayAppOrder(call, id, payType, total), "支付成功");
    if (payType != kEventBalancePayType)
        return refused("8020", "不支持的支付方式");
    if (call.world.balance(*call.caller()) < total)
        return refused(kCodeBalanceTooLow, "余额不足");
    markPaid(call.world, order, payType, "", call.now);
    call.changed = true;
    return succeeded("", "支付成功");
}

// A sign-up the caller made: the new event order's id and its total.
struct SignUpMade {
    std::string id;
    Cents total = 0;
};

// Signs the caller up for the event item the body names: a new event order waiting for its
// payment; the refusal when he cannot sign up (signed out, the event over, no place left, a pay
// type or a choice the item does not take).
std::variant<nlohmann::json, SignUpMade> newSignUp(WorldCall& call)
{
    auto* buyer = call.caller();
    if (!buyer)
        return notSignedIn();
    if (auto refusal = call.scriptedRefusal())
        return *refusal;
    const auto item = eventItem(call);
    if (!item)
        return refused("8086", "活动已结束");
    if (placesLeft(call.world, call.field("activity_id"), *item) == 0)
        return refused("8020", "报名名额已满");
    const auto payType = call.field("pay_type");
    if (payType != kEventBalancePayType && !eventPaysThroughApp(payType))
        return refused("8020", "不支持的支付方式");
    if (auto refusal = signUpRefusal(*item, call.body))
        return *refusal;
    const auto made = eventSignUpFor(*item, call.body);
    const auto id = call.world.takeId("next_request_id");
    auto [listed, signedUp] = eventOrder(call, made, *buyer, id);
    call.world.put("event_orders", id) = std::move(signedUp);
    call.world.put("orders", id) = std::move(listed);
    call.changed = true;
    return SignUpMade{id, made.total};
}

// Signs up for an event item: a new event order, paid at once from the balance; an order to pay
// through a pay app waits for that payment (or a later "PayForOrder").
std::optional<nlohmann::json> signUpForEvent(WorldCall& call)
{
    auto signedUp = newSignUp(call);
    if (const auto* refusal = std::get_if<nlohmann::json>(&signedUp))
        return *refusal;
    const auto [id, total] = std::get<SignUpMade>(signedUp);
    const auto payType = call.field("pay_type");
    if (eventPaysThroughApp(payType))
        return succeeded(eventPayAppOrder(call, id, payType, total));
    auto paid = payEventOrder(call, *call.world.order(id), payType);
    if (textOf(paid, "code") != "8000") {
        // A balance too low signs up for nothing.
        call.world.erase("orders", id);
        call.world.erase("event_orders", id);
        return paid;
    }
    return succeeded(id);
}

// The event order the viewer's page form `form` made; nothing when it made none.
std::optional<std::string> orderOfForm(const WorldState& world, const std::string& viewer, const std::string& form)
{
    for (const auto& [id, signedUp] : world.rows("event_orders").items())
        if (textOf(signedUp, "buyer") == viewer && textOf(signedUp, kPageFormKey) == form)
            return id;
    return std::nullopt;
}

// A sign-up sent by the form of an event page (devserver/WorldEventPages.h): the body names the
// viewer by his page pass ("viewer", "pass") and the form by its "form" id, with the item and the
// choices as "CreateActiveToOrder" takes them. The new order waits for its payment, which the
// page asks the client to make; the same form sent again (a reload, going back) answers the order
// it made.
std::optional<nlohmann::json> signUpOnEventPage(WorldCall& call)
{
    const auto viewer = pageViewer(call.world, call.field("viewer"), call.field("pass"));
    if (!viewer)
        return notSignedIn();
    const auto form = call.field(kPageFormKey);
    if (form.empty())
        return refused("8020", "报名表已失效，请重新打开活动页");
    if (auto made = orderOfForm(call.world, *viewer, form))
        return succeeded(*made);
    auto body = call.body;
    body["token"] = *viewer;
    WorldCall asViewer{call.world, call.method, body, call.fixtures, call.now, call.responsePace, false};
    auto signedUp = newSignUp(asViewer);
    call.changed = asViewer.changed;
    if (const auto* refusal = std::get_if<nlohmann::json>(&signedUp))
        return *refusal;
    const auto& id = std::get<SignUpMade>(signedUp).id;
    (*call.world.edit("event_orders", id))[kPageFormKey] = form;
    return succeeded(id);
}

// The caller's order the body names by `key`; nothing when it is not the caller's.
nlohmann::json* callersEventOrder(WorldCall& call, const char* key)
{
    auto* order = call.world.order(call.field(key));
    return order && listHas((*order)["buyers"], call.field("token")) ? order : nullptr;
}

std::optional<nlohmann::json> payForEventOrder(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    auto* order = callersEventOrder(call, "play_order_id");
    if (!order)
        return eventOrderMissing();
    return payEventOrder(call, *order, call.field("pay_type"));
}

// The detail of one of the caller's event orders.
std::optional<nlohmann::json> eventOrderDetail(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto id = call.field("request_id");
    const auto* signedUp = call.world.row("event_orders", id);
    if (!signedUp || textOf(*signedUp, "buyer") != call.field("token"))
        return eventOrderMissing();
    return succeeded(eventOrderShown(call.world, id, *signedUp));
}

// The event running now, with its items.
std::optional<nlohmann::json> currentEvent(WorldCall& call)
{
    const auto event = runningEvent(call.world, call.now);
    if (!event)
        return refused("8086", "暂无活动");
    const auto& [id, facts] = *event;
    auto items = nlohmann::json::array();
    for (const auto& item : facts.value("items", nlohmann::json::array()))
        items.push_back(eventItemShown(call.world, id, item));
    return succeeded({{"activity_id", id}, {"begin_time", textOf(facts, "begin_time")}, {"end_time", textOf(facts, "end_time")},
                      {"chi_num", textOf(facts, "chi_num")}, {"sub_item", items}});
}

// The event tiles of the home tab: the events of the browsed city ("全国": of every city) running
// now, the latest begun first.
nlohmann::json eventTiles(const WorldState& world, const std::string& city, std::time_t now)
{
    auto tiles = nlohmann::json::array();
    for (const auto& [id, event] : runningEvents(world, now)) {
        if (city != kEveryCity && !city.empty() && textOf(event, "city_name") != city)
            continue;
        nlohmann::json tile{{"id", id}, {"status", kEventTileRunning}, {"is_can_order", takesSignUps(world, id, event) ? "1" : "0"}};
        for (const char* fact : kEventTileFacts)
            tile[fact] = textOf(event, fact);
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

// The home tab's categories (those the fixture names) with the events of the browsed city.
std::optional<nlohmann::json> categoriesWithEvents(WorldCall& call)
{
    auto reply = call.fixtureReply();
    if (textOf(reply, "code") != "8000" || !reply["result"].is_object())
        return reply;
    reply["result"]["city_cat"] = homeCategories(call.world, reply["result"].value("city_cat", nlohmann::json::array()));
    auto tiles = eventTiles(call.world, call.field("city_name"), call.now);
    // A signed-in viewer's tiles lead to pages whose forms sign him up.
    if (call.caller())
        for (auto& tile : tiles)
            tile["h5_link_url"] = eventPageAddressFor(call.world, textOf(tile, "h5_link_url"), call.field("token"));
    reply["result"]["city_activity"] = std::move(tiles);
    return reply;
}

} // namespace

bool settleEventOrder(WorldState& world, const nlohmann::json& payment, std::time_t now)
{
    auto* order = world.order(textOf(payment["purpose"], "order_id"));
    if (!order || !awaitsPayment(*order))
        return false;
    markPaid(world, *order, textOf(payment, "pay_type"), textOf(payment, "id"), now);
    return true;
}

std::string formFieldValue(const nlohmann::json& fields, const std::string& key)
{
    if (!fields.is_array())
        return {};
    for (const auto& field : fields)
        if (textOf(field, "key") == key)
            return textOf(field, "value");
    return {};
}

std::vector<std::pair<std::string, nlohmann::json>> runningEvents(const WorldState& world, std::time_t now)
{
    const auto clockFace = serviceTime(now);
    std::vector<std::pair<std::string, nlohmann::json>> running;
    for (const auto& [id, event] : world.rows("events").items())
        if (textOf(event, "begin_time") <= clockFace && clockFace <= textOf(event, "end_time"))
            running.emplace_back(id, event);
    std::stable_sort(running.begin(), running.end(), [](const auto& one, const auto& other) {
        return textOf(one.second, "begin_time") > textOf(other.second, "begin_time");
    });
    return running;
}

std::optional<std::pair<std::string, nlohmann::json>> runningEvent(const WorldState& world, std::time_t now)
{
    auto running = runningEvents(world, now);
    if (running.empty())
        return std::nullopt;
    return std::move(running.front());
}

std::optional<nlohmann::json> eventItemOf(const WorldState& world, const std::string& eventId, const std::string& itemId)
{
    const auto* event = world.row("events", eventId);
    if (!event || !event->is_object() || itemId.empty())
        return std::nullopt;
    for (const auto& item : event->value("items", nlohmann::json::array()))
        if (textOf(item, "id") == itemId)
            return item;
    return std::nullopt;
}

bool holdsPlace(const nlohmann::json& signedUp)
{
    const auto status = textOf(signedUp, "order_status");
    return status == kEventAwaitingPayment || status == kEventPaid || status == kEventPlayed;
}

std::optional<std::int64_t> placesLeft(const WorldState& world, const std::string& eventId, const nlohmann::json& item)
{
    const auto places = textOf(item, kItemPlacesKey);
    if (places.empty())
        return std::nullopt;
    const auto itemId = textOf(item, "id");
    std::int64_t held = 0;
    for (const auto& [id, signedUp] : world.rows("event_orders").items())
        if (textOf(signedUp, "event_id") == eventId && textOf(signedUp, "item_id") == itemId && holdsPlace(signedUp))
            ++held;
    return std::max<std::int64_t>(countFromText(places) - held, 0);
}

bool takesSignUps(const WorldState& world, const std::string& eventId, const nlohmann::json& event)
{
    const auto items = event.value("items", nlohmann::json::array());
    return std::any_of(items.begin(), items.end(), [&](const nlohmann::json& item) { return placesLeft(world, eventId, item) != 0; });
}

nlohmann::json eventItemShown(const WorldState& world, const std::string& eventId, nlohmann::json item)
{
    const auto left = placesLeft(world, eventId, item);
    item.erase(kItemDetailKey);
    item.erase(kItemPlacesKey);
    item["huodong_id"] = eventId;
    if (auto fields = item.find("huodong_ext"); fields != item.end() && fields->is_array())
        for (auto& field : *fields) {
            if (textOf(field, "key") == kPlacesLeftRowKey)
                field["value"] = left ? std::to_string(*left) : "";
            if (textOf(field, "value_type") == "price")
                field["value"] = textOf(item, "huodong_price");
        }
    return item;
}

nlohmann::json eventOrderShown(const WorldState& world, const std::string& id, const nlohmann::json& signedUp)
{
    auto shown = signedUp;
    for (const char* key : {"buyer", "event_id", "item_id", kPageFormKey})
        shown.erase(key);
    shown["request_id"] = id;
    shown.update(eventOrderItemFacts(world, signedUp));
    return shown;
}

nlohmann::json eventOrderItemFacts(const WorldState& world, const nlohmann::json& signedUp)
{
    const auto item = eventItemOf(world, textOf(signedUp, "event_id"), textOf(signedUp, "item_id")).value_or(nlohmann::json::object());
    auto facts = item.value(kItemDetailKey, nlohmann::json::object());
    for (const auto& [shown, key] : {std::pair{"activity_name", "huodong_name"}, std::pair{"activity_logo", "huodong_logo"},
                                     std::pair{"activity_url", "huodong_url"}})
        facts[shown] = textOf(item, key);
    return facts;
}

void addEventMethods(WorldMethodTable& table)
{
    table["CreateActiveToOrder"] = signUpForEvent;
    table[kEventPageSignUpMethod] = signUpOnEventPage;
    table["PayForOrder"] = payForEventOrder;
    table["GetActiveOrderInfo"] = eventOrderDetail;
    table["GetActiveToFace"] = currentEvent;
    table["GetCategoryList"] = categoriesWithEvents;
}

} // namespace devserver
