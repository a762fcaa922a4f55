// The people of the world and their methods: profiles and god pages that match the rows that listed
// them, following and black-listing.
#include "devserver/WorldPeople.h"

#include "devserver/WorldFeeds.h"
#include "devserver/WorldMethods.h"

#include <algorithm>
#include <vector>

namespace devserver {
namespace {

constexpr std::string_view kFilesPrefix = "/files/";

const char* const kPersonFields[] = {"nickname", "avatar", "gender", "birthday", "sign", "is_god", "god_id", "user_id"};

void notePicture(WorldState& world, const nlohmann::json& object, const char* key, const std::string& subject)
{
    const auto path = pathBelowFiles(textOf(object, key));
    if (path && !subject.empty() && !world.row("pictures", *path))
        world.put("pictures", *path) = subject;
}

void notePerson(WorldState& world, const nlohmann::json& object)
{
    const auto nickname = textOf(object, "nickname");
    if (nickname.empty())
        return;
    notePicture(world, object, "avatar", nickname);
    const auto token = tokenOfListing(object);
    if (token.empty())
        return;
    if (const auto* listed = world.person(token); listed && textOf(*listed, "nickname") != nickname)
        return; // another person's row that names the token; the first listing holds
    auto& person = world.put("people", token);
    if (person.is_null())
        person = {{"token", token}};
    // Later listings of the same person fill in what the earlier ones left out.
    for (const char* field : kPersonFields)
        if (textOf(person, field).empty() && !textOf(object, field).empty())
            person[field] = textOf(object, field);
    // A profile names a god's id and categories in its god part.
    const auto god = object.value("god_model", nlohmann::json::object());
    if (textOf(person, "god_id").empty() && !textOf(god, "god_id").empty())
        person["god_id"] = textOf(god, "god_id");
    for (const auto* listing : {&object, &god})
        if (!person.contains("cat_list") && listing->contains("cat_list") && (*listing)["cat_list"].is_array() &&
            !(*listing)["cat_list"].empty())
            person["cat_list"] = (*listing)["cat_list"];
}

// Whether the caller follows `target` as the world has changed it since the seed; nothing when it
// has not changed.
std::optional<bool> followsSinceSeed(const nlohmann::json& caller, const std::string& target)
{
    const auto& follows = caller.value("follows", nlohmann::json::object());
    const auto found = follows.find(target);
    return found == follows.end() || !found->is_boolean() ? std::nullopt : std::optional(found->get<bool>());
}

bool blacked(const nlohmann::json& caller, const std::string& target) { return listHas(caller.value("blacked", nlohmann::json()), target); }

// Follows, unfollows or black-lists the body's "user_token" for the caller.
std::optional<nlohmann::json> changeRelation(WorldCall& call, const char* relation)
{
    auto* caller = call.caller();
    if (!caller)
        return notSignedIn();
    const auto target = call.field("user_token");
    if (!call.world.person(target) && !call.world.user(target))
        return refused("8020", "用户不存在");
    const std::string change = relation;
    if (change == "black") {
        if (!blacked(*caller, target))
            (*caller)["blacked"].push_back(target);
        (*caller)["follows"][target] = false;
    } else {
        (*caller)["follows"][target] = change == "follow";
    }
    call.changed = true;
    return std::nullopt; // the fixture's words for it
}

// The row of a user list for a person the world knows, where the world adds someone to a list.
nlohmann::json listRowOf(const nlohmann::json& person, const std::string& token)
{
    nlohmann::json row{{"user_token", token}, {"distance", ""}, {"times", ""}, {"is_friend", "0"}, {"status", "1"},
                       {"god_icons", nlohmann::json::array()}};
    for (const char* field : {"nickname", "avatar", "gender", "birthday", "sign", "is_god"})
        row[field] = textOf(person, field);
    return row;
}

// The people the caller follows: the fixture's page without those unfollowed or black-listed since
// the seed, the first page led by those followed since.
std::optional<nlohmann::json> favorites(WorldCall& call)
{
    auto reply = call.fixtureReply();
    const auto* caller = call.caller();
    if (!caller || textOf(reply, "code") != "8000" || !reply["result"].is_object())
        return reply;
    auto rows = reply["result"].value("favorites_list", nlohmann::json::array());
    const auto gone = [caller](const nlohmann::json& row) {
        const auto token = tokenOfListing(row);
        return followsSinceSeed(*caller, token) == false || blacked(*caller, token);
    };
    rows.erase(std::remove_if(rows.begin(), rows.end(), gone), rows.end());
    const auto page = call.field("pageno");
    const auto followed = caller->value("follows", nlohmann::json::object());
    if (page.empty() || page == "0")
        for (const auto& entry : followed.items()) {
            const auto& token = entry.key();
            const auto& follows = entry.value();
            const auto* person = call.world.person(token);
            const bool listed = std::any_of(rows.begin(), rows.end(), [&token](const nlohmann::json& row) { return tokenOfListing(row) == token; });
            if (!follows.get<bool>() || !person || listed)
                continue;
            auto row = listRowOf(*person, token);
            row["is_star_friend"] = "0";
            rows.insert(rows.begin(), row);
        }
    reply["result"]["favorites_list"] = rows;
    return reply;
}

// The caller's fans: the fixture's list, each fan the caller has followed or unfollowed since the
// seed marked a mutual friend or not.
std::optional<nlohmann::json> fans(WorldCall& call)
{
    auto reply = call.fixtureReply();
    const auto* caller = call.caller();
    if (!caller || textOf(reply, "code") != "8000" || !reply["result"].is_object() || !reply["result"]["fans_list"].is_array())
        return reply;
    for (auto& fan : reply["result"]["fans_list"])
        if (const auto follows = followsSinceSeed(*caller, tokenOfListing(fan)))
            fan["is_friend"] = *follows ? "1" : "0";
    return reply;
}

// The users the caller black-listed: the fixture's list, then those black-listed since the seed.
std::optional<nlohmann::json> blackUsers(WorldCall& call)
{
    auto reply = call.fixtureReply();
    const auto* caller = call.caller();
    if (!caller || textOf(reply, "code") != "8000" || !reply["result"].is_array())
        return reply;
    auto& rows = reply["result"];
    for (const auto& blackedToken : caller->value("blacked", nlohmann::json::array())) {
        const auto token = blackedToken.is_string() ? blackedToken.get<std::string>() : std::string();
        const auto* person = call.world.person(token);
        const bool listed = std::any_of(rows.begin(), rows.end(), [&token](const nlohmann::json& row) { return tokenOfListing(row) == token; });
        if (!person || listed)
            continue;
        rows.push_back(listRowOf(*person, token));
    }
    return reply;
}

// The god categories of `person` for their profile, each on the pattern of `patternCategory`: the
// category of their god page, else those a listing named.
nlohmann::json godCategories(const WorldState& world, const nlohmann::json& person, const nlohmann::json& patternCategory)
{
    auto categories = nlohmann::json::array();
    const auto add = [&](const nlohmann::json& category) {
        auto entry = patternCategory.is_object() ? patternCategory : nlohmann::json::object();
        for (const char* field : {"cat_id", "cat_name", "price", "unit", "rate_count", "comment_rate"})
            if (!textOf(category, field).empty())
                entry[field] = textOf(category, field);
        entry["img_urls"] = category.value("img_urls", nlohmann::json::array());
        categories.push_back(entry);
    };
    if (const auto* page = world.god(textOf(person, "god_id")); page && page->contains("cat_model"))
        add((*page)["cat_model"]);
    else
        for (const auto& category : person.value("cat_list", nlohmann::json::array()))
            add(category);
    return categories;
}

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

// A profile of `person` on the pattern of another's: what is the other's own (feeds, groups, a
// god's categories) is left out or replaced by the person's.
nlohmann::json profileOf(const WorldState& world, const nlohmann::json& person, nlohmann::json pattern)
{
    if (!pattern.is_object())
        pattern = nlohmann::json::object();
    for (const char* field : kPersonFields)
        if (!textOf(person, field).empty())
            pattern[field] = textOf(person, field);
    pattern["token"] = textOf(person, "token");
    pattern["dongtai_list"] = feedsBy(world, textOf(person, "token"));
    pattern["group_list"] = nlohmann::json::array();
    const bool god = !textOf(person, "god_id").empty() || textOf(person, "is_god") == "1";
    pattern["is_god"] = god ? "1" : "0";
    if (!god || !pattern.contains("god_model") || !pattern["god_model"].is_object()) {
        pattern.erase("god_model");
        return pattern;
    }
    auto& model = pattern["god_model"];
    model["god_id"] = textOf(person, "god_id");
    const auto patternCategory = model.value("cat_list", nlohmann::json::array()).empty() ? nlohmann::json::object() : model["cat_list"][0];
    if (auto categories = godCategories(world, person, patternCategory); !categories.empty())
        model["cat_list"] = std::move(categories);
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
        reply = succeeded(profileOf(call.world, *person, reply.value("result", nlohmann::json())));
    }
    // The latest feeds leave out those their author deleted and begin with those posted since.
    if (auto& profile = reply["result"]; profile.contains("dongtai_list") && profile["dongtai_list"].is_array())
        profile["dongtai_list"] = feedRowsNow(call.world, profile["dongtai_list"], target);
    if (const auto* caller = call.caller()) {
        if (const auto follows = followsSinceSeed(*caller, target))
            reply["result"]["is_followed"] = *follows ? "1" : "0";

        if (blacked(*caller, target))
            reply["result"]["is_black"] = "1";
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
            for (const auto& response : published["responses"])
                if (textOf(response, "god_id") == godId)
                    answered = &published;
    return answered;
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
        if (!page)
            return refused("8020", "大神不存在");
        reply["result"]["god_info"] = *page;
        if (!reply["result"].contains("rate_list"))
            reply["result"]["rate_list"] = nlohmann::json::array();
    }
    // A god who responded to the caller's request shows the category the request asked for.
    auto& category = reply["result"]["god_info"]["cat_model"];
    if (const auto* published = requestAnsweredBy(call, godId); published && category.is_object()) {
        category["cat_id"] = textOf(*published, "play_category");
        category["cat_name"] = textOf(*published, "play_category_name");
    }
    return reply;
}

} // namespace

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

