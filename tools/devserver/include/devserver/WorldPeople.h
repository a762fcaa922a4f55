#pragma once
// The people of the world: a row per person (devserver/WorldState.h "people"), drawn the same in
// every reply that lists them, and the pages that open from those rows.
#include "devserver/WorldPlaces.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

/// The path below the files folder of a picture address (".../files/upload/a.jpg" -> "upload/a.jpg");
/// nothing for an address that is not one of the files folder.
std::optional<std::string> pathBelowFiles(const std::string& address);

/// The token of the person an object lists: its "token", else "god_token", else "user_token".
std::string tokenOfListing(const nlohmann::json& object);

/// "刚刚", "12分钟前", "3小时前", "2天前": how long ago something `minutes` ago was, as lists show
/// when someone was last online or when a feed was posted.
std::string agoText(std::int64_t minutes);

/// Who views a person: the public id of the caller ("" for none) and where he stands (none where
/// it is unknown).
struct Viewer {
    std::string token;
    std::optional<Position> at;
};
/// The viewer of a call with `body`: its "token", where callerPosition places it.
Viewer viewerOf(const WorldState& world, const nlohmann::json& body);

/// What a person hides from everyone but himself: where he is ("distance") and when he was last
/// online ("time"). The person-wide "hidden" hides both; a god's card ("god_card") hides either
/// ("is_hidden_distance", "is_hidden_time" "1"). The flags his card and profile show are what he
/// hides; what a viewer sees of it is withheld from anyone but himself. The one rule every view of
/// a person applies (rows, profiles, responders, god cards, map pins, chat identities).
struct HiddenFacts {
    bool distance = false;
    bool time = false;
    /// Whether the viewer is someone else, from whom what he hides is withheld.
    bool withheld = true;
    bool showsDistance() const { return !(distance && withheld); }
    bool showsTime() const { return !(time && withheld); }
};
HiddenFacts hiddenFactsOf(const nlohmann::json& person, const std::string& viewer);

/// How far `person` (a "people" row) is from `viewer` as replies show it: the metres from where the
/// viewer stands to where their row says they are, where both are known, else their row's
/// "distance"; "" where they hide where they are from the viewer (hiddenFactsOf).
std::string distanceFrom(const nlohmann::json& person, const Viewer& viewer);

/// The whole minutes from `at` to `now`; none for a time still to come.
std::int64_t minutesSince(std::time_t at, std::time_t now);

/// When the people of a world started at `start` were last online: the seed writes it as the
/// minutes before the start ("online_minutes_ago"), the rows keep the time ("online_at").
void notePeoplesLastOnline(WorldState& world, std::time_t start);
/// The minutes from when `person` was last online to `now`; nothing when the row does not say.
std::optional<std::int64_t> minutesOffline(const nlohmann::json& person, std::time_t now);

/// The facts of `person` (a "people" row) as `viewer` (a public id) sees them on `now`: the row's,
/// with "age" (from the birthday) and "last_online" (from "online_at": "刚刚", "12分钟前", "3小时前");
/// an empty "distance" and "last_online" for what they hide from him (hiddenFactsOf).
nlohmann::json shownFacts(const nlohmann::json& person, const std::string& viewer, std::time_t now);

/// Draws everyone `reply` lists as the world knows them: wherever an object lists a person the world
/// knows (by "token", else "god_token", else "user_token" beside a "nickname"; by "god_token"
/// beside a "god_nickname"; by "replyer_token" beside a "replyer_nickname"; by "customer_token"
/// beside a "customer_nickname"), the facts it shows of them under those keys (name, avatar,
/// gender, birthday, sign, age on `now`, last time online, the job, school, hobbies, cover and
/// verification state their row holds, user id, place, whether they are a god and their god icons,
/// and how far they are from `viewer`, distanceFrom) are the person's row's as `viewer` sees them
/// (shownFacts). A feed's time and place are its own. A listing that hides its person ("匿名用户")
/// stays hidden.
void renderPeople(const WorldState& world, nlohmann::json& reply, std::time_t now, const Viewer& viewer);

/// `token`'s row in a list of people that `viewer` reads on `now`: name, avatar, gender, age,
/// birthday, sign, distance, last time online, god or not and the god's category icons, and the
/// viewer's relation ("is_friend": followed both ways, "is_star_friend"); nothing for a token no
/// person has.
std::optional<nlohmann::json> personRow(const WorldState& world, const std::string& token, const std::string& viewer,
                                        std::time_t now);

/// The god whose row carries the god id `godId`; nothing for an empty id or a god the world does
/// not know.
const nlohmann::json* godWithId(const WorldState& world, const std::string& godId);

/// The chat identity's "ismy_ordernumber" of a chat that shows no order header.
constexpr const char* kNoChatOrderHeader = "3";

/// Draws the partner of a chat identity (`identity`, GetChatUserIdentity's result) from the rows:
/// whether `partner` is a god, his cards ("god_model"'s "cat_list") and the offer to order him
/// again ("down_order") in his first category, at the store it names, the follows between `viewer` and him and whether
/// `viewer` may write to him ("is_can_chat", devserver/WorldGodSwitches.h). Someone
/// who is no god has no offer, and his chat no header (`kNoChatOrderHeader`).
void drawChatPartner(const WorldState& world, nlohmann::json& identity, const std::string& viewer, const std::string& partner);

/// A god's page ("god_info" of GetSelectGodInfo) made from the god's response to a request.
nlohmann::json godPageFromResponse(const nlohmann::json& response);

} // namespace devserver
