// The people of the world and their methods: profiles and god pages that match the rows that listed
// them, following and black-listing.
#include "devserver/WorldPeople.h"

#include "devserver/JsonObjects.h"
#include "devserver/WebPages.h"
#include "devserver/WorldDates.h"
#include "devserver/WorldFeeds.h"
#include "devserver/WorldFinding.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldGodSwitches.h"
#include "devserver/WorldGroups.h"
#include "devserver/WorldLoves.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldPlaces.h"
#include "devserver/WorldProfiles.h"
#include "devserver/WorldRatings.h"
#include "devserver/WorldRelations.h"
#include "WorldPersonViews.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace devserver {
namespace {

constexpr std::string_view kFilesPrefix = "/files/";

// The name, avatar and gender of anyone the world knows: a person listed somewhere or an account.
std::optional<nlohmann::json> userSimpleInfo(WorldCall& call)
{
    // A person's row goes before an account's, so someone who has both is shown as the lists show
    // him.
    const auto target = call.field("user_token");
    const auto* known = call.world.person(target);
    if (!known)
        known = call.world.user(target);
    if (!known)
        return refused("8020", "用户不存在");
    return succeeded({{"token", target},
                      {"nickname", textOf(*known, "nickname")},
                      {"avatar", textOf(*known, "avatar")},
                      {"gender", textOf(*known, "gender")}});
}

// The caller's latest open or chosen request that the god `godId` responded to.
const nlohmann::json* requestAnsweredBy(WorldCall& call, const std::string& godId)
{
    // Each match replaces the one before, so the last one in the order of the rows is the answer;
    // null when no request matches.
    const nlohmann::json* answered = nullptr;
    for (const auto& [id, published] : call.world.rows("requests").items())
        if (textOf(published, "buyer") == call.field("token") && textOf(published, "status") != "cancelled")
            for (const auto& response : published.value("responses", nlohmann::json::array()))
                if (textOf(response, "god_id") == godId)
                    answered = &published;
    return answered;
}


// The page of a god the world keeps no page for, from the god's row.
nlohmann::json godPageOf(const WorldState& world, const nlohmann::json& god)
{
    nlohmann::json page = nlohmann::json::object();
    for (const char* field : {"token", "nickname", "avatar", "gender", "birthday", "sign", "city_name", "god_id", "cover_image"})
        page[field] = textOf(god, field);
    page["is_god"] = "1";
    page["is_auth"] = "1";
    page["photo_urls"] = god.value("photo_urls", nlohmann::json::array());
    // The first card is a start only: selectGodInfo may put another category's id into it, and
    // placeGodPage then draws the card of that category. A god without cards gets an empty object,
    // which keeps the reply's shape.
    const auto cards = godCategoryCards(world, god);
    page["cat_model"] = cards.empty() ? nlohmann::json::object() : cards[0];
    return page;
}

// Where and when the god of `page` was, as its caller `callerToken` sees it on `now` (distanceFrom
// the caller's place), and the god's own card of the page's category.
void placeGodPage(const WorldState& world, nlohmann::json& page, const std::string& callerToken, std::time_t now)
{
    // The page is filled from the person its "token" names. Without such a person it stays as it
    // was, with the distance and counts it came with.
    const auto* god = world.person(textOf(page, "token"));
    if (!god)
        return;
    const auto shown = shownFacts(*god, callerToken, now);
    page["time_hint"] = textOf(shown, "last_online");
    page["love_count"] = std::to_string(loveCountOf(world, textOf(*god, "god_id")));
    page["is_loved"] = lovedGod(world, callerToken, textOf(*god, "god_id")) ? "1" : "0";
    const auto* caller = world.person(callerToken);
    // The caller stands where his own row puts him, not where the request says. If he has no row
    // or no position there, distanceFrom falls back to the distance written in the god's row.
    page["distance"] = distanceFrom(*god, {callerToken, caller ? positionOf(*caller) : std::nullopt});
    // The page's category is the card of the god's own row of it (else of his first).
    const auto rows = godCategoryRows(world, *god);
    if (rows.empty())
        return;
    // The "cat_id" found here may be the one selectGodInfo has just taken from the caller's
    // request. If the god has no row of that category, the card of his first row is shown in its
    // place.
    const auto shownId = textOf(page.value("cat_model", nlohmann::json::object()), "cat_id");
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const nlohmann::json& own) { return textOf(own, "cat_id") == shownId; });
    page["cat_model"] = godOwnCard(world, *god, row == rows.end() ? rows[0] : *row, ratingCounts(world));
}