void gatherPeople(WorldState& world, const nlohmann::json& reply)
{
    if (reply.is_array()) {
        for (const auto& item : reply)
            gatherPeople(world, item);
        return;
    }
    if (!reply.is_object())
        return;
    notePerson(world, reply);
    // A comment on a feed, and a feed message, show their writer's avatar.
    notePicture(world, reply, "replyer_avatar", textOf(reply, "replyer_nickname"));
    const auto category = textOf(reply, "cat_name");
    if (const auto id = textOf(reply, "cat_id"); !id.empty() && !category.empty() && !world.row("categories", id))
        world.put("categories", id) = {{"cat_name", category}, {"cat_icon", textOf(reply, "cat_icon")}};
    for (const char* key : {"cat_icon", "cat_logo", "default_cover_img"})
        notePicture(world, reply, key, category);
    for (const auto& [key, value] : reply.items())
        gatherPeople(world, value);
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
            {"cover_image", "http://127.0.0.1:8035/files/upload/cover-" + godId + ".jpg"},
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
    table["FollowUser"] = [](WorldCall& call) { return changeRelation(call, "follow"); };
    table["UnFollowUser"] = [](WorldCall& call) { return changeRelation(call, "unfollow"); };
    table["SetBlackUser"] = [](WorldCall& call) { return changeRelation(call, "black"); };
    table["GetFavoritesList"] = favorites;
    table["GetFansList"] = fans;
    table["GetBlackUserList"] = blackUsers;
}

} // namespace devserver
