// The people of the world and their methods: profiles and god pages that match the rows that listed
// them, following and black-listing.
#include "devserver/WorldPeople.h"

#include "devserver/JsonObjects.h"
#include "devserver/WebPages.h"
#include "devserver/WorldFeeds.h"
#include "devserver/WorldFinding.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldGroups.h"
#include "devserver/WorldLoves.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldPlaces.h"
#include "devserver/WorldRatings.h"
#include "devserver/WorldRelations.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace devserver {
namespace {

constexpr std::string_view kFilesPrefix = "/files/";

const char* const kPersonFields[] = {"nickname", "avatar", "gender", "birthday", "sign", "is_god", "god_id", "user_id"};

// The feeds of the world by `token`, newest (highest id) first.
nlohmann::json feedsBy(const WorldState& world, const std::string& token)
{
    std::vector<nlohmann::json> feeds;
    for (const auto& feed : world.rows("feeds"))
        if (textOf(feed, "user_token") == token)
            feeds.push_back(feed);
    std::sort(feeds.begin(), feeds.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return countFromText(textOf(a, "id")) > countFromText(textOf(b, "id"));
    });
    return feeds;
}

// What a profile shows of its person that is theirs alone: on a profile drawn on another's
// pattern, each is the person's row's, or empty.
const char* const kOwnProfileFacts[] = {"position", "position_icon", "school", "hobbies", "cover_image", "city_name",
                                        "user_poi_city", "lat", "lng"};

// A profile of `person` on `now` on the pattern of another's: what is the other's own (feeds,
// groups, where and when they were, a god's categories) is left out or replaced by the person's.
nlohmann::json profileOf(const WorldState& world, const nlohmann::json& person, nlohmann::json pattern, std::time_t now)
{
    if (!pattern.is_object())
        pattern = nlohmann::json::object();
    for (const char* field : kPersonFields)
        pattern[field] = textOf(person, field);
    for (const char* field : kOwnProfileFacts)
        pattern[field] = textOf(person, field);
    const bool hidden = person.value("hidden", false);
    pattern["time_hint"] = textOf(shownFacts(person, now), "last_online");
    pattern["is_hidden_distance"] = hidden ? "1" : "0";
    pattern["is_hidden_time"] = hidden ? "1" : "0";
    pattern["token"] = textOf(person, "token");
    pattern["dongtai_list"] = feedsBy(world, textOf(person, "token"));
    pattern["group_list"] = nlohmann::json::array();
    const bool god = isGod(person);
    pattern["is_god"] = god ? "1" : "0";
    if (!god || !pattern.contains("god_model") || !pattern["god_model"].is_object()) {
        pattern.erase("god_model");
        return pattern;
    }
    auto& model = pattern["god_model"];
    model["god_id"] = textOf(person, "god_id");
    for (const char* field : {"lat", "lng", "city_name"})
        model[field] = textOf(person, field);
    const auto card = person.value("god_card", nlohmann::json::object());
    model["love_count"] = std::to_string(loveCountOf(world, textOf(person, "god_id")));
    model["is_working"] = textOf(card, "is_working").empty() ? "1" : textOf(card, "is_working");
    model["cat_list"] = godCategoryCards(world, person);
    return pattern;
}

