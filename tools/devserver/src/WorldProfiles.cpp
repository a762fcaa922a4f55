#include "devserver/WorldProfiles.h"

#include "devserver/WorldCities.h"
#include "devserver/WorldFeeds.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldGodSwitches.h"
#include "devserver/WorldGroups.h"
#include "devserver/WorldLoves.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldPlaces.h"
#include "devserver/WorldRelations.h"

namespace devserver {
namespace {

// What a profile shows of its person from their row, under the row's own keys.
const char* const kProfileRowFacts[] = {"nickname",    "avatar",    "gender",        "birthday", "sign",      "god_id", "user_id",
                                 "position",    "position_icon", "school",    "hobbies",  "cover_image", "city_name",
                                 "user_poi_city", "lat",     "lng",           "is_auth"};

// The facts of the person a profile's god card ("god_model") shows.
const char* const kProfileGodCardFacts[] = {"god_id", "lat", "lng", "city_name"};

const char* flag(bool set) { return set ? "1" : "0"; }

// The caller's relations to the person of `token`: none for a caller who is no account.
void relate(const WorldCall& call, nlohmann::json& profile, const std::string& token, const std::string& godId)
{
    const auto viewer = call.caller() ? call.field("token") : std::string();
    profile["is_followed"] = flag(!viewer.empty() && followsPerson(call.world, viewer, token));
    profile["ta_followed_me"] = flag(!viewer.empty() && followsPerson(call.world, token, viewer));
    profile["is_star"] = flag(!viewer.empty() && starredPerson(call.world, viewer, token));
    profile["is_black"] = flag(!viewer.empty() && blackListed(call.world, viewer, token));
    profile["is_can_chat"] = flag(!viewer.empty() && mayWriteTo(call.world, viewer, token));
    if (profile.contains("god_model"))
        profile["god_model"]["is_loved"] = flag(!viewer.empty() && lovedGod(call.world, viewer, godId));
}

// The god card of `person` on `model`, what the fixture gives of a god card (whether he is a VIP):
// where he is and the city he is in now, his contact and whether buyers may see it, his default
// VIP order, his loves, whether he works now, his silent mode, whether he takes messages before an
// order, his category cards and the rating they give.
nlohmann::json godModelOf(const WorldState& world, const nlohmann::json& person, nlohmann::json model)
{
    for (const char* fact : kProfileGodCardFacts)
        model[fact] = textOf(person, fact);
    const auto at = positionOf(person);
    model["current_poi_city"] = at ? cityAt(world, *at) : std::string();
    const auto card = person.value("god_card", nlohmann::json::object());
    for (const char* fact : {"contact", "vip_default_poi", "vip_default_time"})
        model[fact] = textOf(card, fact);
    model["is_view_contact"] = flag(textOf(card, "is_view_contact") == "1");
    model["love_count"] = std::to_string(loveCountOf(world, textOf(person, "god_id")));
    model["is_working"] = textOf(card, "is_working").empty() ? "1" : textOf(card, "is_working");
    model["cat_list"] = godCategoryCards(world, person);
    model["score"] = godRatingOf(model["cat_list"]);
    const auto switches = godSwitchesOf(person);
    model["is_silence"] = switches["is_silence"];
    model["is_chat"] = switches["is_chat"];
    return model;
}

// What no row describes of a profile (a god card's score, contact and VIP marks): the fixture's.
nlohmann::json patternOf(const nlohmann::json& reply)
{
    const auto result = textOf(reply, "code") == "8000" ? reply.value("result", nlohmann::json()) : nlohmann::json();
    return result.is_object() ? result : nlohmann::json::object();
}

} // namespace

nlohmann::json latestFeedsOf(const WorldState& world, const std::string& token, const FeedReader& reader)
{
    return feedRows(world, feedIdsOf(world, token), reader);
}

std::optional<nlohmann::json> userProfile(WorldCall& call)
{
    const auto token = call.field("user_token");
    const auto* person = call.world.person(token);
    if (!person)
        return refused("8020", "用户不存在");
    auto profile = patternOf(call.fixtureReply());
    for (const char* fact : kProfileRowFacts)
        profile[fact] = textOf(*person, fact);
    const auto viewer = viewerOf(call.world, call.body);
    const auto shown = shownFacts(*person, viewer.token, call.now);
    const auto hidden = hiddenFactsOf(*person, viewer.token);
    profile["token"] = token;
    profile["time_hint"] = textOf(shown, "last_online");
    profile["distance"] = distanceFrom(*person, viewer);
    profile["is_hidden_distance"] = flag(hidden.distance);
    profile["is_hidden_time"] = flag(hidden.time);
    profile["dongtai_list"] = latestFeedsOf(call.world, token, feedReaderOf(call.world, call.body, call.now));
    profile["group_list"] = groupRowsOfMember(call.world, token, viewer.at);
    profile["is_god"] = flag(isGod(*person));
    if (isGod(*person))
        profile["god_model"] = godModelOf(call.world, *person, profile.value("god_model", nlohmann::json::object()));
    else
        profile.erase("god_model");
    relate(call, profile, token, textOf(*person, "god_id"));
    return succeeded(std::move(profile));
}

} // namespace devserver
