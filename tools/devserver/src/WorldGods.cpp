// The god's side: the grab list of published requests, grabbing one (the god's response then
// stands among the request's responses, so the buyer can choose him), and the direct orders a
// buyer places with one god, which wait for the god's answer.
#include "devserver/WorldGods.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldGodSwitches.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldMoney.h"
#include "devserver/WorldOrders.h"
#include "devserver/WorldPayments.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldPlaces.h"
#include "devserver/WorldRatings.h"
#include "devserver/WorldRequests.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <utility>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kCodeTaken = "8021";

// The god id of `person` (a people row); empty for someone who is no god.
std::string godIdOf(const nlohmann::json& person) { return isGod(person) ? textOf(person, "god_id") : std::string(); }

// The category of `categories` that serves `categoryId` (by id, else by the category's name).
const nlohmann::json* servedCategory(const nlohmann::json& categories, const std::string& categoryId, const std::string& categoryName)
{
    if (!categories.is_array())
        return nullptr;
    // The whole list is searched by id before any name is tried, so a namesake standing earlier
    // cannot win over the exact category. The result points into `categories`, which the caller
    // must keep alive.
    for (const auto& category : categories)
        if (textOf(category, "cat_id") == categoryId)
            return &category;
    for (const auto& category : categories)
        if (!categoryName.empty() && textOf(category, "cat_name") == categoryName)
            return &category;
    return nullptr;
}

// A god's answer in the shape the responses have ("god_id", "is_online", "god_info_in_response"), with
// the god's `icons`.
nlohmann::json godAnswer(const std::string& godId, const nlohmann::json& who, const nlohmann::json& place,
                         const nlohmann::json& category, const nlohmann::json& icons)
{
    // A price that is no amount counts as zero, and a free category shows "0.00" whatever its
    // price says.
    const auto price = centsFromText(textOf(category, "price")).value_or(0);
    return {{"god_id", godId},
            {"is_online", textOf(category, "is_online")},
            {"price_hint", ""},
            {"status", "1"},
            {"god_info_in_response",
             {{"god_token", textOf(who, "token")}, {"nickname", textOf(who, "nickname")}, {"gender", textOf(who, "gender")},
              {"birthday", textOf(who, "birthday")}, {"avatar", textOf(who, "avatar")}, {"sign", textOf(who, "sign")},
              {"lat", textOf(place, "lat")}, {"lng", textOf(place, "lng")}, {"is_show_distance", "1"},
              {"city_name", textOf(place, "city_name")}, {"cat_price", textOf(category, "is_free") == "1" ? "0.00" : textFromCents(price)},
              {"unit", textOf(category, "unit")}, {"cat_order_count", textOf(category, "order_count")},
              {"cat_score", textOf(category, "comment_rate")}, {"cat_level", textOf(category, "play_level")},
              {"comment_rate", textOf(category, "comment_rate")}, {"god_icons", icons}}}};
}

// Grabs ---------------------------------------------------------------------------------------

// Whether the god whose token is `godToken` responded to `published`.
bool answeredBy(const WorldState& world, const nlohmann::json& published, const std::string& godToken)
{
    const auto* god = world.person(godToken);
    const auto godId = god ? godIdOf(*god) : std::string();
    // Without this check an empty id would match a response that carries no "god_id".
    if (godId.empty())
        return false;
    for (const auto& response : published.value("responses", nlohmann::json::array()))
        if (textOf(response, "god_id") == godId)
            return true;
    return false;
}

// The choice is read from the order the request led to, not from the request itself; it is empty
// while there is no such order.
std::string chosenGod(const WorldState& world, const nlohmann::json& published)
{
    const auto* order = world.order(textOf(published, "order_id"));
    return order ? textOf((*order)["detail"], "god_token") : std::string();
}

// The metres from the god `godToken` to the place of `published`, as a grab row shows them; "" for
// a request played online or a god whose row says nowhere.
std::string grabDistance(const WorldState& world, const nlohmann::json& published, const std::string& godToken)
{
    const auto place = positionOf({{"lat", textOf(published, "play_poi_lat")}, {"lng", textOf(published, "play_poi_lng")}});
    const auto* god = world.person(godToken);
    const auto from = god ? positionOf(*god) : std::nullopt;
    // The place's name decides whether a request is played online, so coordinates alone give no
    // distance.
    if (textOf(published, "play_poi_name").empty() || !place || !from)
        return {};
    return std::to_string(std::llround(metresBetween(*from, *place)));
}