// A page the world keeps goes before one built from the god's row. Either is copied into the reply
// and finished there, so the category and distance meant for this caller do not get into the
// world's rows.
std::optional<nlohmann::json> selectGodInfo(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto godId = call.field("god_id");
    const auto* page = call.world.god(godId);
    const auto* god = page ? nullptr : godWithId(call.world, godId);
    if (!page && !god)
        return refused("8020", "大神不存在");
    auto reply = succeeded({{"god_info", page ? *page : godPageOf(call.world, *god)}});
    // A god who responded to the caller's request shows his card of the category it asked for.
    auto& category = reply["result"]["god_info"]["cat_model"];
    // This has to come before placeGodPage, which picks the card by "cat_id". Set afterwards, the
    // id would name one category while price and level were those of another.
    if (const auto* published = requestAnsweredBy(call, godId); published && category.is_object())
        category["cat_id"] = textOf(*published, "play_category");
    placeGodPage(call.world, reply["result"]["god_info"], call.field("token"), call.now);
    // The ratings the god received in the page's category, a page at a time.
    const auto rates = godRatingRows(call.world, godId, textOf(reply["result"]["god_info"]["cat_model"], "cat_id"));
    // A page size of zero or less makes pageOf give nothing, and the list is then empty rather
    // than missing.
    reply["result"]["rate_list"] = pageOf(rates, call.body).value_or(nlohmann::json::array());
    return reply;
}

} // namespace

// Each view tells how one kind of listing names a person: the key of the token (null:
// tokenOfListing finds it), the key of the nickname, and pairs of a listing's key with the fact it
// shows. "times" and "time_hint" both show "last_online", for example. The renderer here and the
// people audit both go by this table, so a new pair is drawn and, where the audit has a value for
// its fact, checked.
const std::vector<PersonView>& personViews()
{
    static const std::vector<PersonView> views{
        {nullptr,
         "nickname",
         {{"avatar", "avatar"},
          {"gender", "gender"},
          {"birthday", "birthday"},
          {"sign", "sign"},
          {"age", "age"},
          {"times", "last_online"},
          {"time_hint", "last_online"},
          {"position", "position"},
          {"school", "school"},
          {"hobbies", "hobbies"},
          {"cover_image", "cover_image"},
          {"is_auth", "is_auth"},
          {"is_god", "is_god"},
          {"user_id", "user_id"},
          {"god_icons", "god_icons"},
          {"distance", "distance"},
          {"lat", "lat"},
          {"lng", "lng"}}},
        {"god_token", "god_nickname", {{"god_avatar", "avatar"}, {"god_gender", "gender"}, {"god_age", "age"}}},
        {"replyer_token", "replyer_nickname", {{"replyer_avatar", "avatar"}}},
        {"customer_token",
         "customer_nickname",
         {{"customer_avatar", "avatar"}, {"customer_gender", "gender"}, {"customer_age", "age"}, {"birthday", "birthday"}}},
    };
    return views;
}

// A feed entry, request or order has its own time, place and "user_id" under the keys a person
// would use. In an object with "play_order_id", "times" is left to the order, while "avatar" is
// still drawn from the person.
bool ownFactOf(const nlohmann::json& object, const std::string& key)
{
    static const std::set<std::string, std::less<>> kOwnFacts{"times",   "distance", "lat", "lng", "user_id", "is_hidden_distance",
                                                              "is_hidden_time"};
    return (object.contains("dongtai_type") || object.contains("play_category") || object.contains("play_order_id")) && kOwnFacts.contains(key);
}

// The nickname key is the sign that an object lists someone in this view. A listing under the
// hidden person's name counts as nobody, so rendering does not put the real name and avatar back.
std::optional<std::string> listedToken(const nlohmann::json& object, const PersonView& view)
{
    if (!object.contains(view.nickname) || textOf(object, view.nickname) == kHiddenPersonName)
        return std::nullopt;
    auto token = view.token ? textOf(object, view.token) : tokenOfListing(object);
    if (token.empty())
        return std::nullopt;
    return token;
}

