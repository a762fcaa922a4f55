// The bodies the people, feed, group, god, order, money and chat screens send to the lists and details
// the world draws from its rows alone, for the check and the reply audit.
#include "WorldChecker.h"

namespace devserver {
namespace {

// As the screens ask, by method: a body with a "token" is asked as that account, one without as
// every account.
const nlohmann::json& listScreenAsks()
{
    // Parsed once, at the first call: a local static is initialised a single time, even with
    // several threads. Malformed text throws there, at run time, and not when the program is
    // built. The parser takes no comments by default, so notes cannot stand inside the text. Each
    // key is a method and its array holds whole request bodies. Page numbers occur both as 0 and
    // as "0", which are different JSON values, so an edit should keep the kind that is there.
    static const auto asks = nlohmann::json::parse(R"({
        "GetBlackUserList": [{}],
        "GetFansList": [{}],
        "GetFavoritesList": [{"pagesize": "0"}, {"pageno": "0", "pagesize": "1000"}, {"pageno": "0"}, {"pageno": "1"},
                             {"pageno": "2"}, {}],
        "SearchFavoriteUserList": [{"keyword": "小"}, {"keyword": "小北"}, {}],
        "SearchUser": [{"keyword": "阿狸"}, {"keyword": "13800000001"}, {}],
        "GetMemberInfo": [{}],
        "GetDongTaiList": [{"type": "", "pageno": "0"}, {"type": "", "pageno": "1"}, {"type": "near", "pageno": "0"},
                           {"type": "near", "pageno": "1"}, {"type": "favorite", "pageno": "0"},
                           {"type": "favorite", "pageno": "1"}, {}],
        "GetUserDongTaiList": [{"user_token": "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f", "pageno": "1"},
                               {"user_token": "3e9a5c7b1d2f4a6c8e0b2d4f6a8c0e2b", "pageno": "1"},
                               {"token": "9f86d081884c7d659a2feaa0c55ad015", "pageno": 0},
                               {"token": "9f86d081884c7d659a2feaa0c55ad015", "pageno": 1}, {}],
        "GetNearGroupList": [{"pageno": "0", "tags": [""]}, {"pageno": "1", "tags": [""]}, {"pageno": "0", "tags": ["台球"]},
                             {"pageno": "0", "tags": ["王者荣耀"]}, {"pageno": "0", "tags": ["英雄联盟"]},
                             {"pageno": "0", "tags": ["桌游"]}, {"pageno": "0", "tags": ["剧本杀"]},
                             {"pageno": "0", "tags": ["篮球"]}, {"pageno": "0", "tags": ["羽毛球"]},
                             {"pageno": "0", "tags": ["密室逃脱"]}, {}],
        "SearchGroup": [{"keyword": "台球"}, {"keyword": "开黑"}, {}],
        "GetUserGroup": [{"pagesize": "0"}, {"pagesize": "100"}],
        "GetCategoryGodList": [{"gender": "1", "pageno": "0"}, {"gender": "0", "pageno": "0"}, {"gender": "", "pageno": "0"},
                               {"gender": "", "pageno": "1"}, {}],
        "GetTop100GodList": [{}],
        "GetMapGodList": [{}],
        "SearchGods": [{"pageno": "0"}, {"pageno": "1"}, {}],
        "GetGodLoveLog": [{"god_id": "2001", "pageno": "0"}, {"god_id": "2001", "pageno": "1"}, {}],
        "GetGodPlayCatStatus": [{}],
        "GetSelectGodInfo": [{"token": "9f86d081884c7d659a2feaa0c55ad015", "god_id": "301", "pageno": 0},
                             {"token": "9f86d081884c7d659a2feaa0c55ad015", "god_id": "302", "pageno": 0},
                             {"token": "9f86d081884c7d659a2feaa0c55ad015"}, {}],
        "GetRequestOrderDetail": [{"token": "9f86d081884c7d659a2feaa0c55ad015", "request_id": "5041"},
                                  {"token": "9f86d081884c7d659a2feaa0c55ad015"}, {}],
        "GetGodJournalList": [{"pageno": "0"}, {"pageno": "1"}, {}],
        "GetKvrLocalAccountJournal": [{"token": "9f86d081884c7d659a2feaa0c55ad015", "clientType": "1", "pageno": "0"},
                                      {"token": "9f86d081884c7d659a2feaa0c55ad015", "clientType": "1", "pageno": "1"},
                                      {"token": "9f86d081884c7d659a2feaa0c55ad015", "clientType": "2", "pageno": "0"},
                                      {"token": "9f86d081884c7d659a2feaa0c55ad015", "clientType": "3", "pageno": "0"},
                                      {"token": "9f86d081884c7d659a2feaa0c55ad015", "clientType": "4", "pageno": "0"},
                                      {"token": "9f86d081884c7d659a2feaa0c55ad015", "clientType": "5", "pageno": "0"},
                                      {"token": "9f86d081884c7d659a2feaa0c55ad015"}, {}],
        "GetRechargeList": [{"token": "9f86d081884c7d659a2feaa0c55ad015", "pageno": "0", "account_type": "1"},
                            {"token": "9f86d081884c7d659a2feaa0c55ad015"}, {}],
        "GetUserCouponList": [{"token": "9f86d081884c7d659a2feaa0c55ad015", "coupon_type": "1", "limit_cat_id": "201",
                               "limit_city_name": "上海"},
                              {"token": "9f86d081884c7d659a2feaa0c55ad015", "coupon_type": "1", "limit_cat_id": "101",
                               "limit_city_name": "上海"},
                              {"token": "9f86d081884c7d659a2feaa0c55ad015", "coupon_type": "1", "coupon_status": "1",
                               "pageno": "0", "limit_cat_id": "", "charge_type": ""},
                              {"token": "9f86d081884c7d659a2feaa0c55ad015", "coupon_type": "2", "charge_type": "kvr"},
                              {"token": "9f86d081884c7d659a2feaa0c55ad015", "coupon_type": "2", "charge_type": "vurn"},
                              {"token": "9f86d081884c7d659a2feaa0c55ad015", "coupon_status": "2", "pageno": "0"},
                              {"token": "9f86d081884c7d659a2feaa0c55ad015", "coupon_status": "2"},
                              {"token": "9f86d081884c7d659a2feaa0c55ad015", "coupon_status": "1", "pageno": "0"},
                              {"token": "9f86d081884c7d659a2feaa0c55ad015"}, {}]
    })");
    // The reference stays valid after the return because a static lives until the program ends.
    // Callers share this one value, which is why it is const.
    return asks;
}

} // namespace

