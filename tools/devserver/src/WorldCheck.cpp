#include "devserver/WorldCheck.h"

#include "devserver/WebPages.h"
#include "devserver/WorldPeople.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace devserver {
namespace {

// The lists of people, and the lists of orders with the side of the order each shows.
const char* const kPeopleLists[] = {"GetCategoryGodList", "GetTop100GodList", "SearchGods",    "GetNearUsers",  "SearchFavoriteUserList",
                                    "GetFavoritesList",   "GetMapGodList",    "GetDongTaiList", "GetGodLoveLog"};
const char* const kOrderLists[] = {"GetBuyerOrderList", "GetSellerOrderList"};
// The order type of an event order, which opens the event order's detail.
constexpr const char* kEventOrderType = "4";

class WorldChecker {
public:
    WorldChecker(World& world, std::filesystem::path fixtures) : world_(world), fixtures_(std::move(fixtures)) {}

    // Each order row opens its detail; an event order's also its event order detail. Runs after
    // checkStores and checkEvents, which learn the stores and the event tiles.
    void checkOrderLists()
    {
        for (const char* method : kOrderLists)
            for (const auto& body : servedBodies(method)) {
                const auto reply = world_.answer(method, body);
                const auto& result = reply.value("result", nlohmann::json());
                const auto rows = result.is_object() ? result.value("order_list", nlohmann::json::array()) : result;
                for (const auto& row : rows.is_array() ? rows : nlohmann::json::array()) {
                    const auto where = std::string(method) + " " + body.dump();
                    checkOrder(textOf(body, "token"), textOf(row, "id"), where);
                    if (textOf(row, "order_type") == kEventOrderType)
                        checkEventOrder(textOf(body, "token"), textOf(row, "id"), row, where);
                }
            }
    }

    void checkPeopleLists()
    {
        for (const char* method : kPeopleLists)
            for (const auto& body : servedBodies(method))
                checkPeopleIn(world_.answer(method, body), textOf(body, "token"), std::string(method) + " " + body.dump());
    }