namespace {

// The facts of `person` a listing seen by `viewer` on `now` shows: shownFacts, with whether they
// are a god, their god icons and how far they are.
nlohmann::json listedFacts(const WorldState& world, const nlohmann::json& person, std::time_t now, const Viewer& viewer)
{
    // The distance is set after shownFacts because it replaces the text of the row with the metres
    // to this viewer, where both places are known. distanceFrom is given the raw row and checks
    // again what the person hides.
    auto shown = shownFacts(person, viewer.token, now);
    shown["is_god"] = isGod(person) ? "1" : "0";
    shown["god_icons"] = godIconsOf(world, person);
    shown["distance"] = distanceFrom(person, viewer);
    return shown;
}

// The nickname is always written, other keys only where the listing already has them, so a reply
// gains no new fields. A listing with "god_avatar" but no "god_age" gets a fresh avatar and still
// no age. A fact the person lacks leaves the listing's value alone, and so does a token without a
// person's row.
void renderListing(const WorldState& world, nlohmann::json& object, const PersonView& view, std::time_t now, const Viewer& viewer)
{
    const auto token = listedToken(object, view);
    const auto* person = token ? world.person(*token) : nullptr;
    if (!person)
        return;
    const auto shown = listedFacts(world, *person, now, viewer);
    object[view.nickname] = textOf(shown, "nickname");
    for (const auto& [key, fact] : view.facts)
        if (object.contains(key) && shown.contains(fact) && !ownFactOf(object, key))
            object[key] = shown[fact];
}

} // namespace

// An empty id is turned away first, as it could equal the empty "god_id" of some row. Otherwise
// the first god with the id is taken, found by walking through all people.
const nlohmann::json* godWithId(const WorldState& world, const std::string& godId)
{
    if (godId.empty())
        return nullptr;
    for (const auto& person : world.rows("people"))
        if (isGod(person) && textOf(person, "god_id") == godId)
            return &person;
    return nullptr;
}

// Whole units, with the rest dropped: 59 gives "59分钟前", 60 gives "1小时前", 1439 still "23小时前" and
// 1440 "1天前". The audit has its own version of these limits, which must agree with this one.
std::string agoText(std::int64_t minutes)
{
    constexpr std::int64_t kHour = 60;
    constexpr std::int64_t kDay = 24 * kHour;
    if (minutes < 1)
        return "刚刚";
    if (minutes < kHour)
        return std::to_string(minutes) + "分钟前";
    if (minutes < kDay)
        return std::to_string(minutes / kHour) + "小时前";
    return std::to_string(minutes / kDay) + "天前";
}

void notePeoplesLastOnline(WorldState& world, std::time_t start)
{
    // The tokens are gathered first so that no row is opened for writing while the loop still
    // walks through the rows.
    std::vector<std::string> tokens;
    for (const auto& [token, person] : world.rows("people").items())
        if (person.contains("online_minutes_ago"))
            tokens.push_back(token);
    for (const auto& token : tokens)
        dateMinutesAgo(*world.edit("people", token), "online_minutes_ago", "online_at", start);
}

// Unlike the god page, which uses the caller's row alone, this also hands the request's body to
// callerPosition.
Viewer viewerOf(const WorldState& world, const nlohmann::json& body) { return {textOf(body, "token"), callerPosition(world, body)}; }

// "hidden" hides both facts, the god card's flags one each. The third value is false for the
// person himself, who may see his own facts; a viewer without a token counts as someone else.
// "hidden" must be a boolean where present, as value() throws on another type.
HiddenFacts hiddenFactsOf(const nlohmann::json& person, const std::string& viewer)
{
    const bool everything = person.value("hidden", false);
    const auto card = person.value("god_card", nlohmann::json::object());
    const bool himself = !viewer.empty() && viewer == textOf(person, "token");
    return {everything || textOf(card, "is_hidden_distance") == "1", everything || textOf(card, "is_hidden_time") == "1", !himself};
}

std::string distanceFrom(const nlohmann::json& person, const Viewer& viewer)
{
    if (!hiddenFactsOf(person, viewer.token).showsDistance())
        return {};
    const auto at = positionOf(person);
    if (viewer.at && at)
        return std::to_string(std::lround(metresBetween(*viewer.at, *at)));
    return textOf(person, "distance");
}