// The row of `published` in the grab list of the god `godToken`, who serves it with `category`, on
// `now`; its buyer's facts are drawn from the buyer's row (renderPeople).
nlohmann::json grabRow(const WorldState& world, const nlohmann::json& published, const std::string& godToken,
                       const nlohmann::json& category, std::time_t now)
{
    const auto buyerToken = textOf(published, "buyer");
    const auto* buyer = world.person(buyerToken);
    const auto chosen = chosenGod(world, published);
    // Whether the request is still open matters only until a god is chosen. After that the row
    // says "7" to the chosen god and "8" to the others, even if the time has passed.
    std::string requestStatus = openAt(published, now) ? "6" : "10";
    if (textOf(published, "status") == "chosen")
        requestStatus = chosen == godToken ? "7" : "8";
    const bool free = textOf(category, "is_free") == "1" || textOf(published, "is_free") == "1";
    // Hours are read in hundredths, just as prices are read in cents. So "1.5" hours is 150, and
    // at "30.00" the fee is 3000 * 150 / 100 = 4500 cents, shown as "45.00".
    const auto hours = centsFromText(textOf(published, "hours")).value_or(0);
    const auto price = centsFromText(textOf(category, "price")).value_or(0);
    const bool online = textOf(published, "play_poi_name").empty();
    const auto userId = world.userIdOf(buyerToken);
    // Here "status" is this god's own standing: "2" when he was chosen, "1" when he has only
    // responded, "0" when he has done neither. Being chosen is tested first, since a chosen god
    // has usually responded as well.
    nlohmann::json row{{"play_order_id", textOf(published, "id")},
                       {"status", chosen == godToken ? "2" : answeredBy(world, published, godToken) ? "1" : "0"},
                       {"request_status", requestStatus},
                       {"create_time", serviceTime(published.value("created", std::time_t{0}))},
                       {"hours", textOf(published, "hours")},
                       {"unit", textOf(category, "unit")},
                       {"cat_icon", textOf(category, "cat_icon")},
                       {"customer_nickname", buyer ? textOf(*buyer, "nickname") : std::string()},
                       {"customer_avatar", ""},
                       {"customer_gender", ""},
                       {"customer_age", ""},
                       {"birthday", ""},
                       {"user_id", userId},
                       {"distance", grabDistance(world, published, godToken)},
                       {"is_free", free ? "1" : "0"},
                       {"is_online", online ? "1" : "0"},
                       {"price", free ? std::string() : textFromCents(price) + "元"},
                       {"total_fee", free ? "" : textFromCents(price * hours / 100)},
                       {"response_id", ""},
                       {"token", buyerToken},
                       {"customer_token", buyerToken}};
    // Merged after the row is built, so a key that the buyer's standing shares with the row takes
    // the standing's value.
    row.update(buyerStanding(world, userId));
    for (const char* field : {"begin_time", "play_category", "play_category_name", "play_poi_name", "play_poi_address",
                              "play_poi_lat", "play_poi_lng", "memo", "game_name"})
        row[field] = textOf(published, field);
    return row;
}

// The god the body names: the caller, a god whose god id the body's "god_id" must be.
const nlohmann::json* namedCallingGod(const WorldCall& call)
{
    // A wrong "god_id" gives null just as being no god does, so the callers answer both with the
    // same refusal.
    const auto* god = callingGod(call);
    return god && !godIdOf(*god).empty() && godIdOf(*god) == call.field("god_id") ? god : nullptr;
}

// Every request of `world` that others published in the categories of `god` and that reaches him
// (devserver/WorldGodSwitches.h), as his grab list shows it on `now`: the newest first (the later
// id first when two were published at once).
nlohmann::json grabRowsOf(const WorldState& world, const nlohmann::json& god, std::time_t now)
{
    const auto token = textOf(god, "token");
    // This local copy must live until the rows are built, because `listed` keeps pointers into it.
    const auto categories = godCategoryRows(world, god);
    // Each request with the god's category that serves it.
    std::vector<std::pair<const nlohmann::json*, const nlohmann::json*>> listed;
    // Requests that are chosen, cancelled or expired are not filtered out here; their rows tell
    // the god so by "request_status".
    for (const auto& published : world.rows("requests"))
        if (const auto buyer = textOf(published, "buyer"); buyer != token)
            if (const auto* category = servedCategory(categories, textOf(published, "play_category"), textOf(published, "play_category_name"));
                category && grabReaches(world, god, *category, buyer))
                listed.emplace_back(&published, category);
    // Only pointers are sorted, and the rows are built afterwards in that order. Ids are compared
    // as numbers, so that "10" counts as later than "9", which a comparison of text would reverse.
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
        const auto aTime = a.first->value("created", std::time_t{0});
        const auto bTime = b.first->value("created", std::time_t{0});
        return aTime != bTime ? aTime > bTime : countFromText(textOf(*a.first, "id")) > countFromText(textOf(*b.first, "id"));
    });
    auto rows = nlohmann::json::array();
    for (const auto& [published, category] : listed)
        rows.push_back(grabRow(world, *published, token, *category, now));
    return rows;
}

