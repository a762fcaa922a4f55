#pragma once
// The reader behind the consistency check (devserver/WorldCheck.h): each check reads lists the
// world serves, through the world's own methods and with the bodies their fixtures answer, and
// notes each fault it finds. Split by concern: WorldCheck.cpp (orders, people, groups, stores,
// notices, accounts), WorldCheckFeeds.cpp, WorldCheckEvents.cpp, WorldCheckConversations.cpp and
// WorldCheckReplies.cpp (the audit of every reply's people).
#include "devserver/World.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

/// The bodies the store, seat and event screens send to the methods the world draws from its rows
/// alone (no fixture file): by method, each as the client sends it, with the "token" of the
/// account it is asked as where only that account may ask (a record's owner, a store's manager),
/// else without one (asked as every account). In WorldCheckStores.cpp.
std::map<std::string, std::vector<nlohmann::json>> placeScreenBodies(const WorldState& world);
/// Adds to `bodies` those the order centre and the god's order list send, as every account and
/// under every filter, a page at a time to past the end, and each god's grab list. In WorldCheckOrders.cpp.
void addOrderScreenBodies(const WorldState& world, std::map<std::string, std::vector<nlohmann::json>>& bodies);
/// Adds to `bodies` those the rating lists ("GetPlayOrderRateList", "GetBuyerRateList") and the
/// person look-up ("GetUserSimpleInfo") are asked with, for everyone the world knows. In
/// WorldCheckRatings.cpp.
void addRatingScreenBodies(const WorldState& world, std::map<std::string, std::vector<nlohmann::json>>& bodies);
/// Adds to `bodies` those the people, feed, group, god, order, money and chat screens send to the
/// lists and details the world draws from its rows (each feed, group, order and red envelope by its
/// id). In WorldCheckLists.cpp.
void addListScreenBodies(const WorldState& world, std::map<std::string, std::vector<nlohmann::json>>& bodies);

class WorldChecker {
public:
    WorldChecker(World& world, std::filesystem::path fixtures)
        : world_(world), fixtures_(std::move(fixtures)),
          placeBodies_(world.read([](const WorldState& state) { return placeScreenBodies(state); }))
    {
    }

    // Each order row opens its detail; an event order's also its event order detail. Runs after
    // checkStores and checkEvents, which learn the stores and the event tiles.
    void checkOrderLists();
    // Each person a people list shows has the profile of the name listed.
    void checkPeopleLists();
    // The gods that respond to a request of `buyer` open their own pages under their names; publishes
    // and cancels that request.
    void checkResponses(const std::string& buyer);
    // Each party of the IM conversations is a person or service account the world knows; each
    // message is delivered showing its writer and reader with their own names and pictures (a
    // person's the profile of that name), and a team's group (its "grouptoken") opens the group of
    // its name. In WorldCheckConversations.cpp.
    void checkConversations(const std::string& viewer);
    // Each group a list shows opens its own detail.
    void checkGroupLists();
    // Each store a list shows opens its own seats; each reservation listed opens its own record, at
    // a store the lists show. A list asked by no one in particular is asked as `viewer`.
    void checkStores(const std::string& viewer);
    // Each notice's order opens its detail for the user it is sent to, each invitation its group and
    // each join request its applicant.
    void checkNotices();
    // Each feed a timeline, a user's feed list or a profile shows opens its own detail, by the same
    // author.
    void checkFeedLists();
    // Each feed message of every account tells its reader of a comment or a love on a feed of the
    // reader's own, or of an answer to the reader's comment, by someone of the world.
    void checkFeedMessages();
    // Each feed badge counts the new feed messages its reader gets, with the latest one's avatar.
    void checkFeedBadges();
    // Each event tile and event item opens its own page, one the service serves; an item's place is
    // a store the store lists show, and signing up for it makes an event order with its detail. Runs
    // after checkStores, which learns the stores.
    void checkEvents(const std::string& viewer);
    // Each account has its profile and member data, each order its detail for each of its viewers
    // with an account.
    void checkAccounts();
    // Every reply of every list and detail ("Get...", "Search...") to every account, and every case
    // of a fixture the world serves as it is, draws each person it lists with the facts of their
    // row, and lists no one and nothing the world does not know.
    void auditReplies();
    // The same replies as the wire gives them, every account signed in with a session of its own:
    // no reply to one account shows the session of another.
    void auditSessions();