// Whole minutes, so 119 seconds count as 1; a time still ahead of `now` counts as 0 instead of
// going negative.
std::int64_t minutesSince(std::time_t at, std::time_t now) { return std::max<std::int64_t>(0, (now - at) / 60); }

// Without a whole number in "online_at" there is nothing to count from, and shownFacts keeps the
// "last_online" the row has.
std::optional<std::int64_t> minutesOffline(const nlohmann::json& person, std::time_t now)
{
    const auto at = person.find("online_at");
    if (at == person.end() || !at->is_number_integer())
        return std::nullopt;
    return minutesSince(at->get<std::time_t>(), now);
}

// Works on a copy, so the row keeps what is hidden or outdated here. An age reckoned from the
// birthday replaces the written one, which stays if no age can be reckoned. The distance is not
// measured here, as no place of the viewer is given.
nlohmann::json shownFacts(const nlohmann::json& person, const std::string& viewer, std::time_t now)
{
    auto shown = person;
    if (const auto age = ageOn(textOf(person, "birthday"), now); !age.empty())
        shown["age"] = age;
    if (const auto minutes = minutesOffline(person, now))
        shown["last_online"] = agoText(*minutes);
    // Hiding comes last, or the time online reckoned above would bring a hidden one back. The
    // facts are emptied, not removed: renderListing skips a missing fact, and the listing would
    // keep showing its old value.
    const auto hidden = hiddenFactsOf(person, viewer);
    if (!hidden.showsDistance())
        shown["distance"] = "";
    if (!hidden.showsTime())
        shown["last_online"] = "";
    return shown;
}

void renderPeople(const WorldState& world, nlohmann::json& reply, std::time_t now, const Viewer& viewer)
{
    forEachObjectIn(reply, [&](nlohmann::json& object) {
        // One object can list several people, such as a god and a customer, so every view is tried
        // on it. Where two views share a key, as with "birthday", the later view in the table has
        // the last word.
        for (const auto& view : personViews())
            renderListing(world, object, view, now, viewer);
    });
}

// The row is built for `viewer`: being friends takes following in both directions, while the star
// is the viewer's alone. Its distance is the one written in the person's row, emptied if hidden. A
// token without a person's row gives nothing.
std::optional<nlohmann::json> personRow(const WorldState& world, const std::string& token, const std::string& viewer,
                                        std::time_t now)
{
    const auto* person = world.person(token);
    if (!person)
        return std::nullopt;
    const auto shown = shownFacts(*person, viewer, now);
    const bool friends = followsPerson(world, viewer, token) && followsPerson(world, token, viewer);
    return nlohmann::json{{"user_token", token},
                          {"nickname", textOf(*person, "nickname")},
                          {"avatar", textOf(*person, "avatar")},
                          {"gender", textOf(*person, "gender")},
                          {"age", textOf(shown, "age")},
                          {"birthday", textOf(*person, "birthday")},
                          {"sign", textOf(*person, "sign")},
                          {"distance", textOf(shown, "distance")},
                          {"times", textOf(shown, "last_online")},
                          {"is_god", isGod(*person) ? "1" : "0"},
                          {"god_icons", godIconsOf(world, *person)},
                          {"is_friend", friends ? "1" : "0"},
                          {"is_star_friend", starredPerson(world, viewer, token) ? "1" : "0"},
                          {"status", "1"}};
}

// The order decides when an object has several tokens: with "god_token" and "user_token" but no
// "token", the god is the one listed. A key with an empty text is passed over like a missing one.
std::string tokenOfListing(const nlohmann::json& object)
{
    for (const char* key : {"token", "god_token", "user_token"})
        if (const auto token = textOf(object, key); !token.empty())
            return token;
    return {};
}

// The path starts after the first "/files/" and ends before a query: "/files/upload/a.jpg?v=1"
// gives "upload/a.jpg". Nothing is given when the prefix is missing or ends the address.
std::optional<std::string> pathBelowFiles(const std::string& address)
{
    const auto at = address.find(kFilesPrefix);
    if (at == std::string::npos || at + kFilesPrefix.size() >= address.size())
        return std::nullopt;
    auto path = address.substr(at + kFilesPrefix.size());
    return path.substr(0, path.find('?'));
}