std::optional<nlohmann::json> grabList(WorldCall& call)
{
    const auto* god = namedCallingGod(call);
    if (auto refusal = refusalToNoGod(call, god))
        return refusal;
    // The full list is built and sorted before it is cut, so the pages follow one order across the
    // whole list.
    auto page = pageOf(grabRowsOf(call.world, *god, call.now), call.body, 10);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(std::move(*page));
}

// A grab of a request the world published: the god's response joins the request's responses.
std::optional<nlohmann::json> grabPublished(WorldCall& call, nlohmann::json& published, const nlohmann::json& god)
{
    const auto token = call.field("token");
    if (textOf(published, "buyer") == token)
        return refused("8020", "不能抢自己的订单");
    // Tested before the check for "open", which a chosen request would fail too and so be reported
    // as cancelled instead of taken.
    if (textOf(published, "status") == "chosen")
        return refused(kCodeTaken, "该订单已被其他大神抢走");
    if (textOf(published, "status") != "open")
        return refused("8020", "订单已取消");
    if (!openAt(published, call.now))
        return refused("8020", "订单已过期");
    // Keeps a god to one response for each request, however often he sends the grab.
    if (answeredBy(call.world, published, token))
        return refused("8020", "你已抢过该订单");
    // Proves that he serves the category before anything is written; the same answer fills his
    // page below if he needs one.
    auto answer = GodOffers(call.world).of(godIdOf(god), textOf(published, "play_category"));
    if (!answer)
        return refused("8020", "你还没有开通该品类");
    // This is a copy of the response, so the update below feeds the god's page only and leaves the
    // response in the request as it was added.
    auto response = addResponse(published, godIdOf(god));
    // A god known only by his people row gets a page made from his answer, stored under his god
    // id. A page that already exists is not touched.
    if (!call.world.god(godIdOf(god))) {
        response.update(*answer);
        call.world.put("gods", godIdOf(god)) = godPageFromResponse(response);
    }
    call.changed = true;
    return succeeded("1", "抢单成功");
}

std::optional<nlohmann::json> grab(WorldCall& call)
{
    const auto* god = namedCallingGod(call);
    if (auto refusal = refusalToNoGod(call, god))
        return refusal;
    // Points at the world's own row, not at a copy, so the response added by grabPublished stays
    // in the request.
    auto* published = call.world.request(call.field("play_order_id"));
    if (!published)
        return refused(kCodeRequestGone, "订单不存在");
    return grabPublished(call, *published, *god);
}

// Direct orders ---------------------------------------------------------------------------------

// "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd HH:mm" as seconds on the service's own clock face.
std::optional<std::time_t> clockFace(const std::string& text)
{
    for (const char* format : {"%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M"}) {
        // Cleared for each format, so that a failed first try leaves nothing behind and a text
        // without seconds reads as second zero.
        std::tm read{};
        std::istringstream in(text);
        in >> std::get_time(&read, format);
        // The whole text must be used up: the short format would otherwise accept a time with
        // seconds and drop them. The failure test has to come before peek, which itself marks a
        // stream already at its end as failed.
        if (!in.fail() && in.peek() == std::char_traits<char>::eof())
            return timegm(&read);
    }
    return std::nullopt;
}

// The inverse of clockFace. Both convert as if the text were UTC, so the host's time zone never
// shifts the hour, and seconds are always written: "18:30" comes back as "18:30:00" on the same
// day.
std::string clockFaceText(std::time_t time)
{
    std::tm shown{};
    gmtime_r(&time, &shown);
    std::ostringstream out;
    out << std::put_time(&shown, "%Y-%m-%d %H:%M:%S");
    return out.str();
}

// What a direct order asks for.
struct DirectTerms {
    std::string begin; // as sent
    std::string hours; // a positive number with at most two decimals
};

