#include "devserver/WorldStores.h"

#include "devserver/WorldMethods.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldReservations.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <variant>
#include <vector>

namespace devserver {
namespace {

// The keys of a store's row that are no fact a list shows.
constexpr const char* kStoreRowOnlyKeys[] = {"areas", "managers", "recommended"};

nlohmann::json storeMissing() { return refused("8020", "门店不存在"); }
nlohmann::json notTheStoresManager() { return refused("8021", "您不是该门店的店长"); }

// Whether `text` holds `part` (an empty part is in every text).
bool textHolds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A store listed: its id, its row and how far it is from the caller (metres; none when unknown).
struct ListedStore {
    std::string id;
    const nlohmann::json* row = nullptr;
    std::optional<double> metres;
};

std::optional<double> metresTo(const nlohmann::json& store, const std::optional<Position>& from)
{
    const auto at = positionOf(store);
    if (!from || !at)
        return std::nullopt;
    return metresBetween(*from, *at);
}

// The stores `keep` takes, nearest the caller first (those of no known distance last, by id).
std::vector<ListedStore> storesWhere(const WorldState& world, const nlohmann::json& body,
                                     const std::function<bool(const nlohmann::json&)>& keep)
{
    const auto from = callerPosition(world, body);
    std::vector<ListedStore> listed;
    for (const auto& [id, store] : world.rows("stores").items())
        if (keep(store))
            listed.push_back({id, &store, metresTo(store, from)});
    std::stable_sort(listed.begin(), listed.end(), [](const ListedStore& a, const ListedStore& b) {
        if (a.metres.has_value() != b.metres.has_value())
            return a.metres.has_value();
        return a.metres && *a.metres != *b.metres ? *a.metres < *b.metres : countFromText(a.id) < countFromText(b.id);
    });
    return listed;
}

// How often the person of `token` held a seat at each store.
std::map<std::string, std::int64_t> visitsOf(const WorldState& world, const std::string& token)
{
    std::map<std::string, std::int64_t> visits;
    for (const auto& [id, reservation] : world.rows("reservations").items())
        if (textOf(reservation, "owner") == token && !reservation.value("cancelled", false))
            ++visits[textOf(reservation, "store_id")];
    return visits;
}

// The store `id` as a store list shows it: its facts, its distance in metres from the caller's
// place ("" when either place is unknown) and how often the caller held a seat there ("count").
nlohmann::json storeShown(const std::string& id, const nlohmann::json& store, std::optional<double> metres,
                          const std::map<std::string, std::int64_t>& visits)
{
    auto shown = store;
    for (const char* key : kStoreRowOnlyKeys)
        shown.erase(key);
    shown["id"] = id;
    shown["distance"] = metres ? std::to_string(std::lround(*metres)) : "";
    const auto visited = visits.find(id);
    shown["count"] = std::to_string(visited == visits.end() ? 0 : visited->second);
    for (const char* key : {"poi_address", "poi_lat", "poi_lng", "poi_name", "user_id"})
        shown[key] = "";
    return shown;
}

// The area of the store `storeId` as its seat screen shows it: its facts and how many of its
// machines no running reservation holds ("machine_count"), of the store's `held` seats by area.
nlohmann::json areaShown(const std::string& storeId, const nlohmann::json& area, const std::map<std::string, std::int64_t>& held)
{
    auto shown = area;
    shown.erase("machines");
    const auto taken = held.find(textOf(area, "region_id"));
    const auto free = countFromText(textOf(area, "machines")) - (taken == held.end() ? 0 : taken->second);
    shown["store_id"] = storeId;
    shown["machine_count"] = std::to_string(std::max<std::int64_t>(free, 0));
    return shown;
}

// Whether the person of `token` manages `store`.
bool managesStore(const nlohmann::json& store, const std::string& token)
{
    return !token.empty() && listHas(store.value("managers", nlohmann::json::array()), token);
}

// The page `body` asks for of `listed`, each as the lists show it with the caller's `visits`; "8020"
// for a page size that is no number.
nlohmann::json storePage(const std::vector<ListedStore>& listed, const std::map<std::string, std::int64_t>& visits,
                         const nlohmann::json& body, const char* key = nullptr)
{
    auto shown = nlohmann::json::array();
    for (const auto& store : listed)
        shown.push_back(storeShown(store.id, *store.row, store.metres, visits));
    const auto page = pageOf(shown, body);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(key ? nlohmann::json{{key, *page}} : *page);
}

std::optional<nlohmann::json> storeList(WorldCall& call)
{
    const auto type = call.field("type");
    const bool reservable = call.field("can_reserve") == "1";
    const auto asked = [&](const nlohmann::json& store, const char* key, const char* field) {
        return textOf(store, key) == call.field(field);
    };
    std::function<bool(const nlohmann::json&)> kept;
    if (type == "near" || type == "often")
        kept = [](const nlohmann::json&) { return true; };
    else if (type == "city")
        kept = [&](const nlohmann::json& store) { return call.field("cityid").empty() || asked(store, "city_id", "cityid"); };
    else if (type == "area")
        kept = [&](const nlohmann::json& store) { return asked(store, "area_id", "areaid"); };
    else if (type == "bizcircle")
        kept = [&](const nlohmann::json& store) { return asked(store, "circle_id", "circleid"); };
    else if (type == "search")
        kept = [&](const nlohmann::json& store) {
            const auto keyword = call.field("keyword");
            return !keyword.empty() && (textHolds(textOf(store, "name"), keyword) || textHolds(textOf(store, "address"), keyword));
        };
    else
        return refused("8020", "参数错误");
    auto listed = storesWhere(call.world, call.body, [&](const nlohmann::json& store) {
        return (!reservable || textOf(store, "can_reserve") == "1") && kept(store);
    });
    const auto visits = visitsOf(call.world, call.field("token"));
    if (type == "often") {
        // The stores the caller held a seat at, the most often first.
        std::erase_if(listed, [&visits](const ListedStore& store) { return !visits.contains(store.id); });
        std::stable_sort(listed.begin(), listed.end(),
                         [&visits](const ListedStore& a, const ListedStore& b) { return visits.at(a.id) > visits.at(b.id); });
    }
    return storePage(listed, visits, call.body);
}

// The stores are the chain's public face: anyone may list them, signed in or not.

// The recommended stores of a city for an order of a category: those of the city (any city when
// none is named) whose category is the order's or the order's category's parent, whose name holds
// the search word, nearest the map's centre first.
std::optional<nlohmann::json> recommendedStores(WorldCall& call)
{
    const auto category = call.field("cat_id");
    const auto* categoryRow = call.world.row("categories", category);
    const auto parent = categoryRow ? textOf(*categoryRow, "parent_id") : std::string();
    const auto city = call.field("city_id");
    const auto word = call.field("search_word");
    const auto listed = storesWhere(call.world, call.body, [&](const nlohmann::json& store) {
        const auto storeCategory = textOf(store, "cat_id");
        return textOf(store, "recommended") == "1" && (city.empty() || textOf(store, "city_id") == city) &&
               (category.empty() || storeCategory == category || (!parent.empty() && storeCategory == parent)) &&
               textHolds(textOf(store, "name"), word);
    });
    return storePage(listed, visitsOf(call.world, call.field("token")), call.body, "recommand_store_list");
}

std::optional<nlohmann::json> storeSeats(WorldCall& call)
{
    const auto id = call.field("shopid");
    const auto* store = storeRow(call.world, id);
    if (!store)
        return storeMissing();
    auto areas = store->value("areas", nlohmann::json::array());
    std::stable_sort(areas.begin(), areas.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return countFromText(textOf(a, "orderno")) < countFromText(textOf(b, "orderno"));
    });
    const auto held = seatsHeldByArea(call.world, id);
    auto shown = nlohmann::json::array();
    for (const auto& area : areas)
        shown.push_back(areaShown(id, area, held));
    return succeeded(shown);
}

// The store the body's "store_id" names, when the caller manages it; else the refusal.
std::variant<const nlohmann::json*, nlohmann::json> managedStore(const WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto* store = storeRow(call.world, call.field("store_id"));
    if (!store)
        return storeMissing();
    if (!managesStore(*store, call.field("token")))
        return notTheStoresManager();
    return store;
}

// A managed store's list: the page `body` asks for of `rows`.
nlohmann::json managedPage(const nlohmann::json& rows, const nlohmann::json& body)
{
    const auto page = pageOf(rows, body);
    return page ? succeeded(*page) : refused("8020", "参数错误");
}

std::optional<nlohmann::json> storeReservations(WorldCall& call)
{
    const auto managed = managedStore(call);
    if (const auto* refusal = std::get_if<nlohmann::json>(&managed))
        return *refusal;
    return managedPage(storeReservationRows(call.world, call.field("store_id")), call.body);
}

// A side of a play order as the store's list shows it: the person's name and picture.
nlohmann::json playSide(const WorldState& world, const std::string& token)
{
    const auto* person = world.person(token);
    return {{"token", token}, {"nickname", person ? textOf(*person, "nickname") : ""}, {"avatar", person ? textOf(*person, "avatar") : ""}};
}

// The play orders made at the store: those a god took whose place is the store (by its name and
// address), the latest first.
std::optional<nlohmann::json> storePlayOrders(WorldCall& call)
{
    const auto managed = managedStore(call);
    if (const auto* refusal = std::get_if<nlohmann::json>(&managed))
        return *refusal;
    const auto& store = *std::get<const nlohmann::json*>(managed);
    std::vector<nlohmann::json> plays;
    for (const auto& [id, order] : call.world.rows("orders").items()) {
        const auto& detail = order.value("detail", nlohmann::json::object());
        if (textOf(detail, "god_token").empty() || textOf(detail, "play_poi_name") != textOf(store, "name") ||
            textOf(detail, "play_poi_address") != textOf(store, "address"))
            continue;
        plays.push_back({{"id", id}, {"begin_time", textOf(detail, "begin_time")},
                         {"hours", textOf(detail, "hours")}, {"status", textOf(detail, "status")},
                         {"god_model", playSide(call.world, textOf(detail, "god_token"))},
                         {"buyer_model", playSide(call.world, textOf(detail, "user_token"))}});
    }
    std::stable_sort(plays.begin(), plays.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return textOf(a, "begin_time") > textOf(b, "begin_time");
    });
    return managedPage(nlohmann::json(plays), call.body);
}

} // namespace

const nlohmann::json* storeRow(const WorldState& world, const std::string& id) { return world.row("stores", id); }

nlohmann::json managedStores(const WorldState& world, const std::string& token)
{
    auto managed = nlohmann::json::array();
    for (const auto& [id, store] : world.rows("stores").items())
        if (managesStore(store, token))
            managed.push_back({{"store_id", id}, {"store_name", textOf(store, "name")}});
    return managed;
}

const nlohmann::json* storeArea(const nlohmann::json& store, const std::string& regionId)
{
    const auto areas = store.find("areas");
    if (!store.is_object() || areas == store.end() || !areas->is_array())
        return nullptr;
    for (const auto& area : *areas)
        if (!regionId.empty() && textOf(area, "region_id") == regionId)
            return &area;
    return nullptr;
}

void addStoreMethods(WorldMethodTable& table)
{
    table["GetShopList"] = storeList;
    table["GetCityCatStoreList"] = recommendedStores;
    table["GetShopSeat"] = storeSeats;
    table["GetStoreReserveOrderList"] = storeReservations;
    table["GetStorePlayOrderList"] = storePlayOrders;
}

} // namespace devserver