// Rewrites the facts between the two in `identity`, leaving its other keys alone. The directions
// matter: "is_followed" is the viewer following the partner, "ta_followed_me" the reverse.
void drawChatPartner(const WorldState& world, nlohmann::json& identity, const std::string& viewer, const std::string& partner)
{
    const auto* person = world.person(partner);
    if (!person || !identity.is_object())
        return;
    identity["is_followed"] = followsPerson(world, viewer, partner) ? "1" : "0";
    identity["ta_followed_me"] = followsPerson(world, partner, viewer) ? "1" : "0";
    identity["is_can_chat"] = mayWriteTo(world, viewer, partner) ? "1" : "0";
    const auto cards = godCategoryCards(world, *person);
    identity["is_god"] = isGod(*person) ? "1" : "0";
    // A missing "god_model" reads as null here, so one check covers both a missing and a malformed
    // one.
    if (!identity["god_model"].is_object())
        identity["god_model"] = nlohmann::json::object();
    identity["god_model"]["cat_list"] = cards;
    // Someone who is no god takes no order: no offer, and no header but an order's between the two.
    if (cards.empty()) {
        identity.erase("down_order");
        identity["ismy_ordernumber"] = kNoChatOrderHeader;
        return;
    }
    // An offer is filled in only where `identity` already has one.
    if (!identity["down_order"].is_object())
        return;
    auto& again = identity["down_order"];
    // The offer is for the partner's first category. Having passed the check for empty cards is
    // what allows reading the first card here and the first category row below.
    const auto& first = cards[0];
    for (const char* fact : {"cat_icon", "cat_name", "price", "unit", "property_value"})
        again[fact] = textOf(first, fact);
    again["play_category"] = textOf(first, "cat_id");
    again["user_token"] = partner;
    // The place he offers to play at: the store his first category names, as its row has it.
    if (const auto* store = world.row("stores", textOf(godCategoryRows(world, *person)[0], "store_id"))) {
        again["play_poi_name"] = textOf(*store, "name");
        again["play_poi_address"] = textOf(*store, "address");
        again["play_poi_lat"] = textOf(*store, "lat");
        again["play_poi_lng"] = textOf(*store, "lng");
    }
}

// Builds a god's page from what a response to a request tells of him; a missing
// "god_info_in_response" leaves its texts empty. Distance, time and love facts are only starting
// values, which placeGodPage replaces when the token belongs to a person of the world. The
// "cat_id" matters most, as it picks the card drawn there.
nlohmann::json godPageFromResponse(const nlohmann::json& response)
{
    const auto info = response.value("god_info_in_response", nlohmann::json::object());
    const auto godId = textOf(response, "god_id");
    return {{"token", textOf(info, "god_token")},
            {"god_id", godId},
            {"nickname", textOf(info, "nickname")},
            {"gender", textOf(info, "gender")},
            {"birthday", textOf(info, "birthday")},
            {"avatar", textOf(info, "avatar")},
            {"cover_image", fixtureFileAddress("upload/cover-" + godId + ".jpg")},
            {"sign", textOf(info, "sign")},
            {"distance", "0"},
            {"time_hint", ""},
            {"city_name", textOf(info, "city_name")},
            {"is_auth", "1"},
            {"is_god", "1"},
            {"is_loved", "0"},
            {"love_count", "0"},
            {"photo_urls", nlohmann::json::array()},
            {"cat_model",
             {{"cat_id", textOf(response, "play_category")},
              {"cat_name", textOf(response, "play_category_name")},
              {"price", textOf(info, "cat_price")},
              {"unit", textOf(info, "unit")},
              {"order_count", textOf(info, "cat_order_count")},
              {"play_level", textOf(info, "cat_level")},
              {"rate_count", "0"},
              {"comment_rate", textOf(info, "comment_rate")},
              {"img_urls", nlohmann::json::array()},
              {"is_online", textOf(response, "is_online")}}}};
}

void addPeopleMethods(WorldMethodTable& table)
{
    table["GetUserProfile"] = userProfile;
    table["GetUserSimpleInfo"] = userSimpleInfo;
    table["GetSelectGodInfo"] = selectGodInfo;
    addRelationMethods(table);
    addLoveMethods(table);
    addFindingMethods(table);
}

} // namespace devserver