std::optional<nlohmann::json> userProfile(WorldCall& call)
{
    const auto target = call.field("user_token");
    auto reply = call.fixtureReply();
    const bool drawn = textOf(reply, "code") == "8000" && textOf(reply["result"], "token") == target;
    if (!drawn) {
        const auto* person = call.world.person(target);
        if (!person)
            return refused("8020", "用户不存在");
        reply = succeeded(profileOf(call.world, *person, reply.value("result", nlohmann::json()), call.now));
    }
    // A god's cards are those of his own category rows, and his loves those given him, on a
    // profile the fixture draws too.
    if (const auto* person = call.world.person(target); person && drawn && isGod(*person)) {
        auto& model = reply["result"]["god_model"];
        if (auto cards = godCategoryCards(call.world, *person); model.is_object() && !cards.empty())
            model["cat_list"] = std::move(cards);
        if (model.is_object())
            model["love_count"] = std::to_string(loveCountOf(call.world, textOf(*person, "god_id")));
    }
    // The latest feeds leave out those their author deleted and begin with those posted since.
    if (auto& profile = reply["result"]; profile.contains("dongtai_list") && profile["dongtai_list"].is_array())
        profile["dongtai_list"] = feedRowsNow(call.world, profile["dongtai_list"], target, call.field("token"), call.now);
    // Its groups are those the person's member rows name.
    reply["result"]["group_list"] = groupRowsOfMember(call.world, target, callerPosition(call.world, call.body));
    if (call.caller()) {
        reply["result"]["is_followed"] = followsPerson(call.world, call.field("token"), target) ? "1" : "0";
        reply["result"]["is_black"] = blackListed(call.world, call.field("token"), target) ? "1" : "0";
    }
    return reply;
}

// The name, avatar and gender of anyone the world knows: a person listed somewhere or an account.
std::optional<nlohmann::json> userSimpleInfo(WorldCall& call)
{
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
    const auto cards = godCategoryCards(world, god);
    page["cat_model"] = cards.empty() ? nlohmann::json::object() : cards[0];
    return page;
}

// Where and when the god of `page` was, as its caller `callerToken` sees it on `now` (the metres
// from the caller's place to the god's where both are known, else the god's listed distance; none
// for a god who hides them), and the god's own card of the page's category.
void placeGodPage(const WorldState& world, nlohmann::json& page, const std::string& callerToken, std::time_t now)
{
    const auto* god = world.person(textOf(page, "token"));
    if (!god)
        return;
    const auto shown = shownFacts(*god, now);
    page["time_hint"] = textOf(shown, "last_online");
    page["love_count"] = std::to_string(loveCountOf(world, textOf(*god, "god_id")));
    page["is_loved"] = lovedGod(world, callerToken, textOf(*god, "god_id")) ? "1" : "0";
    page["distance"] = textOf(shown, "distance");
    const auto* caller = world.person(callerToken);
    const auto from = caller ? positionOf(*caller) : std::nullopt;
    const auto at = positionOf(*god);
    if (from && at && !god->value("hidden", false))
        page["distance"] = std::to_string(std::lround(metresBetween(*from, *at)));
    // The page's category is the card of the god's own row of it (else of his first).
    const auto rows = godCategoryRows(world, *god);
    if (rows.empty())
        return;
    const auto shownId = textOf(page.value("cat_model", nlohmann::json::object()), "cat_id");
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const nlohmann::json& own) { return textOf(own, "cat_id") == shownId; });
    page["cat_model"] = godOwnCard(world, *god, row == rows.end() ? rows[0] : *row, ratingCounts(world));
}

std::optional<nlohmann::json> selectGodInfo(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    auto reply = call.fixtureReply();
    // The fixture draws pages for one account; every other account sees the world's pages.
    if (textOf(reply, "code") != "8000")
        reply = succeeded(nlohmann::json::object());
    const auto godId = call.field("god_id");
    if (!reply["result"].is_object() || !reply["result"].contains("god_info")) {
        const auto* page = call.world.god(godId);
        const auto* god = page ? nullptr : godWithId(call.world, godId);
        if (!page && !god)
            return refused("8020", "大神不存在");
        reply["result"]["god_info"] = page ? *page : godPageOf(call.world, *god);
    }
    // A god who responded to the caller's request shows his card of the category it asked for.
    auto& category = reply["result"]["god_info"]["cat_model"];
    if (const auto* published = requestAnsweredBy(call, godId); published && category.is_object())
        category["cat_id"] = textOf(*published, "play_category");
    placeGodPage(call.world, reply["result"]["god_info"], call.field("token"), call.now);
    // The ratings the god received in the page's category, a page at a time.
    const auto rates = godRatingRows(call.world, godId, textOf(reply["result"]["god_info"]["cat_model"], "cat_id"));
    reply["result"]["rate_list"] = pageOf(rates, call.body).value_or(nlohmann::json::array());
    return reply;
}

