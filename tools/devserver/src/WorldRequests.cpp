// Published requests: publishing, the gods' responses, cancelling, and choosing a god, which pays
// and creates the order (under the request's own id, which the client also opens after paying
// through a pay app; such an order is made once the pay app's payment is).
#include "devserver/WorldDates.h"
#include "devserver/WorldGods.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldMoney.h"
#include "devserver/WorldOrders.h"
#include "devserver/WorldPayments.h"
#include "devserver/WorldRequests.h"

#include <string>
#include <vector>

namespace devserver {
namespace {

// Order-request codes the client tells apart.
constexpr const char* kCodePending = "8071";
// chooseAndPay answers with it when the request named by the response has already been chosen for.
constexpr const char* kCodeOrderExists = "8087";

// The request fields a publication names, kept as sent.
const char* const kRequestFields[] = {"play_category", "game_name", "god_gender", "god_price", "play_city",
                                      "play_poi_name", "begin_time", "hours", "play_poi_lat", "play_poi_lng",
                                      "play_poi_address", "memo", "level"};

// An unknown category gives an empty name rather than a failure, so publishing still goes through.
std::string categoryName(const WorldState& world, const std::string& id)
{
    const auto* category = world.row("categories", id);
    return category ? textOf(*category, "cat_name") : std::string();
}

// Whether `published` is still open to responses at `now`; a request whose window ran out
// is closed the first time it is looked at.
bool stillOpen(nlohmann::json& published, std::time_t now)
{
    // openAt only reads, while this function may write "expired" into the row, so a caller that
    // wants that kept has to set call.changed.
    if (openAt(published, now))
        return true;
    // Only "open" turns into "expired"; a cancelled or chosen request keeps its status, which
    // later checks tell apart.
    if (textOf(published, "status") == "open")
        published["status"] = "expired";
    return false;
}

// How the fixtures shape the publications of the caller's own account: a refusal the publication's
// fixture scripts stands; a success without "play_order_id" names the new id only as the result's
// "msg"; an empty "response_list" the responses' fixture scripts for the account leaves its
// requests without responses.
struct PublishScript {
    // The fixture's whole reply, which publish returns before it stores anything.
    std::optional<nlohmann::json> refusal;
    bool idAsMessage = false;
    bool unanswered = false;
};

// Two fixtures are consulted: the response list's, for whether anyone answers, and the
// publication's own, for the reply's shape. The first is read before the early return below, so an
// account with no publication script can still be unanswered.
PublishScript publishScript(const WorldCall& call)
{
    PublishScript script;
    const auto token = call.field("token");
    const auto listed = call.fixtures.caseFor("CustomerGetResponseList", {{"token", token}});
    // A case that matched without naming this very token is general and does not shape the
    // account's publications; the same test guards the publication's case below.
    if (listed && textOf(listed->when, "token") == token && textOf(listed->reply, "code") == "8000") {
        const auto result = listed->reply.value("result", nlohmann::json());
        // The key is tested before it is read, because reading a missing key of a const JSON
        // object is undefined. A null list counts as empty too.
        script.unanswered = result.is_object() && result.contains("response_list") && result["response_list"].empty();
    }
    const auto scripted = call.fixtures.caseFor(call.method, call.body);
    if (!scripted || textOf(scripted->when, "token") != token)
        return script;
    if (textOf(scripted->reply, "code") != "8000")
        script.refusal = scripted->reply;
    else
        script.idAsMessage = !scripted->reply.value("result", nlohmann::json()).contains("play_order_id");
    return script;
}

// The god ids of the responders (the journal "responders", in the order they answer) who hold the
// category of `published`, its buyer aside.
std::vector<std::string> respondersOf(const WorldState& world, const nlohmann::json& published)
{
    std::vector<std::string> answering;
    // Built once, ahead of the loop, and then asked about each responder.
    const GodOffers offers(world);
    for (const auto& responder : world.journal("responders")) {
        const auto godId = textOf(responder, "god_id");
        const auto offer = offers.of(godId, textOf(published, "play_category"));
        // The buyer is stored as a token, so the comparison is with the offer's "god_token" and
        // not with the god id. This keeps a god from answering a request he published himself.
        if (offer && textOf((*offer)["god_info_in_response"], "god_token") != textOf(published, "buyer"))
            answering.push_back(godId);
    }
    return answering;
}

// Refusals come in a fixed order: not signed in, scripted by the fixture, another request still
// open, then missing fields. Only after them is an id taken and the request stored with its whole
// schedule of responses.
std::optional<nlohmann::json> publish(WorldCall& call)
{
    auto* buyer = call.caller();
    if (!buyer)
        return notSignedIn();
    const auto script = publishScript(call);
    if (script.refusal)
        return script.refusal;
    const auto token = call.field("token");
    // A buyer has one open request at a time. The token is compared first, so stillOpen closes
    // only the caller's own outdated requests. It changes a field of an existing row and adds
    // none, which leaves the iteration valid.
    for (const auto& [id, published] : call.world.rows("requests").items())
        if (textOf(published, "buyer") == token && stillOpen(*call.world.request(id), call.now))
            return refused(kCodePending, id);
    // The hours are read like an amount of money, in hundredths, which lets "1.5" through as 150;
    // chooseAndPay reads them the same way.
    if (call.field("play_category").empty() || !centsFromText(call.field("hours")))
        return refused("8020", "请选择品类和时长");
    // Taken after the last refusal, so a refused publication uses up no number.
    const auto id = call.world.takeId("next_request_id");
    nlohmann::json published{{"id", id}, {"buyer", token}, {"status", "open"}, {"created", call.now}, {"order_id", ""}};
    for (const char* field : kRequestFields)
        published[field] = call.field(field);
    // A publication that names no time begins now.
    if (published["begin_time"] == "")
        published["begin_time"] = serviceTime(call.now);
    published["play_category_name"] = categoryName(call.world, call.field("play_category"));
    // The responders who hold the request's category answer it, each on the request's clock: a
    // response is listed from the time it is due.
    published["responses"] = nlohmann::json::array();
    if (!script.unanswered) {
        const auto answering = respondersOf(call.world, published);
        // The delay depends on the responder's place and on how many there are. "due" is set
        // through the returned reference at once, because the next addResponse may move the
        // array's elements.
        for (size_t index = 0; index < answering.size(); ++index)
            addResponse(published, answering[index])["due"] = call.now + call.responsePace.delayOf(index, answering.size());
    }
    // Stored only now, with its responses complete, as `published` is a separate value until this
    // line.
    call.world.put("requests", id) = published;
    call.changed = true;
    if (script.idAsMessage)
        return succeeded({{"msg", id}}, "发布成功");
    return succeeded({{"play_order_id", id}, {"msg", "发布成功，等待大神响应"}}, "发布成功");
}

// The caller's request the body names by "request_id"; nothing when it is not the caller's.
nlohmann::json* callersRequest(WorldCall& call)
{
    // A missing request and someone else's both give null, so the caller's refusal does not tell
    // them apart.
    auto* published = call.world.request(call.field("request_id"));
    return published && textOf(*published, "buyer") == call.field("token") ? published : nullptr;
}

} // namespace

// Gives the responses visible at `now`, each joined with the god's current offer. The responses
// are copied, so the stored request keeps its "due" times and can be asked again later.
nlohmann::json responsesDue(const GodOffers& offers, const nlohmann::json& published, std::time_t now)
{
    auto due = nlohmann::json::array();
    for (auto response : published.value("responses", nlohmann::json::array())) {
        // A response without "due" counts as due at time 0 and is listed at once.
        if (response.value("due", std::time_t{0}) > now)
            continue;
        auto offer = offers.of(textOf(response, "god_id"), textOf(published, "play_category"));
        // A god who no longer offers the category drops out of the list, although his response
        // stays stored.
        if (!offer)
            continue;
        response.erase("due");
        // Where the response and the offer share a key, the offer's value wins. "due" was removed
        // above because it is bookkeeping and not part of the reply.
        response.update(*offer);
        due.push_back(std::move(response));
    }
    return due;
}

namespace {

std::optional<nlohmann::json> responseList(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    auto* published = callersRequest(call);
    // stillOpen runs first, so an outdated request is closed before its status is compared. A
    // chosen request is no longer open but still lists its responses.
    if (!published || (!stillOpen(*published, call.now) && textOf(*published, "status") != "chosen")) {
        // stillOpen may just have written "expired", so the world is marked changed even though
        // the call is refused.
        call.changed = published != nullptr;
        return refused(kCodeRequestGone, "订单不存在");
    }
    const auto created = published->value("created", std::time_t{0});
    // The end of the window is given twice, as its length in whole minutes and as a moment,
    // "created" plus the window, in seconds.
    return succeeded({{"request_id", textOf(*published, "id")},
                      {"exprise_minutes", std::to_string(kResponseWindowSeconds / 60)},
                      {"exprise_time", std::to_string(created + kResponseWindowSeconds)},
                      {"now_time", std::to_string(call.now)},
                      {"play_poi_lat", textOf(*published, "play_poi_lat")},
                      {"play_poi_lng", textOf(*published, "play_poi_lng")},
                      {"is_free", "0"},
                      {"play_category", textOf(*published, "play_category")},
                      {"response_list", responsesDue(GodOffers(call.world), *published, call.now)}});
}

std::optional<nlohmann::json> cancelRequest(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    // The window is not looked at here, so an expired request can still be cancelled; one
    // cancelled before is refused as if it did not exist.
    auto* published = callersRequest(call);
    if (!published || textOf(*published, "status") == "cancelled")
        return refused("8020", "订单不存在");
    if (textOf(*published, "status") == "chosen")
        return refused("8020", "已选择大神，请在订单详情中取消");
    (*published)["status"] = "cancelled";
    call.changed = true;
    return succeeded("", "取消成功");
}

// The request an order of the seed was published as, from the order's row, to the buyer who
// published it; nothing for an order that is not theirs.
std::optional<nlohmann::json> seededRequestDetail(const WorldCall& call)
{
    const auto* found = buyersOrderDetail(call.world, call.field("request_id"), call.field("token"));
    if (!found)
        return std::nullopt;
    const auto& detail = *found;
    nlohmann::json result{{"request_id", textOf(detail, "id")}, {"order_status", textOf(detail, "status")}};
    for (const char* field : {"play_category", "play_category_name", "search_level", "request_god_gender", "begin_time", "hours", "unit",
                              "play_poi_name", "play_city", "is_online", "is_free", "request_price", "game_name"})
        result[field] = textOf(detail, field);
    return result;
}

std::optional<nlohmann::json> requestDetail(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto* published = callersRequest(call);
    // An id that is no published request of the caller may still be an order of the seed, which is
    // tried before refusing.
    if (!published) {
        if (auto seeded = seededRequestDetail(call))
            return succeeded(std::move(*seeded));
        return refused("8020", "订单不存在");
    }
    // The status is "8" for a cancelled request and "6" for every other, expired and chosen ones
    // included. A request without a place name is shown as online.
    auto result = nlohmann::json{{"request_id", textOf(*published, "id")},
                                 {"play_category", textOf(*published, "play_category")},
                                 {"play_category_name", textOf(*published, "play_category_name")},
                                 {"search_level", textOf(*published, "level")},
                                 {"request_god_gender", textOf(*published, "god_gender")},
                                 {"begin_time", textOf(*published, "begin_time")},
                                 {"hours", textOf(*published, "hours")},
                                 {"unit", categoryUnitOf(call.world, textOf(*published, "play_category"))},
                                 {"play_poi_name", textOf(*published, "play_poi_name")},
                                 {"play_city", textOf(*published, "play_city")},
                                 {"is_online", textOf(*published, "play_poi_name").empty() ? "1" : "0"},
                                 {"is_free", "0"},
                                 {"order_status", textOf(*published, "status") == "cancelled" ? "8" : "6"},
                                 {"request_price", textOf(*published, "god_price")},
                                 {"game_name", textOf(*published, "game_name")}};
    return succeeded(result);
}

// Goes from the response id to its request, takes the price from the god's offer and has
// payForOrder settle it. Then either a payment is opened for a pay app, or the order is created
// and the request marked chosen. A refusal by payForOrder leaves the request open here, so another
// attempt is possible.
std::optional<nlohmann::json> chooseAndPay(WorldCall& call)
{
    auto* buyer = call.caller();
    if (!buyer)
        return notSignedIn();
    // The body names only the response, so the request is found through it and its buyer is
    // compared with the caller.
    auto* published = call.world.requestWithResponse(call.field("response_id"));
    if (!published || textOf(*published, "buyer") != call.field("token"))
        return refused("8020", "响应不存在");
    // Must come before stillOpen, which is false for a chosen request too and would have it
    // refused as cancelled.
    if (textOf(*published, "status") == "chosen")
        return refused(kCodeOrderExists, "该订单已选择大神");
    if (!stillOpen(*published, call.now)) {
        call.changed = true;
        return refused("8020", "订单已取消");
    }
    // The pay type is read under either spelling, "pay_type" first.
    const auto payType = call.field("pay_type").empty() ? call.field("paytype") : call.field("pay_type");
    nlohmann::json response;
    // Searching the due responses rather than the stored ones refuses a god whose time has not
    // come or who no longer offers the category, even if the id is right.
    for (const auto& candidate : responsesDue(GodOffers(call.world), *published, call.now)) // a god chosen has responded
        if (textOf(candidate, "response_id") == call.field("response_id"))
            response = candidate;
    if (response.is_null())
        return refused("8020", "该大神尚未响应");
    const auto price = centsFromText(textOf(response["god_info_in_response"], "cat_price")).value_or(0);
    // Both factors are in hundredths, so one factor of 100 is divided out: a price of "50.00" for
    // "1.5" hours is 5000 * 150 / 100 = 7500, that is 75.00. Multiplying first keeps the half
    // hour.
    const auto total = price * centsFromText(textOf(*published, "hours")).value_or(0) / 100;
    const auto orderId = textOf(*published, "id");
    const auto& offer = response["god_info_in_response"];
    const OrderBill bill{textOf(*published, "play_category"), textOf(offer, "city_name"), total, orderId,
                         orderMemo(textOf(*published, "play_category_name"), textOf(*published, "hours"),
                                   categoryUnitOf(call.world, textOf(*published, "play_category")))};
    auto paying = payForOrder(call, *buyer, bill, payType);
    if (const auto* refusal = std::get_if<nlohmann::json>(&paying))
        return *refusal;
    const auto payment = std::get<OrderPayment>(paying);
    // An empty pay type is recorded on the order as "3", although payForOrder was given it empty.
    const NewOrder made{*published, response, *buyer, payType.empty() ? "3" : payType, call.field("coupon_id"),
                        total, payment.reduction, call.now};
    // On this path neither the order nor the "chosen" status is written here; the order's row
    // travels with the payment as its purpose.
    if (payment.throughPayApp) // the god is booked once the pay app's payment is made
        return succeeded(openPayment(call, payType, payment.paid,
                                     playOrderPurpose(newOrderRow(call.world, made), call.field("coupon_id"), orderId)));
    // From here on another choice for this request is refused with kCodeOrderExists.
    createOrder(call.world, made);
    (*published)["status"] = "chosen";
    (*published)["order_id"] = orderId;
    call.changed = true;
    return succeeded(orderId);
}

} // namespace

// The window excludes its end: at exactly "created" plus kResponseWindowSeconds the request is
// closed. A row without "created" counts from 0.
bool openAt(const nlohmann::json& published, std::time_t now)
{
    return textOf(published, "status") == "open" && now < published.value("created", std::time_t{0}) + kResponseWindowSeconds;
}

void noteRequestsPublished(WorldState& world, std::time_t start)
{
    // The ids are gathered first, so that no row is edited while the table is being walked.
    std::vector<std::string> ids;
    for (const auto& [id, published] : world.rows("requests").items())
        if (published.contains("created_minutes_ago"))
            ids.push_back(id);
    // Rows that give their age in minutes get a "created" counted back from `start`, which openAt
    // and the due times need; rows without that field are left alone.
    for (const auto& id : ids)
        dateMinutesAgo(*world.request(id), "created_minutes_ago", "created", start);
}

// Null for an unknown order, for one `buyer` is not among the buyers of, and for one without a
// detail. The pointer leads into the world's own row, so it must not be kept across changes to
// that row.
const nlohmann::json* buyersOrderDetail(const WorldState& world, const std::string& id, const std::string& buyer)
{
    const auto* order = world.order(id);
    if (!order || !listHas(order->value("buyers", nlohmann::json::array()), buyer) || !order->contains("detail"))
        return nullptr;
    return &(*order)["detail"];
}

// Appends a response and returns it in place. The reference is good only until the next one is
// appended, and "due" is left to the caller.
nlohmann::json& addResponse(nlohmann::json& published, const std::string& godId)
{
    // Reading a missing key here creates it as null, which is then turned into an array.
    auto& responses = published["responses"];
    if (!responses.is_array())
        responses = nlohmann::json::array();
    nlohmann::json response{{"god_id", godId}};
    // The id is the request's id followed by the response's place: request "12" with one response
    // gives its next the id "122". It is worked out before the append, and it stays unique within
    // the request only as long as responses are not removed.
    response["response_id"] = textOf(published, "id") + std::to_string(responses.size() + 1);
    for (const char* field : {"play_category", "play_category_name", "game_name", "begin_time", "play_poi_name", "hours"})
        response[field] = textOf(published, field);
    response["request_god_gender"] = textOf(published, "god_gender");
    response["request_price"] = textOf(published, "god_price");
    response["order_status"] = "6";
    responses.push_back(std::move(response));
    return responses.back();
}

void addRequestMethods(WorldMethodTable& table)
{
    table["CustomerRequestGod"] = publish;
    table["CustomerGetResponseList"] = responseList;
    table["CancelRidIro"] = cancelRequest;
    table["GetRequestOrderDetail"] = requestDetail;
    table["CustomerConfirmResponseV3"] = chooseAndPay;
}

} // namespace devserver
