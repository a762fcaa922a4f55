// The people audit reads every fact a listing shows of a person from the person's row by its own
// reading of the rows, never through the renderers' functions: a renderer that draws a fact wrong
// then disagrees with it.
#include "devserver/WorldPeopleAudit.h"

#include "devserver/JsonObjects.h"
#include "devserver/ServiceTime.h"
#include "devserver/WorldPlaces.h"
#include "WorldPersonViews.h"
#include "WorldRowReadings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace devserver {
namespace {

// The facts a row holds as they are shown.
constexpr const char* kRowShownAsWritten[] = {"nickname", "avatar", "school", "gender", "birthday", "sign", "position",
                                              "hobbies",  "cover_image", "is_auth", "user_id", "lat",      "lng"};

// What the row of a person says he hides: the person-wide "hidden" everything, his god card's flags one each.
struct RowHides {
    bool distance = false;
    bool time = false;
};

RowHides rowHidesOf(const nlohmann::json& person)
{
    const bool everything = person.contains("hidden") && person["hidden"] == true;
    const auto card = person.find("god_card");
    const auto cardHides = [&](const char* flag) { return card != person.end() && card->is_object() && textOf(*card, flag) == "1"; };
    return {everything || cardHides("is_hidden_distance"), everything || cardHides("is_hidden_time")};
}

// A date "yyyy-mm-dd" as the number yyyymmdd; nothing for another text or no date of a calendar.
std::optional<int> dateNumber(std::string_view text)
{
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int year = 0;
    int month = 0;
    int day = 0;
    for (const auto& [part, at, length] : {std::tuple{&year, 0, 4}, std::tuple{&month, 5, 2}, std::tuple{&day, 8, 2}}) {
        const auto* begin = text.data() + at;
        if (std::from_chars(begin, begin + length, *part).ptr != begin + length)
            return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return year * 10000 + month * 100 + day;
}

// The whole years from the row's birthday to `now`'s date where the service is; else the row's own
// "age" (none when it has none).
std::optional<std::string> ageFromRow(const nlohmann::json& person, std::time_t now)
{
    const auto birthday = textOf(person, "birthday");
    const auto born = birthday.size() == 10 ? dateNumber(birthday) : std::nullopt;
    const auto today = dateNumber(serviceTime(now));
    if (born && today && *born <= *today)
        return std::to_string((*today - *born) / 10000);
    if (person.contains("age"))
        return textOf(person, "age");
    return std::nullopt;
}

// How a list writes a time `seconds` ago: under a minute "刚刚", else in its largest whole unit.
std::string agoFromSeconds(std::int64_t seconds)
{
    constexpr std::pair<std::int64_t, const char*> kUnits[] = {{24 * 60, "天前"}, {60, "小时前"}, {1, "分钟前"}};
    const auto minutes = seconds / 60;
    for (const auto& [unit, words] : kUnits)
        if (minutes >= unit)
            return std::to_string(minutes / unit) + words;
    return "刚刚";
}

// What a person's row gives a listing to show of him to his viewer, fact by fact, each with the
// values it may show (a time online, drawn up to a minute before the audit, may show either).
using ExpectedFacts = std::map<std::string, std::vector<nlohmann::json>, std::less<>>;

// The icons of the categories the god of `person` serves, each its category's.
nlohmann::json iconsFromRows(const WorldState& world, const nlohmann::json& person, const std::string& token)
{
    auto icons = nlohmann::json::array();
    for (const auto& row : servedCategoryRows(world, person, token))
        if (const auto icon = categoryFactOf(world, row, "cat_icon"); !icon.empty())
            icons.push_back(icon);
    return icons;
}

ExpectedFacts expectedFacts(const WorldState& world, const nlohmann::json& person, const std::string& token, const Viewer& viewer,
                            bool withheld, std::time_t now)
{
    const auto hides = rowHidesOf(person);
    ExpectedFacts facts;
    for (const char* fact : kRowShownAsWritten)
        if (const auto written = person.find(fact); written != person.end())
            facts[fact] = {written->is_structured() ? *written : nlohmann::json(textOf(person, fact))};
    if (const auto age = ageFromRow(person, now))
        facts["age"] = {*age};
    facts["is_god"] = {textOf(person, "is_god") == "1" ? "1" : "0"};
    facts["god_icons"] = {iconsFromRows(world, person, token)};
    facts["is_show_distance"] = {hides.distance && withheld ? "0" : "1"};
    // A hidden distance or time is no listed fact: auditHiddenFacts checks it is not shown.
    if (const auto at = positionOf(person); at && viewer.at)
        facts["distance"] = {std::to_string(std::lround(metresBetween(*viewer.at, *at)))};
    else
        facts["distance"] = {textOf(person, "distance")};
    if (const auto at = person.find("online_at"); at != person.end() && at->is_number_integer())
        facts["last_online"] = {agoFromSeconds(now - at->get<std::int64_t>()), agoFromSeconds(now - 60 - at->get<std::int64_t>())};
    else if (person.contains("last_online"))
        facts["last_online"] = {person["last_online"]};
    return facts;
}

// A fact as a fault names it: a text in quotes, a list as written.
std::string quoted(const nlohmann::json& value)
{
    return value.is_string() ? "\"" + value.get<std::string>() + "\"" : value.dump();
}

// Whether `key` of `listing` shows `expected`: a list as it is, a text or a number as text.
bool showsFact(const nlohmann::json& listing, const std::string& key, const nlohmann::json& expected)
{
    return expected.is_structured() ? listing[key] == expected : textOf(listing, key) == expected.get<std::string>();
}

// The faults of a listing of `person` named `who` against what his row hides from anyone but
// himself (`withheld`: the viewer is someone else): no distance, no place (on the listing or its god
// card, "god_model", which lists nobody of its own) and no time online shown that he hides, and hide flags that say what he hides.
void auditHiddenFacts(const nlohmann::json& listing, const nlohmann::json& person, const std::string& who, bool withheld,
                      std::vector<std::string>& faults)
{
    const auto hides = rowHidesOf(person);
    const std::pair<const char*, bool> hidden[] = {{"distance", hides.distance}, {"lat", hides.distance},  {"lng", hides.distance},
                                                   {"times", hides.time},        {"time_hint", hides.time}, {"last_login_time", hides.time}};
    const auto auditShown = [&](const nlohmann::json& shown) {
        for (const auto& [key, hid] : hidden)
            if (hid && withheld && !ownFactOf(listing, key) && !textOf(shown, key).empty())
                faults.push_back("shows " + who + "'s hidden " + key + " \"" + textOf(shown, key) + "\"");
    };
    auditShown(listing);
    if (const auto card = listing.find("god_model"); card != listing.end() && card->is_object() && tokenOfListing(*card).empty())
        auditShown(*card);
    const std::pair<const char*, bool> flags[] = {{"is_hidden_distance", hides.distance}, {"is_hidden_time", hides.time}};
    for (const auto& [key, hid] : flags)
        if (listing.contains(key) && !ownFactOf(listing, key) && textOf(listing, key) != (hid ? "1" : "0"))
            faults.push_back("shows " + who + "'s " + key + " as \"" + textOf(listing, key) + "\", the row \"" + (hid ? "1" : "0") + "\"");
}

// The faults of the people one object of a reply lists (its own keys, not those of what it holds).
void auditListing(const WorldState& world, const nlohmann::json& listing, std::time_t now, const Viewer& viewer,
                  std::vector<std::string>& faults)
{
    for (const auto& view : personViews()) {
        const auto token = listedToken(listing, view);
        if (!token)
            continue;
        const auto* person = world.person(*token);
        if (!person) {
            if (!world.user(*token))
                faults.push_back("lists " + textOf(listing, view.nickname) + " under " + *token + ", whom the world does not know");
            continue;
        }
        const auto who = textOf(*person, "nickname");
        if (textOf(listing, view.nickname) != who)
            faults.push_back("names " + *token + " \"" + textOf(listing, view.nickname) + "\", the row \"" + who + "\"");
        const bool withheld = viewer.token != *token;
        if (!view.token)
            auditHiddenFacts(listing, *person, who, withheld, faults);
        // A hidden fact shown is a fault of the hidden facts.
        const auto hides = rowHidesOf(*person);
        const auto hiddenHere = [&](std::string_view fact) {
            const bool place = fact == "distance" || fact == "lat" || fact == "lng";
            return withheld && ((place && hides.distance) || (fact == "last_online" && hides.time));
        };
        const auto expected = expectedFacts(world, *person, *token, viewer, withheld, now);
        for (const auto& shownAs : view.facts) {
            const std::string key = shownAs.key;
            const std::string_view fact = shownAs.fact;
            const auto accepted = expected.find(fact);
            if (!listing.contains(key) || ownFactOf(listing, key) || accepted == expected.end() || hiddenHere(fact))
                continue;
            const auto& values = accepted->second;
            if (std::none_of(values.begin(), values.end(), [&](const nlohmann::json& value) { return showsFact(listing, key, value); }))
                faults.push_back("shows " + who + "'s " + key + " as " + quoted(listing[key]) + ", the row " + quoted(values.front()));
        }
    }
}

} // namespace

std::vector<std::string> auditPeople(const WorldState& world, const nlohmann::json& reply, std::time_t now, const Viewer& viewer)
{
    std::vector<std::string> faults;
    forEachObjectIn(reply, [&](const nlohmann::json& object) { auditListing(world, object, now, viewer, faults); });
    return faults;
}

} // namespace devserver
