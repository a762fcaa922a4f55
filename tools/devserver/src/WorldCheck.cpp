/*
 * Asks the world the questions a client would ask and reports where its answers disagree. The list
 * checks take request bodies from servedBodies, ask for each list, and open every order, group,
 * store or person found there as the same caller, comparing ids and names. Disagreements are
 * gathered as texts in the checker's faults. checkWorld runs these checks, auditWorld looks at
 * replies and at the rows themselves, and auditWorldSessions covers sessions; each uses a checker
 * of its own, so nothing remembered carries over between them.
 */
#include "devserver/WorldCheck.h"

#include "WorldChecker.h"
#include "devserver/WorldEnvelopeAudit.h"
#include "devserver/WorldEvents.h"
#include "devserver/WorldNotices.h"
#include "devserver/WorldGodIdAudit.h"
#include "devserver/WorldLedgerAudit.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldRatingAudit.h"
#include "devserver/WorldSeatAudit.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"

#include <algorithm>
#include <set>

namespace devserver {
namespace {

// The lists of people, and the lists of orders with the side of the order each shows.
const char* const kPeopleLists[] = {"GetCategoryGodList", "GetTop100GodList", "SearchGods",    "GetNearUsers",  "SearchFavoriteUserList",
                                    "GetFavoritesList",   "GetMapGodList",    "GetDongTaiList", "GetGodLoveLog"};
const char* const kOrderLists[] = {"GetBuyerOrderList", "GetSellerOrderList"};
const char* const kGroupLists[] = {"GetNearGroupList", "SearchGroup", "GetUserGroup"};

} // namespace

// Each listed order is opened with the token that asked for the list, since the detail has to work
// for that side of the order. An event order gets a second check that compares it with the listed
// row.
void WorldChecker::checkOrderLists()
{
    for (const char* method : kOrderLists)
        for (const auto& body : servedBodies(method)) {
            const auto reply = world_.answer(method, body);
            const auto& result = reply.value("result", nlohmann::json());
            // The two accepted shapes are an object holding "order_list" and a bare array.
            // Anything else counts as an empty list.
            const auto rows = result.is_object() ? result.value("order_list", nlohmann::json::array()) : result;
            for (const auto& row : rows.is_array() ? rows : nlohmann::json::array()) {
                const auto where = std::string(method) + " " + body.dump();
                checkOrder(textOf(body, "token"), textOf(row, "id"), where);
                if (textOf(row, "order_type") == kEventOrderType)
                    checkEventOrder(textOf(body, "token"), textOf(row, "id"), row, where);
            }
        }
}

// The replies differ in shape, so checkPeopleIn searches them whole. A method can be added to the
// list of names without telling this check where its people are.
void WorldChecker::checkPeopleLists()
{
    for (const char* method : kPeopleLists)
        for (const auto& body : servedBodies(method))
            checkPeopleIn(world_.answer(method, body), textOf(body, "token"), std::string(method) + " " + body.dump());
}

// Goes through a real request: publish, read the responses, open each god, cancel. Unlike the list
// checks it creates something in the world, so the cancel at the end has to be reached on every
// path; an early return would leave the request open.
void WorldChecker::checkResponses(const std::string& buyer)
{
    const auto published = world_.answer("CustomerRequestGod", {{"token", buyer}, {"play_category", "101"}, {"hours", "1"}});
    const auto id = textOf(published.value("result", nlohmann::json()), "play_order_id");
    const auto list = world_.answer("CustomerGetResponseList", {{"token", buyer}, {"request_id", id}});
    const auto responses = list.value("result", nlohmann::json()).value("response_list", nlohmann::json::array());
    // The fault does not end the method: the loop has nothing to walk and the cancel below still
    // runs.
    if (responses.empty())
        fault("no god responds to a published request");
    for (const auto& response : responses) {
        // The god is looked up in two ways, by "god_id" on the selection page and by "god_token"
        // in the profile, and both have to show the nickname given in the response.
        const auto nickname = textOf(response.value("god_info_in_response", nlohmann::json()), "nickname");
        const auto page = world_.answer("GetSelectGodInfo", {{"token", buyer}, {"god_id", textOf(response, "god_id")}, {"pageno", 0}});
        const auto shown = textOf(page.value("result", nlohmann::json()).value("god_info", nlohmann::json()), "nickname");
        if (shown != nickname)
            fault("the responding god " + nickname + " (" + textOf(response, "god_id") + ") opens the page of \"" + shown + "\"");
        checkPerson(buyer, textOf(response.value("god_info_in_response", nlohmann::json()), "god_token"), nickname,
                    "the responses");
    }
    world_.answer("CancelRidIro", {{"token", buyer}, {"request_id", id}});
}

// A group is opened as the caller who was shown it, and must come back with the same id and, where
// the list gave one, the same name.
void WorldChecker::checkGroupLists()
{
    for (const char* method : kGroupLists)
        for (const auto& body : servedBodies(method)) {
            const auto reply = world_.answer(method, body);
            const auto& groups = reply.value("result", nlohmann::json());
            for (const auto& group : groups.is_array() ? groups : nlohmann::json::array())
                checkGroup(textOf(body, "token"), textOf(group, "id"), textOf(group, "name"), std::string(method) + " " + body.dump());
        }
}

// The two store lists are read before the reservations, because they fill the set of known stores
// that each reservation is then held against. In the other order every reservation would be
// reported as being at an unlisted store.
void WorldChecker::checkStores(const std::string& viewer)
{
    std::set<std::string> stores;
    const auto checkStoresIn = [&](const nlohmann::json& listed, const std::string& asker, const std::string& where) {
        for (const auto& store : listed.is_array() ? listed : nlohmann::json::array()) {
            // The first address seen for a name is kept, so a later store of the same name does
            // not replace it.
            storeAddresses_.emplace(textOf(store, "name"), textOf(store, "address"));
            // The insert succeeds only the first time an id turns up, so a store found in several
            // lists has its seats asked for once, as the first asker and with that list named in
            // any fault.
            if (stores.insert(textOf(store, "id")).second)
                checkSeats(asker, textOf(store, "id"), textOf(store, "name"), where);
        }
    };
    // A list asked by no one in particular is asked as `viewer`.
    const auto asked = [&](const std::string& method) {
        auto bodies = servedBodies(method);
        for (auto& body : bodies)
            if (textOf(body, "token").empty())
                body["token"] = viewer;
        // The bodies are copies with the token filled in, so the fault texts built from them show
        // the request as it was really asked.
        return bodies;
    };
    for (const auto& body : asked("GetShopList"))
        checkStoresIn(world_.answer("GetShopList", body).value("result", nlohmann::json()), textOf(body, "token"),
                      "GetShopList " + body.dump());
    for (const auto& body : asked("GetCityCatStoreList")) {
        const auto& result = world_.answer("GetCityCatStoreList", body).value("result", nlohmann::json());
        checkStoresIn(result.is_object() ? result.value("recommand_store_list", nlohmann::json()) : nlohmann::json(),
                      textOf(body, "token"), "GetCityCatStoreList " + body.dump());
    }
    for (const auto& body : asked("GetReserveList")) {
        const auto& result = world_.answer("GetReserveList", body).value("result", nlohmann::json());
        const auto rows = result.is_object() ? result.value("reserve_list", nlohmann::json()) : nlohmann::json();
        // A reservation can earn two kinds of fault here: one from opening it, and one for a store
        // that neither list above contains.
        for (const auto& row : rows.is_array() ? rows : nlohmann::json::array()) {
            const auto where = "GetReserveList " + body.dump();
            checkReservation(textOf(body, "token"), textOf(row, "id"), textOf(row, "store_id"), where);
            if (!stores.contains(textOf(row, "store_id")))
                fault(where + " shows the reservation " + textOf(row, "id") + " at the store " + textOf(row, "store_id") +
                      ", which no list shows");
        }
    }
}

// One notice may carry an order, a group invitation and an applicant, and each part present is
// checked on its own. Parts that are absent come out as empty ids and are passed over.
void WorldChecker::checkNotices()
{
    for (const auto& body : noticeBodies()) {
        const auto viewer = textOf(body, "token");
        const auto where = "GetIncNotify " + body.dump();
        const auto notices = world_.answer("GetIncNotify", body).value("result", nlohmann::json());
        for (const auto& notice : notices.is_array() ? notices : nlohmann::json::array()) {
            if (const auto order = textOf(notice.value("play_order_model", nlohmann::json()), "id"); !order.empty())
                checkOrder(viewer, order, where);
            const auto invitation = notice.value("invite_group_model", nlohmann::json());
            if (const auto group = textOf(invitation, "group_id"); !group.empty())
                checkGroup(viewer, group, textOf(invitation, "group_name"), where);
            // No test for an empty token is needed, as checkPerson returns on one. The empty
            // nickname means that only the existence of a profile is checked.
            checkPerson(viewer, textOf(notice.value("group_apply_model", nlohmann::json()), "user_token"), "", where);
        }
    }
}

// Starts from the rows instead of a list, so it also reaches accounts and orders that no list
// shows.
void WorldChecker::checkAccounts()
{
    // Accounts and orders are both walked in this one snapshot, while the questions in between go
    // to the world itself.
    const auto world = world_.snapshot();
    for (const auto& [token, account] : world.rows("users").items()) {
        if (textOf(world_.answer("GetMemberInfo", {{"token", token}}), "code") != "8000")
            fault("the account " + token + " has no member data");
        checkPerson(token, token, "", "the accounts");
    }
    // Viewers without an account are skipped, since no one could ask as them. Only the reply's
    // code is looked at here, not which order it holds.
    for (const auto& [id, order] : world.rows("orders").items())
        for (const auto& viewer : order["viewers"])
            if (world.user(viewer.get<std::string>()) && textOf(world_.answer("GetPlayOrderDetail", {{"token", viewer}, {"play_order_id", id}}), "code") != "8000")
                fault("the order " + id + " has no detail for " + viewer.get<std::string>());
}

// Pairs every account with every ask: three accounts and two asks give six bodies, grouped by
// account. The inner loop takes each ask by value, so the token is written into a copy and the
// asks stay unchanged.
std::vector<nlohmann::json> WorldChecker::accountBodies(const std::vector<nlohmann::json>& asks) const
{
    std::vector<nlohmann::json> bodies;
    const auto world = world_.snapshot();
    for (const auto& [account, row] : world.rows("users").items())
        for (auto body : asks) {
            body["token"] = account;
            bodies.push_back(std::move(body));
        }
    return bodies;
}

// Each account asks once per notice category, so two accounts give four bodies. Both asks carry
// the start of 1970 as their "update_time".
std::vector<nlohmann::json> WorldChecker::noticeBodies() const
{
    return accountBodies({{{"notify_category", kOrderNotices}, {"update_time", "1970-01-01 00:00:00"}},
                          {{"notify_category", kSystemNotices}, {"update_time", "1970-01-01 00:00:00"}}});
}

// Joins the bodies set for the method in placeBodies_ with the "when" conditions of its fixture
// file, without duplicates. Candidates with "when" {"token": "a"}, with no "when", and with
// {"token": "a"} again give two bodies: that one and an empty object. Without a fixture file only
// the bodies of placeBodies_ remain.
std::vector<nlohmann::json> WorldChecker::servedBodies(const std::string& method) const
{
    const auto asked = placeBodies_.find(method);
    auto bodies = asked != placeBodies_.end() ? asked->second : std::vector<nlohmann::json>();
    const auto text = ns::Files::read(fixtures_ / (method + ".json"));
    if (!text)
        return bodies;
    const auto fixture = ns::JsonReader::parse(*text);
    // A fixture that is not an array stands for one candidate without conditions and so yields the
    // empty body. Candidates that are not objects, and a "when" that is not one, yield nothing.
    for (const auto& candidate : fixture.is_array() ? fixture : nlohmann::json::array({nlohmann::json::object()}))
        if (const auto when = candidate.is_object() ? candidate.value("when", nlohmann::json::object()) : nlohmann::json();
            when.is_object() && std::find(bodies.begin(), bodies.end(), when) == bodies.end())
            bodies.push_back(when);
    return bodies;
}

// The id is compared as well as the code, because a reply can succeed and still describe a
// different order.
void WorldChecker::checkOrder(const std::string& token, const std::string& id, const std::string& where)
{
    const auto detail = world_.answer("GetPlayOrderDetail", {{"token", token}, {"play_order_id", id}});
    if (textOf(detail, "code") != "8000" || textOf(detail.value("result", nlohmann::json()), "id") != id)
        fault("the order " + id + " of " + where + " has no detail");
}

// An empty token is accepted without a fault, so callers can pass on whatever a listing holds. An
// empty nickname limits the check to whether a profile opens.
void WorldChecker::checkPerson(const std::string& viewer, const std::string& token, const std::string& nickname, const std::string& where)
{
    if (token.empty())
        return;
    const auto shown = profileName(viewer, token);
    if (!shown)
        fault(where + " lists " + token + ", who has no profile");
    else if (!nickname.empty() && *shown != nickname)
        fault(where + " lists " + nickname + " (" + token + "), whose profile is \"" + *shown + "\"'s");
}

// Answers are remembered per viewer and token, because one person turns up in many lists. A name
// that changes during the checker's life is therefore not noticed after the first look.
std::optional<std::string> WorldChecker::profileName(const std::string& viewer, const std::string& token)
{
    const auto key = std::pair(viewer, token);
    if (const auto known = profileNames_.find(key); known != profileNames_.end())
        return known->second;
    const auto profile = world_.answer("GetUserProfile", {{"token", viewer}, {"user_token", token}});
    const auto shown = textOf(profile, "code") == "8000" ? std::optional(textOf(profile.value("result", nlohmann::json()), "nickname"))
                                                         : std::nullopt;
    // A missing profile is remembered too, so it is asked for once, yet each list that shows the
    // person still gets its own fault.
    profileNames_.emplace(key, shown);
    return shown;
}

// Reports at most one fault: the name is compared only when the right group opened, as the name of
// a wrong one would say nothing more.
void WorldChecker::checkGroup(const std::string& viewer, const std::string& id, const std::string& name, const std::string& where)
{
    const auto detail = world_.answer("GetGroupDetail", {{"token", viewer}, {"group_id", id}});
    const auto& group = detail.value("result", nlohmann::json());
    if (textOf(detail, "code") != "8000" || textOf(group, "id") != id)
        fault(where + " shows the group " + id + ", which opens the group " + textOf(group, "id"));
    else if (!name.empty() && textOf(group, "name") != name)
        fault(where + " shows the group " + name + " (" + id + "), which opens \"" + textOf(group, "name") + "\"");
}

// A store without seats is a fault in itself, and the check ends there because there is no seat
// whose owner could be compared.
void WorldChecker::checkSeats(const std::string& viewer, const std::string& id, const std::string& name, const std::string& where)
{
    const auto reply = world_.answer("GetShopSeat", {{"token", viewer}, {"shopid", id}});
    const auto& seats = reply.value("result", nlohmann::json());
    if (textOf(reply, "code") != "8000" || !seats.is_array() || seats.empty())
        return fault(where + " shows the store " + name + " (" + id + "), which has no seats");
    // The search stops at the first seat of another store, so a store gets one such fault however
    // many of its areas are wrong.
    const auto foreign = std::find_if(seats.begin(), seats.end(), [&](const nlohmann::json& seat) { return textOf(seat, "store_id") != id; });
    if (foreign != seats.end())
        fault(where + " shows the store " + name + " (" + id + "), whose area " + textOf(*foreign, "region_name") + " is the store " +
              textOf(*foreign, "store_id") + "'s");
}

// The id is settled before the store: comparing the store of a reservation other than the one
// asked for would give a second, misleading fault.
void WorldChecker::checkReservation(const std::string& viewer, const std::string& id, const std::string& store, const std::string& where)
{
    const auto reply = world_.answer("GetReserveOrder", {{"token", viewer}, {"reserveid", id}});
    const auto& result = reply.value("result", nlohmann::json());
    const auto reservation = result.is_object() ? result.value("reserve", nlohmann::json()) : nlohmann::json();
    if (textOf(reply, "code") != "8000" || textOf(reservation, "id") != id)
        fault(where + " shows the reservation " + id + ", which opens the reservation " + textOf(reservation, "id"));
    else if (textOf(reservation, "store_id") != store)
        fault(where + " shows the reservation " + id + " at the store " + store + ", which opens it at the store " +
              textOf(reservation, "store_id"));
}

// Walks the whole reply, lists and objects alike, and ends at plain values. The viewer and the
// text naming the request are passed down unchanged, so a person found deep inside is still
// reported against the list that was asked.
void WorldChecker::checkPeopleIn(const nlohmann::json& reply, const std::string& viewer, const std::string& where)
{
    if (reply.is_array()) {
        for (const auto& item : reply)
            checkPeopleIn(item, viewer, where);
        return;
    }
    if (!reply.is_object())
        return;
    // Any object with a filled "nickname" is taken for a person. The walk goes on into its fields
    // afterwards, so people nested inside a person's entry are checked as well.
    if (const auto nickname = textOf(reply, "nickname"); !nickname.empty())
        checkPerson(viewer, tokenOfListing(reply), nickname, where);
    for (const auto& [key, value] : reply.items())
        checkPeopleIn(value, viewer, where);
}

// All checks share one checker, so profiles looked up by an early check are reused by later ones,
// and the faults come out in the order of the calls below. checkStores goes first and fills the
// checker's store addresses.
std::vector<std::string> checkWorld(World& world, const std::filesystem::path& fixtures, const std::string& buyer)
{
    WorldChecker checker(world, fixtures);
    checker.checkStores(buyer);
    checker.checkEvents(buyer);
    checker.checkOrderLists();
    checker.checkPeopleLists();
    checker.checkResponses(buyer);
    checker.checkConversations(buyer);
    checker.checkGroupLists();
    checker.checkFeedLists();
    checker.checkFeedMessages();
    checker.checkFeedBadges();
    checker.checkNotices();
    checker.checkAccounts();
    return checker.faults;
}

// Combines two sources: faults in the replies, found through the checker, and faults in the stored
// rows, found by the audit functions. The reply faults come first in the result.
std::vector<std::string> auditWorld(World& world, const std::filesystem::path& fixtures)
{
    WorldChecker checker(world, fixtures);
    checker.auditReplies();
    auto faults = std::move(checker.faults);
    world.read([&faults](const WorldState& state) {
        // The braced list is built in full before the loop starts, so every audit runs on the same
        // state. Its elements must share one type, so an audit added here has to return the same
        // kind of list.
        for (const auto& rowFaults : {auditRatingRows(state), auditCategoryOrderCounts(state), auditCategoryRatings(state), auditOrderGods(state),
                                      auditOrderBuyers(state), auditPeopleGodIds(state), auditEnvelopeRows(state), auditBalances(state), auditMovementSides(state),
                                      auditReservationTakers(state)})
            faults.insert(faults.end(), rowFaults.begin(), rowFaults.end());
    });
    return faults;
}

std::vector<std::string> auditWorldSessions(World& world, const std::filesystem::path& fixtures)
{
    WorldChecker checker(world, fixtures);
    checker.auditSessions();
    // The faults are a member of a local object, which a plain return would copy; the move hands
    // the list over instead.
    return std::move(checker.faults);
}

} // namespace devserver