// The order the caller places with the body's god, paid as the body says; it waits for the god.
std::optional<nlohmann::json> placeDirectOrder(WorldCall& call, const DirectTerms& terms)
{
    auto* buyer = call.caller();
    if (!buyer)
        return notSignedIn();
    // Comes after the sign-in check but before any payment, so a scripted refusal costs the buyer
    // nothing.
    if (auto refusal = call.scriptedRefusal())
        return refusal;
    // Parsed here even though directOrder has done so already, because CreateVipPlayOrder passes
    // its text on unread.
    const auto begin = clockFace(terms.begin);
    const auto hours = centsFromText(terms.hours);
    if (!begin || !hours || *hours == 0)
        return refused("8020", "请选择时间");
    const auto category = call.field("play_category");
    // The offer is drawn up from the world's own rows, so the price charged is the god's and not
    // one named in the body.
    auto answer = GodOffers(call.world).of(call.field("god_id"), category);
    if (!answer)
        return refused("8020", "大神不存在或未开通该品类");
    const auto& info = (*answer)["god_info_in_response"];
    if (textOf(info, "god_token") == call.field("token"))
        return refused("8020", "不能给自己下单");
    // The price is in cents and the hours in hundredths, hence the division: "25.50" for "1.5"
    // hours is 2550 * 150 / 100 = 3825 cents. A fraction of a cent is dropped. A free category has
    // the price "0.00" and so a total of zero.
    const auto total = centsFromText(textOf(info, "cat_price")).value_or(0) * *hours / 100;
    const auto payType = call.field("pay_type").empty() ? std::string("3") : call.field("pay_type");
    // Taken before the payment because the bill names it; the same id then serves the request, the
    // order's row and the reply.
    const auto id = call.world.takeId("next_request_id");
    const auto categoryName = categoryNameOf(call.world, category);
    const OrderBill bill{category, textOf(info, "city_name"), total, id,
                         orderMemo(categoryName, shortTextFromCents(*hours), categoryUnitOf(call.world, category))};
    // Yields either a refusal or the payment made. The refusal is returned before any order is
    // built, so an order that could not be paid for leaves no row.
    auto paying = payForOrder(call, *buyer, bill, payType);
    if (const auto* refusal = std::get_if<nlohmann::json>(&paying))
        return *refusal;
    const auto payment = std::get<OrderPayment>(paying);
    // Has the shape of a published request because newOrderRow builds from one. It is not put
    // among the world's requests, so it turns up in no grab list.
    const nlohmann::json request{{"id", id},
                                 {"play_category", category},
                                 {"play_category_name", categoryName},
                                 {"begin_time", clockFaceText(*begin)},
                                 {"hours", shortTextFromCents(*hours)},
                                 {"play_poi_name", call.field("play_poi_name")},
                                 {"play_poi_lat", call.field("play_poi_lat")},
                                 {"play_poi_lng", call.field("play_poi_lng")},
                                 {"play_poi_address", call.field("play_poi_address")},
                                 {"memo", call.field("memo")},
                                 {"god_gender", "2"}};
    auto order = newOrderRow(call.world, {request, *answer, *buyer, payType, call.field("coupon_id"), total, payment.reduction, call.now});
    // A direct order waits for the god's answer ("ApprovePlayOrder").
    auto& detail = order["detail"];
    // These replace what newOrderRow filled in, so they must follow it. They must also come before
    // `order` is moved away below, as `detail` refers into it.
    detail["status"] = "1";
    detail["order_type"] = "1";
    detail["confirm_time"] = "";
    detail["is_show_complete"] = "0";
    detail["order_status_desc"] = "等待大神确认";
    call.changed = true;
    // On this path the finished order travels with the payment's purpose and is not yet among the
    // orders. The reply carries the data for paying beside the id, where the other path answers
    // with the id alone.
    if (payment.throughPayApp) // the order is made once the pay app's payment is
        return succeeded({{"pay_result", openPayment(call, payType, payment.paid, playOrderPurpose(std::move(order), call.field("coupon_id"), ""))},
                          {"play_order_id", id}});
    call.world.put("orders", id) = std::move(order);
    return succeeded(id);
}