// Where a listing shows a person: the key of the token (none: the listing's own token), the key of
// the name, and the keys of the other facts it shows, each with the fact of the person's row it is.
struct FactKey {
    const char* key;
    const char* fact;
};

struct PersonView {
    const char* token;
    const char* nickname;
    std::vector<FactKey> facts;
};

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
          {"is_auth", "is_auth"}}},
        {"god_token", "god_nickname", {{"god_avatar", "avatar"}, {"god_gender", "gender"}, {"god_age", "age"}}},
        {"replyer_token", "replyer_nickname", {{"replyer_avatar", "avatar"}}},
    };
    return views;
}

constexpr const char* kHiddenName = "匿名用户";

// Whether `key` of `object` is the object's own time rather than its person's: a feed shows when it
// was posted, not when its author was last online.
bool ownTimeOf(const nlohmann::json& object, const std::string& key)
{
    return key == "times" && object.contains("dongtai_type");
}

void renderListing(const WorldState& world, nlohmann::json& object, const PersonView& view, std::time_t now)
{
    if (!object.contains(view.nickname) || textOf(object, view.nickname) == kHiddenName)
        return;
    const auto* person = world.person(view.token ? textOf(object, view.token) : tokenOfListing(object));
    if (!person)
        return;
    const auto shown = shownFacts(*person, now);
    object[view.nickname] = textOf(shown, "nickname");
    for (const auto& [key, fact] : view.facts)
        if (object.contains(key) && shown.contains(fact) && !ownTimeOf(object, key))
            object[key] = shown[fact];
}

} // namespace

const nlohmann::json* godWithId(const WorldState& world, const std::string& godId)
{
    if (godId.empty())
        return nullptr;
    for (const auto& person : world.rows("people"))
        if (isGod(person) && textOf(person, "god_id") == godId)
            return &person;
    return nullptr;
}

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
    std::vector<std::string> tokens;
    for (const auto& [token, person] : world.rows("people").items())
        if (person.contains("online_minutes_ago"))
            tokens.push_back(token);
    for (const auto& token : tokens) {
        auto& person = *world.edit("people", token);
        if (const auto minutes = person["online_minutes_ago"]; minutes.is_number_integer())
            person["online_at"] = start - minutes.get<std::int64_t>() * 60;
        person.erase("online_minutes_ago");
    }
}

std::int64_t minutesSince(std::time_t at, std::time_t now) { return std::max<std::int64_t>(0, (now - at) / 60); }

std::optional<std::int64_t> minutesOffline(const nlohmann::json& person, std::time_t now)
{
    const auto at = person.find("online_at");
    if (at == person.end() || !at->is_number_integer())
        return std::nullopt;
    return minutesSince(at->get<std::time_t>(), now);
}

nlohmann::json shownFacts(const nlohmann::json& person, std::time_t now)
{
    auto shown = person;
    if (const auto age = ageOn(textOf(person, "birthday"), now); !age.empty())
        shown["age"] = age;
    if (const auto minutes = minutesOffline(person, now))
        shown["last_online"] = agoText(*minutes);
    if (person.value("hidden", false)) {
        shown["distance"] = "";
        shown["last_online"] = "";
    }
    return shown;
}

namespace {

// The faults of the people one object of a reply lists (its own keys, not those of what it holds).
void auditListing(const WorldState& world, const nlohmann::json& reply, std::time_t now, std::vector<std::string>& faults)
{
    for (const auto& view : personViews()) {
        if (!reply.contains(view.nickname) || textOf(reply, view.nickname) == kHiddenName)
            continue;
        const auto token = view.token ? textOf(reply, view.token) : tokenOfListing(reply);
        if (token.empty())
            continue;
        const auto* person = world.person(token);
        if (!person) {
            if (!world.user(token))
                faults.push_back("lists " + textOf(reply, view.nickname) + " under " + token + ", whom the world does not know");
            continue;
        }
        const auto shown = shownFacts(*person, now);
        if (textOf(reply, view.nickname) != textOf(shown, "nickname"))
            faults.push_back("names " + token + " \"" + textOf(reply, view.nickname) + "\", the row \"" + textOf(shown, "nickname") + "\"");
        for (const auto& [key, fact] : view.facts) {
            // How long ago someone was online changes with the clock.
            if (std::string_view(fact) == "last_online")
                continue;
            if (reply.contains(key) && shown.contains(fact) && textOf(reply, key) != textOf(shown, fact))
                faults.push_back("shows " + textOf(shown, "nickname") + "'s " + key + " as \"" + textOf(reply, key) + "\", the row \"" +
                                 textOf(shown, fact) + "\"");
        }
    }
}

} // namespace