    void checkResponses(const std::string& buyer)
    {
        const auto published = world_.answer("CustomerRequestGod", {{"token", buyer}, {"play_category", "101"}, {"hours", "1"}});
        const auto id = textOf(published.value("result", nlohmann::json()), "play_order_id");
        const auto list = world_.answer("CustomerGetResponseList", {{"token", buyer}, {"request_id", id}});
        const auto responses = list.value("result", nlohmann::json()).value("response_list", nlohmann::json::array());
        if (responses.empty())
            fault("no god responds to a published request");
        for (const auto& response : responses) {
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

    // Each chat partner and team sender of the IM conversations has the profile of the name the
    // chat shows; each team's group (its "grouptoken") opens the group of its name.
    void checkConversations(const std::string& viewer)
    {
        const auto text = ns::Files::read(fixtures_ / "im" / "conversations.json");
        const auto conversations = text ? ns::JsonReader::parse(*text) : nlohmann::json();
        if (!conversations.is_object())
            return fault("the IM conversations cannot be read");
        for (const auto& message : conversations.value("messages", nlohmann::json::array())) {
            const auto ext = message.value("ext", nlohmann::json::object());
            if (message.value("team", false))
                checkGroup(viewer, textOf(ext, "grouptoken"), textOf(ext, "nameTo"), "the IM team " + textOf(message, "session"));
            const bool mine = textOf(message, "from") == "@me";
            const auto account = mine ? textOf(message, "session") : textOf(message, "from");
            if (account.starts_with("@") || (mine && message.value("team", false)))
                continue;
            checkPerson(viewer, account, textOf(ext, mine ? "nameTo" : "name"), "the IM conversation " + textOf(message, "session"));
        }
    }

    // Each group a list shows opens its own detail.
    void checkGroupLists()
    {
        for (const auto& body : servedBodies("GetNearGroupList")) {
            const auto reply = world_.answer("GetNearGroupList", body);
            const auto& groups = reply.value("result", nlohmann::json());
            for (const auto& group : groups.is_array() ? groups : nlohmann::json::array())
                checkGroup(textOf(body, "token"), textOf(group, "id"), textOf(group, "name"), "GetNearGroupList " + body.dump());
        }
    }

    // Each store a list shows opens its own seats; each reservation listed opens its own record, at
    // a store the lists show.
    void checkStores()
    {
        std::set<std::string> stores;
        const auto checkStoresIn = [&](const nlohmann::json& listed, const std::string& viewer, const std::string& where) {
            for (const auto& store : listed.is_array() ? listed : nlohmann::json::array()) {
                storeAddresses_.emplace(textOf(store, "name"), textOf(store, "address"));
                if (stores.insert(textOf(store, "id")).second)
                    checkSeats(viewer, textOf(store, "id"), textOf(store, "name"), where);
            }
        };
        for (const auto& body : servedBodies("GetShopList"))
            checkStoresIn(world_.answer("GetShopList", body).value("result", nlohmann::json()), textOf(body, "token"),
                          "GetShopList " + body.dump());
        for (const auto& body : servedBodies("GetCityCatStoreList")) {
            const auto& result = world_.answer("GetCityCatStoreList", body).value("result", nlohmann::json());
            checkStoresIn(result.is_object() ? result.value("recommand_store_list", nlohmann::json()) : nlohmann::json(),
                          textOf(body, "token"), "GetCityCatStoreList " + body.dump());
        }
        for (const auto& body : servedBodies("GetReserveList")) {
            const auto& result = world_.answer("GetReserveList", body).value("result", nlohmann::json());
            const auto rows = result.is_object() ? result.value("reserve_list", nlohmann::json()) : nlohmann::json();
            for (const auto& row : rows.is_array() ? rows : nlohmann::json::array()) {
                const auto where = "GetReserveList " + body.dump();
                checkReservation(textOf(body, "token"), textOf(row, "id"), textOf(row, "store_id"), where);
                if (!stores.contains(textOf(row, "store_id")))
                    fault(where + " shows the reservation " + textOf(row, "id") + " at the store " + textOf(row, "store_id") +
                          ", which no list shows");
            }
        }
    }

    // Each notice's order opens its detail for the user it is sent to, each invitation its group and
    // each join request its applicant.
    void checkNotices()
    {
        for (const auto& body : servedBodies("GetIncNotify")) {
            const auto viewer = textOf(body, "token");
            const auto where = "GetIncNotify " + body.dump();
            const auto& notices = world_.answer("GetIncNotify", body).value("result", nlohmann::json());
            for (const auto& notice : notices.is_array() ? notices : nlohmann::json::array()) {
                if (const auto order = textOf(notice.value("play_order_model", nlohmann::json()), "id"); !order.empty())
                    checkOrder(viewer, order, where);
                const auto invitation = notice.value("invite_group_model", nlohmann::json());
                if (const auto group = textOf(invitation, "group_id"); !group.empty())
                    checkGroup(viewer, group, textOf(invitation, "group_name"), where);
                checkPerson(viewer, textOf(notice.value("group_apply_model", nlohmann::json()), "user_token"), "", where);
            }
        }
    }

    // Each feed a timeline, a user's feed list or a profile shows opens its own detail, by the same
    // author.
    void checkFeedLists()
    {
        for (const auto& body : servedBodies("GetDongTaiList"))
            checkFeedsIn(world_.answer("GetDongTaiList", body).value("result", nlohmann::json()), textOf(body, "token"), "",
                         "GetDongTaiList " + body.dump());
        for (const auto& body : servedBodies("GetUserDongTaiList"))
            checkFeedsIn(world_.answer("GetUserDongTaiList", body).value("result", nlohmann::json()), textOf(body, "token"),
                         textOf(body, "user_token"), "GetUserDongTaiList " + body.dump());
        for (const auto& body : servedBodies("GetUserProfile")) {
            const auto profile = world_.answer("GetUserProfile", body).value("result", nlohmann::json());
            if (profile.is_object())
                checkFeedsIn(profile.value("dongtai_list", nlohmann::json()), textOf(body, "token"), textOf(profile, "token"),
                             "the profile of " + textOf(profile, "nickname"));
        }
    }

    // Each feed message tells its reader of a comment or a love on a feed of the reader's own, by
    // someone of the world.
    void checkFeedMessages()
    {
        for (const auto& body : servedBodies("GetUserReplyList")) {
            const auto reader = textOf(body, "token");
            const auto where = "GetUserReplyList " + body.dump();
            const auto messages = world_.answer("GetUserReplyList", body).value("result", nlohmann::json());
            for (const auto& message : messages.is_array() ? messages : nlohmann::json::array()) {
                const auto feed = textOf(message, "dongtai_id");
                if (const auto author = checkFeed(reader, feed, "", where); !author.empty() && author != reader)
                    fault(where + " tells " + reader + " of the feed " + feed + ", which is " + author + "'s");
                checkCommenter(reader, message, where);
            }
        }
    }

    // Each event tile and event item opens a page the service serves; an item's place is a store the
    // store lists show, and signing up for it makes an event order with its detail. Runs after
    // checkStores, which learns the stores.
    void checkEvents(const std::string& viewer)
    {
        for (const auto& body : servedBodies("GetCategoryList")) {
            const auto result = world_.answer("GetCategoryList", body).value("result", nlohmann::json());
            const auto tiles = result.is_object() ? result.value("city_activity", nlohmann::json()) : nlohmann::json();
            for (const auto& tile : tiles.is_array() ? tiles : nlohmann::json::array()) {
                checkEventPage(textOf(tile, "h5_link_url"), "the event tile " + textOf(tile, "compain_name"));
                eventNames_.emplace(textOf(tile, "h5_link_url"), textOf(tile, "compain_name"));
            }
        }
        for (const auto& body : servedBodies("GetActiveToFace")) {
            const auto event = world_.answer("GetActiveToFace", body).value("result", nlohmann::json());
            const auto items = event.is_object() ? event.value("sub_item", nlohmann::json()) : nlohmann::json();
            for (const auto& item : items.is_array() ? items : nlohmann::json::array())
                checkEventItem(textOf(body, "token").empty() ? viewer : textOf(body, "token"), item);
        }
    }

    void checkAccounts()
    {
        const auto world = world_.snapshot();
        for (const auto& [token, account] : world.data["users"].items()) {
            if (textOf(world_.answer("GetMemberInfo", {{"token", token}}), "code") != "8000")
                fault("the account " + token + " has no member data");
            checkPerson(token, token, "", "the accounts");
        }
        for (const auto& [id, order] : world.data["orders"].items())
            for (const auto& viewer : order["viewers"])
                if (world.user(viewer.get<std::string>()) && textOf(world_.answer("GetPlayOrderDetail", {{"token", viewer}, {"play_order_id", id}}), "code") != "8000")
                    fault("the order " + id + " has no detail for " + viewer.get<std::string>());
    }

    std::vector<std::string> faults;

private:
    void fault(const std::string& text) { faults.push_back(text); }

    // The bodies a list's fixture answers: each case's "when", and an empty body for a case that
    // answers every other body.
    std::vector<nlohmann::json> servedBodies(const std::string& method) const
    {
        const auto text = ns::Files::read(fixtures_ / (method + ".json"));
        const auto fixture = text ? ns::JsonReader::parse(*text) : nlohmann::json();
        std::vector<nlohmann::json> bodies;
        for (const auto& candidate : fixture.is_array() ? fixture : nlohmann::json::array({nlohmann::json::object()}))
            if (const auto when = candidate.is_object() ? candidate.value("when", nlohmann::json::object()) : nlohmann::json(); when.is_object())
                bodies.push_back(when);
        return bodies;
    }

    void checkOrder(const std::string& token, const std::string& id, const std::string& where)
    {
        const auto detail = world_.answer("GetPlayOrderDetail", {{"token", token}, {"play_order_id", id}});
        if (textOf(detail, "code") != "8000" || textOf(detail.value("result", nlohmann::json()), "id") != id)
            fault("the order " + id + " of " + where + " has no detail");
    }

    void checkPerson(const std::string& viewer, const std::string& token, const std::string& nickname, const std::string& where)
    {
        if (token.empty())
            return;
        const auto shown = profileName(viewer, token);
        if (!shown)
            fault(where + " lists " + token + ", who has no profile");
        else if (!nickname.empty() && *shown != nickname)
            fault(where + " lists " + nickname + " (" + token + "), whose profile is \"" + *shown + "\"'s");
    }

    // The nickname the profile of `token` shows `viewer`; nothing when it has no profile. Asked once
    // for each viewer and person, as most people are listed many times.
    std::optional<std::string> profileName(const std::string& viewer, const std::string& token)
    {
        const auto key = std::pair(viewer, token);
        if (const auto known = profileNames_.find(key); known != profileNames_.end())
            return known->second;
        const auto profile = world_.answer("GetUserProfile", {{"token", viewer}, {"user_token", token}});
        const auto shown = textOf(profile, "code") == "8000" ? std::optional(textOf(profile.value("result", nlohmann::json()), "nickname"))
                                                             : std::nullopt;
        profileNames_.emplace(key, shown);
        return shown;
    }

    void checkGroup(const std::string& viewer, const std::string& id, const std::string& name, const std::string& where)
    {
        const auto detail = world_.answer("GetGroupDetail", {{"token", viewer}, {"group_id", id}});
        const auto& group = detail.value("result", nlohmann::json());
        if (textOf(detail, "code") != "8000" || textOf(group, "id") != id)
            fault(where + " shows the group " + id + ", which opens the group " + textOf(group, "id"));
        else if (!name.empty() && textOf(group, "name") != name)
            fault(where + " shows the group " + name + " (" + id + "), which opens \"" + textOf(group, "name") + "\"");
    }

    void checkSeats(const std::string& viewer, const std::string& id, const std::string& name, const std::string& where)
    {
        const auto reply = world_.answer("GetShopSeat", {{"token", viewer}, {"shopid", id}});
        const auto& seats = reply.value("result", nlohmann::json());
        if (textOf(reply, "code") != "8000" || !seats.is_array() || seats.empty())
            return fault(where + " shows the store " + name + " (" + id + "), which has no seats");
        const auto foreign = std::find_if(seats.begin(), seats.end(), [&](const nlohmann::json& seat) { return textOf(seat, "store_id") != id; });
        if (foreign != seats.end())
            fault(where + " shows the store " + name + " (" + id + "), whose area " + textOf(*foreign, "region_name") + " is the store " +
                  textOf(*foreign, "store_id") + "'s");
    }

    void checkReservation(const std::string& viewer, const std::string& id, const std::string& store, const std::string& where)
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

    // The feeds of `rows`, each by `author` (when a list is one person's) or by the author its row names.
    void checkFeedsIn(const nlohmann::json& rows, const std::string& viewer, const std::string& author, const std::string& where)
    {
        for (const auto& row : rows.is_array() ? rows : nlohmann::json::array()) {
            checkFeed(viewer, textOf(row, "id"), author.empty() ? textOf(row, "user_token") : author, where);
            for (const auto& comment : row.value("latest_comment_list", nlohmann::json::array()))
                checkCommenter(viewer, comment, where);
        }
    }

    // The feed `id` opens its own detail, by `author` when one is given; the first time, also its
    // author's profile and those of its lovers and commenters. The author of its detail; empty when
    // it has none.
    std::string checkFeed(const std::string& viewer, const std::string& id, const std::string& author, const std::string& where)
    {
        const auto reply = world_.answer("GetDongTaiDetail", {{"token", viewer}, {"dongtai_id", id}});
        const auto& feed = reply.value("result", nlohmann::json());
        if (textOf(reply, "code") != "8000" || textOf(feed, "id") != id) {
            fault(where + " shows the feed " + id + ", which has no detail");
            return {};
        }
        const auto writer = textOf(feed, "user_token");
        if (!author.empty() && writer != author)
            fault(where + " shows the feed " + id + " of " + author + ", whose detail is " + writer + "'s");
        if (!checkedFeeds_.insert(id).second)
            return writer;
        const auto about = "the feed " + id;
        checkPerson(viewer, writer, textOf(feed, "nickname"), about);
        const nlohmann::json page{{"token", viewer}, {"dongtai_id", id}, {"pageno", "0"}};
        const auto lovers = world_.answer("GetDongTaiZanList", page).value("result", nlohmann::json());
        for (const auto& lover : lovers.is_array() ? lovers : nlohmann::json::array()) {
            checkPerson(viewer, tokenOfListing(lover), textOf(lover, "nickname"), about + "'s lovers");
            checkAvatar(textOf(lover, "avatar"), textOf(lover, "nickname"), about + "'s lovers");
        }
        const auto comments = world_.answer("GetDongTaiReplyList", page).value("result", nlohmann::json());
        for (const auto& comment : comments.is_array() ? comments : nlohmann::json::array()) {
            checkCommenter(viewer, comment, about + "'s comments");
            if (const auto on = textOf(comment, "dongtai_id"); !on.empty() && on != id)
                fault(about + "'s comments hold the comment " + textOf(comment, "id") + " on the feed " + on);
        }
        return writer;
    }

    void checkCommenter(const std::string& viewer, const nlohmann::json& comment, const std::string& where)
    {
        checkPerson(viewer, textOf(comment, "replyer_token"), textOf(comment, "replyer_nickname"), where);
        checkAvatar(textOf(comment, "replyer_avatar"), textOf(comment, "replyer_nickname"), where);
    }

    // A made-up avatar shown beside `nickname` stands for that name (the fixtures' own picture files
    // stand for whoever they show).
    void checkAvatar(const std::string& address, const std::string& nickname, const std::string& where)
    {
        const auto path = pathBelowFiles(address);
        if (!path || nickname.empty() || std::filesystem::exists(fixtures_ / "files" / *path))
            return;
        if (const auto subject = world_.pictureSubject(*path); subject != nickname)
            fault(where + " shows " + nickname + " with the avatar " + *path + ", which stands for " + subject.value_or("nobody"));
    }

    void checkEventPage(const std::string& address, const std::string& where)
    {
        if (!isEventPage(address))
            fault(where + " opens the page \"" + address + "\", which the service does not serve");
    }

    // An event item's page, the places of its fields, and the event order a sign-up by balance makes.
    void checkEventItem(const std::string& viewer, const nlohmann::json& item)
    {
        const auto where = "the event item " + textOf(item, "huodong_name") + " (" + textOf(item, "id") + ")";
        checkEventPage(textOf(item, "huodong_url"), where);
        for (const auto& field : item.value("huodong_ext", nlohmann::json::array()))
            if (textOf(field, "value_type") == "address_model") {
                const auto place = ns::JsonReader::parse(textOf(field, "value"));
                checkPlace(textOf(place, "poi_name"), textOf(place, "poi_address"), where);
            }
        const auto signedUp = world_.answer("CreateActiveToOrder", {{"token", viewer},
                                                                    {"activity_id", textOf(item, "huodong_id")},
                                                                    {"activity_item_id", textOf(item, "id")},
                                                                    {"pay_type", "3"},
                                                                    {"activity_ext", nlohmann::json::array()}});
        if (textOf(signedUp, "code") == "8000")
            checkEventOrder(viewer, textOf(signedUp, "result"), nlohmann::json(), where + "'s sign-up");
    }

    // The event order `id` opens its detail, at a store, on a page the service serves and under the
    // name of the tile that shows that page; the detail shows the place, time and amount of its list
    // `row` (when a list shows it).
    void checkEventOrder(const std::string& viewer, const std::string& id, const nlohmann::json& row, const std::string& where)
    {
        const auto reply = world_.answer("GetActiveOrderInfo", {{"token", viewer}, {"request_id", id}});
        const auto& detail = reply.value("result", nlohmann::json());
        if (textOf(reply, "code") != "8000" || textOf(detail, "request_id") != id)
            return fault(where + " shows the event order " + id + ", which has no detail");
        const auto about = "the event order " + id;
        checkPlace(textOf(detail, "play_poi_name"), textOf(detail, "play_poi_address"), about);
        if (const auto page = textOf(detail, "activity_url"); !page.empty()) {
            checkEventPage(page, about);
            const auto tile = eventNames_.find(page);
            if (tile != eventNames_.end() && tile->second != textOf(detail, "activity_name"))
                fault(about + " names its event " + textOf(detail, "activity_name") + ", whose tile names it " + tile->second);
        }
        if (!row.is_object())
            return;
        for (const auto& [shown, detailed] : {std::pair{"play_poi_name", "play_poi_name"}, std::pair{"begin_time", "begin_time"}})
            if (textOf(row, shown) != textOf(detail, detailed))
                fault(where + " shows " + about + " with the " + shown + " " + textOf(row, shown) + ", its detail with " +
                      textOf(detail, detailed));
        if (centsFromText(textOf(row, "pay_fee")) != centsFromText(textOf(detail, "total_fee")))
            fault(where + " shows " + about + " paid " + textOf(row, "pay_fee") + ", its detail " + textOf(detail, "total_fee"));
    }

    // A place named by an event is a store the store lists show, at the same address. Runs after
    // checkStores, which learns the stores.
    void checkPlace(const std::string& name, const std::string& address, const std::string& where)
    {
        if (name.empty())
            return;
        const auto store = storeAddresses_.find(name);
        if (store == storeAddresses_.end())
            fault(where + " takes place at " + name + ", which no store list shows");
        else if (store->second != address)
            fault(where + " takes place at " + name + " at " + address + ", which the store lists show at " + store->second);
    }

    void checkPeopleIn(const nlohmann::json& reply, const std::string& viewer, const std::string& where)
    {
        if (reply.is_array()) {
            for (const auto& item : reply)
                checkPeopleIn(item, viewer, where);
            return;
        }
        if (!reply.is_object())
            return;
        if (const auto nickname = textOf(reply, "nickname"); !nickname.empty())
            checkPerson(viewer, tokenOfListing(reply), nickname, where);
        for (const auto& [key, value] : reply.items())
            checkPeopleIn(value, viewer, where);
    }

    World& world_;
    std::filesystem::path fixtures_;
    std::set<std::string> checkedFeeds_;
    // (viewer, token) -> the nickname of that person's profile, nothing for none.
    std::map<std::pair<std::string, std::string>, std::optional<std::string>> profileNames_;
    // Name -> address of each store a store list shows.
    std::map<std::string, std::string> storeAddresses_;
    // Page address -> name of each event tile.
    std::map<std::string, std::string> eventNames_;
};

} // namespace

std::vector<std::string> checkWorld(World& world, const std::filesystem::path& fixtures, const std::string& buyer)
{
    WorldChecker checker(world, fixtures);
    checker.checkStores();
    checker.checkEvents(buyer);
    checker.checkOrderLists();
    checker.checkPeopleLists();
    checker.checkResponses(buyer);
    checker.checkConversations(buyer);
    checker.checkGroupLists();
    checker.checkFeedLists();
    checker.checkFeedMessages();
    checker.checkNotices();
    checker.checkAccounts();
    return checker.faults;
}

} // namespace devserver
