// The bodies the store, seat and event screens send, for the methods the world draws from its rows alone.
#include "WorldChecker.h"

namespace devserver {
namespace {

// Where the client stands when it lists stores: the centre of the seed's city.
const nlohmann::json kClientPlace{{"lat", "31.2304"}, {"lng", "121.4737"}};

// A store list of `type` with the fields that type asks for, as the store screens send it.
nlohmann::json storeListBody(const std::string& type, const std::string& page, nlohmann::json asked = nlohmann::json::object())
{
    nlohmann::json body{{"type", type},  {"pageno", page}, {"pagesize", "20"}, {"keyword", ""}, {"cityid", ""},
                        {"areaid", ""}, {"circleid", ""}, {"can_reserve", "1"}};
    // The later update wins, so `asked` overrides both the blanks and the place: a "city" list
    // starts with an empty "cityid" and ends with "2".
    body.update(kClientPlace);
    body.update(asked);
    return body;
}

} // namespace

std::map<std::string, std::vector<nlohmann::json>> placeScreenBodies(const WorldState& world)
{
    std::map<std::string, std::vector<nlohmann::json>> bodies;
    // This reference stays valid while other methods are added below, because inserting into a
    // std::map does not move its elements.
    auto& lists = bodies["GetShopList"];
    // Two pages of four lists each make eight bodies, whatever stores the world has.
    for (const char* page : {"0", "1"}) {
        for (const char* type : {"often", "near"})
            lists.push_back(storeListBody(type, page));
        lists.push_back(storeListBody("city", page, {{"cityid", "2"}}));
        lists.push_back(storeListBody("search", page, {{"keyword", "网咖"}}));
    }
    // Two stores in one area add the same "area" body twice; nothing here removes the repeat.
    for (const auto& [id, store] : world.rows("stores").items()) {
        lists.push_back(storeListBody("area", "0", {{"areaid", textOf(store, "area_id")}}));
        lists.push_back(storeListBody("bizcircle", "0", {{"circleid", textOf(store, "circle_id")}}));
        bodies["GetShopSeat"].push_back({{"shopid", id}});
        // Each manager adds two bodies, one per order list, under his own token; a store without
        // "managers" adds none.
        for (const auto& manager : store.value("managers", nlohmann::json::array()))
            for (const char* method : {"GetStoreReserveOrderList", "GetStorePlayOrderList"})
                bodies[method].push_back({{"token", manager}, {"store_id", id}, {"pageno", "0"}, {"pagesize", "20"}});
    }
    for (const char* category : {"9", "101", "201"}) {
        nlohmann::json body{{"city_id", "2"}, {"cat_id", category}, {"search_word", ""}};
        body.update(kClientPlace);
        bodies["GetCityCatStoreList"].push_back(body);
    }
    for (const char* page : {"0", "1"})
        bodies["GetReserveList"].push_back({{"pageno", page}, {"pagesize", "20"}});
    // A reservation whose owner has no account is left out, as there would be no one to ask for
    // it.
    for (const auto& [id, reservation] : world.rows("reservations").items())
        if (world.user(textOf(reservation, "owner")))
            bodies["GetReserveOrder"].push_back({{"token", textOf(reservation, "owner")}, {"reserveid", id}});
    // The token is set here, so forEachRead() reads each body once, as that account, instead of
    // repeating it for every account.
    for (const auto& [token, account] : world.rows("users").items())
        bodies["GetNearUsers"].push_back({{"token", token}, {"pageno", "0"}, {"pagesize", "500"}});
    // An empty object still counts as one body; without an entry the method would never be asked.
    bodies["GetActiveToFace"].push_back(nlohmann::json::object());
    for (const auto& [id, signedUp] : world.rows("event_orders").items())
        bodies["GetActiveOrderInfo"].push_back({{"token", textOf(signedUp, "buyer")}, {"request_id", id}});
    // These three append to the same map, so a method named both here and there keeps the bodies
    // of both.
    addOrderScreenBodies(world, bodies);
    addRatingScreenBodies(world, bodies);
    addListScreenBodies(world, bodies);
    return bodies;
}

} // namespace devserver