// Appends to bodies and clears nothing, so it can share the map with the other functions that add
// bodies, but a second call on the same map would double each entry. The bodies come from two
// sources. Fixed asks stand in listScreenAsks, so a new screen's ask is added there. The rest
// follow the world's rows, so a new order, feed, group or envelope is covered without an edit. An
// order's viewers count only when they are strings with a user account: of "a", 7 and "b", where
// only "a" has one, a single body results.
void addListScreenBodies(const WorldState& world, std::map<std::string, std::vector<nlohmann::json>>& bodies)
{
    // operator[] creates the list of a method seen for the first time, and inserting at the end
    // keeps what is already there. GetUserGroup has two asks, so a list of three bodies grows to
    // five. The value must be an array even for a single ask, since iterating over an object would
    // append its field values instead of the object.
    for (const auto& [method, asked] : listScreenAsks().items())
        bodies[method].insert(bodies[method].end(), asked.begin(), asked.end());
    // Each order's detail as each of its viewers with an account opens it, and an order no one has.
    for (const auto& [id, order] : world.rows("orders").items())
        for (const auto& viewer : order.value("viewers", nlohmann::json::array()))
            if (viewer.is_string() && world.user(viewer.get<std::string>()))
                bodies["GetPlayOrderDetail"].push_back({{"token", viewer}, {"play_order_id", id}});
    // This body has an account but no play_order_id, so the reply to a request that names no order
    // is covered as well. It stands outside the loop and is added even when the world has no
    // orders.
    bodies["GetPlayOrderDetail"].push_back({{"token", "9f86d081884c7d659a2feaa0c55ad015"}});
    // With neither token nor order id, this is the barest request. Under the rule stated at
    // listScreenAsks, a body without a token is asked as every account.
    bodies["GetPlayOrderDetail"].push_back(nlohmann::json::object());
    // Each feed's detail and comments, and each group's page, as every account opens them.
    for (const auto& [id, feed] : world.rows("feeds").items())
        for (const char* method : {"GetDongTaiDetail", "GetDongTaiReplyList"})
            bodies[method].push_back({{"dongtai_id", id}});
    // The row's key serves as the group_id and the row itself is not read, so two groups give two
    // bodies whatever their rows hold. No token is set, unlike in the order details above, where
    // each body is tied to one viewer.
    for (const auto& [id, group] : world.rows("groups").items())
        bodies["GetGroupDetail"].push_back({{"group_id", id}});
    // Each red envelope's record, as every account asks for it: the two sides of its chat see it.
    for (const auto& [id, envelope] : world.rows("envelopes").items())
        bodies["GetCashGiveDetail"].push_back({{"cash_give_id", id}});
}

} // namespace devserver