std::vector<std::string> auditPeople(const WorldState& world, const nlohmann::json& reply, std::time_t now)
{
    std::vector<std::string> faults;
    forEachObjectIn(reply, [&](const nlohmann::json& object) { auditListing(world, object, now, faults); });
    return faults;
}

void renderPeople(const WorldState& world, nlohmann::json& reply, std::time_t now)
{
    forEachObjectIn(reply, [&](nlohmann::json& object) {
        for (const auto& view : personViews())
            renderListing(world, object, view, now);
    });
}

std::optional<nlohmann::json> personRow(const WorldState& world, const std::string& token, const std::string& viewer,
                                        std::time_t now)
{
    const auto* person = world.person(token);
    if (!person)
        return std::nullopt;
    const auto shown = shownFacts(*person, now);
    const bool friends = followsPerson(world, viewer, token) && followsPerson(world, token, viewer);
    const auto* follow = world.row("follows", relationId(viewer, token));
    return nlohmann::json{{"user_token", token},
                          {"nickname", textOf(*person, "nickname")},
                          {"avatar", textOf(*person, "avatar")},
                          {"gender", textOf(*person, "gender")},
                          {"age", textOf(shown, "age")},
                          {"birthday", textOf(*person, "birthday")},
                          {"sign", textOf(*person, "sign")},
                          {"distance", textOf(shown, "distance")},
                          {"times", textOf(shown, "last_online")},
                          {"is_god", textOf(*person, "is_god") == "1" ? "1" : "0"},
                          {"god_icons", godIconsOf(world, *person)},
                          {"is_friend", friends ? "1" : "0"},
                          {"is_star_friend", follow && textOf(*follow, "star") == "1" ? "1" : "0"},
                          {"status", "1"}};
}

std::string tokenOfListing(const nlohmann::json& object)
{
    for (const char* key : {"token", "god_token", "user_token"})
        if (const auto token = textOf(object, key); !token.empty())
            return token;
    return {};
}

std::optional<std::string> pathBelowFiles(const std::string& address)
{
    const auto at = address.find(kFilesPrefix);
    if (at == std::string::npos || at + kFilesPrefix.size() >= address.size())
        return std::nullopt;
    auto path = address.substr(at + kFilesPrefix.size());
    return path.substr(0, path.find('?'));
}

void drawChatPartner(const WorldState& world, nlohmann::json& identity, const std::string& viewer, const std::string& partner)
{
    const auto* person = world.person(partner);
    if (!person || !identity.is_object())
        return;
    identity["is_followed"] = followsPerson(world, viewer, partner) ? "1" : "0";
    identity["ta_followed_me"] = followsPerson(world, partner, viewer) ? "1" : "0";
    const auto cards = godCategoryCards(world, *person);
    identity["is_god"] = isGod(*person) ? "1" : "0";
    if (!identity["god_model"].is_object())
        identity["god_model"] = nlohmann::json::object();
    identity["god_model"]["cat_list"] = cards;
    // Someone who is no god takes no order: no offer, and no header but an order's between the two.
    if (cards.empty()) {
        identity.erase("down_order");
        identity["ismy_ordernumber"] = kNoChatOrderHeader;
        return;
    }
    if (!identity["down_order"].is_object())
        return;
    auto& again = identity["down_order"];
    const auto& first = cards[0];
    for (const char* fact : {"cat_icon", "cat_name", "price", "unit", "property_value"})
        again[fact] = textOf(first, fact);
    again["play_category"] = textOf(first, "cat_id");
    again["user_token"] = partner;
}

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