std::optional<nlohmann::json> directOrder(WorldCall& call)
{
    const auto begin = clockFace(call.field("begin_time"));
    const auto end = clockFace(call.field("end_time"));
    // Times that cannot be read, or an end not after the beginning, are answered here, before
    // placeDirectOrder could check the sign-in. So that check is repeated, and a caller who is not
    // signed in is told that first.
    if (!begin || !end || *end <= *begin)
        return call.caller() ? refused("8020", "请选择时间") : notSignedIn();
    // Seconds become hundredths of an hour: 90 minutes is 5400 * 100 / 3600 = 150, passed on as
    // "1.50". The rest is cut off, so 50 minutes is "0.83", and a span under 36 seconds comes to
    // zero hours, which placeDirectOrder refuses.
    return placeDirectOrder(call, {call.field("begin_time"), textFromCents((*end - *begin) * 100 / 3600)});
}

} // namespace

// An unknown id gives an empty name, which servedCategory does not match by.
std::string categoryNameOf(const WorldState& world, const std::string& id)
{
    const auto* category = world.row("categories", id);
    return category ? textOf(*category, "cat_name") : std::string();
}

std::string categoryUnitOf(const WorldState& world, const std::string& id)
{
    const auto* category = world.row("categories", id);
    const auto unit = category ? textOf(*category, "unit") : std::string();
    // The hour stands in both for an unknown category and for one that names no unit.
    return unit.empty() ? "小时" : unit;
}

GodOffers::GodOffers(const WorldState& world) : world_(world)
{
    // Only people with a category list of their own are indexed; other gods are looked up by their
    // page. The index holds pointers into the world's people, so those rows must stay in place as
    // long as this object is used.
    for (const auto& person : world.rows("people"))
        if (const auto godId = textOf(person, "god_id"); !godId.empty() && person.contains("cat_list"))
            people_.emplace(godId, &person);
}

std::optional<nlohmann::json> GodOffers::of(const std::string& godId, const std::string& categoryId) const
{
    if (godId.empty())
        return std::nullopt;
    const auto name = categoryNameOf(world_, categoryId);
    // For a god with his own list that list is final: if it lacks the category he has no offer,
    // and his page is not consulted.
    if (const auto person = people_.find(godId); person != people_.end()) {
        const auto* category = servedCategory((*person->second)["cat_list"], categoryId, name);
        return category ? std::optional(godAnswer(godId, *person->second, *person->second, *category, godIconsOf(world_, *person->second)))
                        : std::nullopt;
    }
    if (const auto* page = world_.god(godId)) {
        const auto& category = page->value("cat_model", nlohmann::json::object());
        // A page holds a single category, and it serves when either its id or its name fits.
        if (textOf(category, "cat_id") != categoryId && textOf(category, "cat_name") != name)
            return std::nullopt;
        const auto* person = world_.person(textOf(*page, "token"));
        const auto icon = textOf(category, "cat_icon");
        // A god with a people row shows the icons of all his categories; one known only by his
        // page shows the icon of its single category, if it has one.
        const auto icons = person ? godIconsOf(world_, *person) : icon.empty() ? nlohmann::json::array() : nlohmann::json::array({icon});
        return godAnswer(godId, *page, *page, category, icons);
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, nlohmann::json>> grabRowsFor(const WorldState& world, const nlohmann::json& published)
{
    std::vector<std::pair<std::string, nlohmann::json>> rows;
    const auto buyer = textOf(published, "buyer");
    // Walks the accounts rather than the people, so a god in the world who has no account gets no
    // row.
    for (const auto& [token, account] : world.rows("users").items()) {
        const auto* person = world.person(token);
        if (token == buyer || !person || godIdOf(*person).empty())
            continue;
        // The row as it reads the moment the request is published.
        const auto categories = godCategoryRows(world, *person);
        // The same tests as in grabRowsOf, and they should change together, so that a god gets a
        // row here only for a request his own list would show as well.
        if (const auto* category = servedCategory(categories, textOf(published, "play_category"), textOf(published, "play_category_name"));
            category && grabReaches(world, *person, *category, buyer))
            rows.emplace_back(token, grabRow(world, published, token, *category, published.value("created", std::time_t{0})));
    }
    return rows;
}

void addGodMethods(WorldMethodTable& table)
{
    table["GodGetRequestList"] = grabList;
    table["GodConfrirmRequst"] = grab;
    table["CreatePlayOrderV3"] = directOrder;
    // Differs from CreatePlayOrderV3 only in taking the hours as sent instead of working them out
    // from an end time; the rest of the path is shared.
    table["CreateVipPlayOrder"] = [](WorldCall& call) { return placeDirectOrder(call, {call.field("begin_time"), call.field("hours")}); };
}

} // namespace devserver