    /// What the checks found wrong, one line a fault.
    std::vector<std::string> faults;

private:
    void fault(const std::string& text) { faults.push_back(text); }
    // The bodies a list is asked with: those its screens send (placeScreenBodies), and each case's
    // "when" of its fixture, an empty body for a case that answers every other body.
    std::vector<nlohmann::json> servedBodies(const std::string& method) const;
    /// Each of `asks` as every account asks it (its "token" added).
    std::vector<nlohmann::json> accountBodies(const std::vector<nlohmann::json>& asks) const;
    /// Every account's "GetIncNotify" of each channel from the beginning.
    std::vector<nlohmann::json> noticeBodies() const;
    // Whether the feed message `message` to `reader` is an answer to a comment of the reader's on
    // the feed it names.
    bool answersCommentOf(const std::string& reader, const nlohmann::json& message);
    void checkOrder(const std::string& token, const std::string& id, const std::string& where);
    void checkPerson(const std::string& viewer, const std::string& token, const std::string& nickname, const std::string& where);
    // Each service account that is a person of the world (a customer service) shows one name and
    // one picture in its chats, in its IM user info and on its profile as `viewer` opens it. In
    // WorldCheckConversations.cpp.
    void checkServiceAccounts(const std::string& viewer);
    // The party `party` of a conversation is shown as `name` with the picture at `avatar`: a
    // person's profile has that name and his row that picture, a service account's identity (its
    // row, or a customer service's people row) both.
    void checkParty(const std::string& viewer, const std::string& party, const std::string& name, const std::string& avatar,
                    const std::string& where);
    // The avatar at `address` shown for the person `token` is the picture of his row.
    void checkOwnAvatar(const std::string& token, const std::string& address, const std::string& where);
    // The nickname the profile of `token` shows `viewer`; nothing when it has no profile. Asked once
    // for each viewer and person, as most people are listed many times.
    std::optional<std::string> profileName(const std::string& viewer, const std::string& token);
    void checkGroup(const std::string& viewer, const std::string& id, const std::string& name, const std::string& where);
    void checkSeats(const std::string& viewer, const std::string& id, const std::string& name, const std::string& where);
    void checkReservation(const std::string& viewer, const std::string& id, const std::string& store, const std::string& where);
    // The feeds of `rows`, each by `author` (when a list is one person's) or by the author its row names.
    void checkFeedsIn(const nlohmann::json& rows, const std::string& viewer, const std::string& author, const std::string& where);
    // The feed `id` opens its own detail, by `author` when one is given; the first time, also its
    // author's profile and those of its lovers and commenters. The author of its detail; empty when
    // it has none.
    std::string checkFeed(const std::string& viewer, const std::string& id, const std::string& author, const std::string& where);
    void checkCommenter(const std::string& viewer, const nlohmann::json& comment, const std::string& where);
    // A made-up avatar shown beside `nickname` stands for that name (the fixtures' own picture files
    // stand for whoever they show).
    void checkAvatar(const std::string& address, const std::string& nickname, const std::string& where);
    // The page at `address` is one the service serves, headed `name`.
    void checkEventPage(const std::string& address, const std::string& name, const std::string& where);
    // An event item's page, the places of its fields, and the event order a sign-up by balance makes.
    void checkEventItem(const std::string& viewer, const nlohmann::json& item);
    // The event order `id` opens its detail, at a store, on a page the service serves and under the
    // name of the tile that shows that page; the detail shows the place, time and amount of its list
    // `row` (when a list shows it).
    void checkEventOrder(const std::string& viewer, const std::string& id, const nlohmann::json& row, const std::string& where);
    // A place named by an event is a store the store lists show, at the same address. Runs after
    // checkStores, which learns the stores.
    void checkPlace(const std::string& name, const std::string& address, const std::string& where);
    void checkPeopleIn(const nlohmann::json& reply, const std::string& viewer, const std::string& where);
    // Notes each fault of `reply`, `method`'s answer to `body`, against the rows of `state`: its
    // people, accounts, god cards, things, dealings and notices.
    void auditReply(const WorldState& state, const std::string& method, const nlohmann::json& body, const nlohmann::json& reply);
    // Each case of the fixtures of `methods`, which the world answers from their fixtures alone (no
    // method of its own draws the reply) and which change the world or may: its reply as the world
    // serves it, its people drawn from their rows, without calling the method.
    void auditFixtureCases(const WorldState& state, const std::vector<std::string>& methods);
    // Each read of every list and detail ("Get...", "Search...") the audit makes, as `read(method,
    // body)`: the bodies its screens send, each as the account it names or as every account.
    void forEachRead(const WorldState& state, const std::function<void(const std::string& method, const nlohmann::json& body)>& read);

    World& world_;
    std::filesystem::path fixtures_;
    // The place screens' bodies by method, as the world stood when the check began.
    std::map<std::string, std::vector<nlohmann::json>> placeBodies_;
    std::set<std::string> checkedFeeds_;
    // (viewer, token) -> the nickname of that person's profile, nothing for none.
    std::map<std::pair<std::string, std::string>, std::optional<std::string>> profileNames_;
    // Name -> address of each store a store list shows.
    std::map<std::string, std::string> storeAddresses_;
    // Page address -> name of each event tile.
    std::map<std::string, std::string> eventNames_;
};

} // namespace devserver
