#include "devserver/WorldFinding.h"

#include "devserver/ServiceTime.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldLoves.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldPlaces.h"
#include "devserver/WorldRelations.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace devserver {
namespace {

// The ids of a comma-separated list ("101,102"); none for "".
std::set<std::string> idsOf(const std::string& text)
{
    std::set<std::string> ids;
    std::stringstream stream(text);
    for (std::string id; std::getline(stream, id, ',');)
        if (!id.empty())
            ids.insert(id);
    return ids;
}

// What a god search or the map asks for; an empty text asks for anyone.
struct GodFilter {
    std::string gender;
    std::set<std::string> categories;
    std::string maxMinutes;
    std::string keyword;
};

bool servesOneOf(const WorldState& world, const nlohmann::json& person, const std::set<std::string>& categories)
{
    if (categories.empty())
        return true;
    const auto served = godCategoryRows(world, person);
    return std::any_of(served.begin(), served.end(), [&](const nlohmann::json& category) {
        return categories.contains(textOf(category, "cat_id"));
    });
}

bool matches(const WorldState& world, const nlohmann::json& person, const GodFilter& filter, std::time_t now)
{
    if (!filter.gender.empty() && textOf(person, "gender") != filter.gender)
        return false;
    if (!servesOneOf(world, person, filter.categories))
        return false;
    if (!filter.keyword.empty() && textOf(person, "nickname").find(filter.keyword) == std::string::npos)
        return false;
    if (!filter.maxMinutes.empty()) {
        const auto minutes = minutesOffline(person, now);
        if (!minutes || *minutes > countFromText(filter.maxMinutes))
            return false;
    }
    return true;
}

// A god's card as `viewer` sees it in a list: the card with the person's facts, last time online,
// categories and place (the orders taken in every category and the rating they give, the first
// category's price and unit); the distance from where the viewer stands (distanceFrom); what he hides
// as hiddenFactsOf gives it; his loves are his count of `loves`, his ratings his counts of `ratings`.
nlohmann::json cardOf(const WorldState& world, const nlohmann::json& person, const Viewer& viewer, std::time_t now,
                      const std::map<std::string, std::size_t>& loves, const RatingCounts& ratings)
{
    auto card = person.at("god_card");
    const auto categories = godCategoryCards(world, person, ratings);
    card["cat_list"] = categories;
    card["order_count"] = godOrderCountOf(categories);
    card["comment_rate"] = godRatingOf(categories);
    if (!categories.empty()) {
        card["price"] = textOf(categories[0], "price");
        card["unit"] = textOf(categories[0], "unit");
    }
    const auto shown = shownFacts(person, viewer.token, now);
    for (const char* fact : {"token", "nickname", "avatar", "gender", "birthday", "sign", "lat", "lng"})
        card[fact] = textOf(shown, fact);
    if (!textOf(person, "city_name").empty())
        card["city_name"] = textOf(person, "city_name");
    card["times"] = textOf(shown, "last_online");
    card["time_hint"] = textOf(shown, "last_online");
    const auto loved = loves.find(textOf(person, "god_id"));
    card["love_count"] = std::to_string(loved == loves.end() ? 0 : loved->second);
    const auto hidden = hiddenFactsOf(person, viewer.token);
    card["is_hidden_distance"] = hidden.distance ? "1" : "0";
    card["is_hidden_time"] = hidden.time ? "1" : "0";
    if (!hidden.showsTime())
        card["last_login_time"] = "";
    else if (const auto at = person.find("online_at"); at != person.end() && at->is_number_integer())
        card["last_login_time"] = serviceTime(at->get<std::time_t>());
    card["distance"] = distanceFrom(person, viewer);
    return card;
}

std::vector<nlohmann::json> godsFound(const WorldCall& call, const GodFilter& filter, const std::optional<Position>& from)
{
    std::vector<nlohmann::json> cards;
    const auto loves = loveCounts(call.world);
    const auto ratings = ratingCounts(call.world);
    for (const auto& person : call.world.rows("people"))
        if (person.contains("god_card") && person["god_card"].is_object() && matches(call.world, person, filter, call.now))
            cards.push_back(cardOf(call.world, person, {call.field("token"), from}, call.now, loves, ratings));
    return cards;
}

// The search's and the map's cards carry no hide flags: a god's choice shows there only as the
// empty distance or time it leaves.
std::vector<nlohmann::json> withoutHideFlags(std::vector<nlohmann::json> cards)
{
    for (auto& card : cards) {
        card.erase("is_hidden_distance");
        card.erase("is_hidden_time");
    }
    return cards;
}

std::optional<nlohmann::json> searchGods(WorldCall& call)
{
    const GodFilter filter{call.field("gender"), idsOf(call.field("cat_id")), call.field("max_minutes"), call.field("keyword")};
    auto cards = godsFound(call, filter, std::nullopt);
    // The ones online most lately first.
    std::stable_sort(cards.begin(), cards.end(), [&call](const nlohmann::json& a, const nlohmann::json& b) {
        const auto minutes = [&call](const nlohmann::json& card) {
            const auto* person = call.world.person(textOf(card, "token"));
            return person ? minutesOffline(*person, call.now).value_or(0) : std::int64_t{0};
        };
        return minutes(a) < minutes(b);
    });
    auto page = pageOf(nlohmann::json(withoutHideFlags(std::move(cards))), call.body);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(std::move(*page));
}

// The categories a home list asks for: its sub-category, else every category under its parent
// (the parent itself when none is under it); none asks for any.
std::set<std::string> askedCategories(const WorldState& world, const std::string& sub, const std::string& parent)
{
    if (!sub.empty())
        return {sub};
    if (parent.empty())
        return {};
    std::set<std::string> children;
    for (const auto& [id, category] : world.rows("categories").items())
        if (textOf(category, "parent_id") == parent)
            children.insert(id);
    return children.empty() ? std::set<std::string>{parent} : children;
}

// The recommendations of `row` (its "command_list"): the service's choice of gods (which, in what
// order, a VIP's mark) as the fixture gives it, each god as his row has him; those the world does
// not know left out.
nlohmann::json recommendedGods(const WorldState& world, nlohmann::json row)
{
    auto gods = nlohmann::json::array();
    for (auto& recommended : row["command_list"]) {
        const auto* god = world.person(textOf(recommended, "god_token"));
        if (!god || !isGod(*god))
            continue;
        recommended["god_nickname"] = textOf(*god, "nickname");
        recommended["god_avatar"] = textOf(*god, "avatar");
        recommended["god_city"] = textOf(*god, "city_name");
        recommended["god_icons"] = godIconsOf(world, *god);
        recommended["gender"] = textOf(*god, "gender");
        gods.push_back(std::move(recommended));
    }
    row["command_list"] = std::move(gods);
    return row;
}

// The first page of a home list that picks no gender and finds gods carries the service's
// recommended gods, a row of their own ("command_list") among the gods, as its fixture places it.
void addRecommendations(const WorldCall& call, nlohmann::json& page)
{
    constexpr std::size_t kRecommendationsAt = 4;
    const auto listed = call.fixtures.replyFor(call.method, {{"gender", ""}, {"pageno", "0"}});
    for (const auto& row : listed.value("result", nlohmann::json::array()))
        if (row.is_object() && row.contains("command_list") && row["command_list"].is_array() && !row["command_list"].empty()) {
            page.insert(page.begin() + static_cast<std::ptrdiff_t>(std::min(kRecommendationsAt, page.size())),
                        recommendedGods(call.world, row));
            return;
        }
}

// The cards of the gods `filter` finds in the call's city ("city_name"; any for none), those with
// most orders first, of as many the better rated first.
std::vector<nlohmann::json> cityGodsByOrders(const WorldCall& call, const GodFilter& filter)
{
    auto cards = godsFound(call, filter, positionOf(call.body));
    const auto city = call.field("city_name");
    std::erase_if(cards, [&city](const nlohmann::json& card) {
        return !city.empty() && !textOf(card, "city_name").empty() && textOf(card, "city_name") != city;
    });
    std::stable_sort(cards.begin(), cards.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        const auto orders = [](const nlohmann::json& card) { return countFromText(textOf(card, "order_count")); };
        return orders(a) != orders(b) ? orders(a) > orders(b) : textOf(a, "comment_rate") > textOf(b, "comment_rate");
    });
    return cards;
}

// The list "data_type" of the newcomers ("新人"): the gods who took fewer than kNewcomerOrders
// orders, those with fewest first.
constexpr const char* kNewcomerList = "3";
constexpr std::int64_t kNewcomerOrders = 20;

// The home tab's gods: by gender and category (its sub-category or parent) in the caller's city,
// those with most orders first (the newcomers' list: the newcomers, fewest first), eight a page.
std::optional<nlohmann::json> homeGods(WorldCall& call)
{
    constexpr std::size_t kHomeGodsPage = 8;
    const GodFilter filter{call.field("gender"), askedCategories(call.world, call.field("sub_cat_id"), call.field("parent_cat_id")), "", ""};
    auto gods = cityGodsByOrders(call, filter);
    if (call.field("data_type") == kNewcomerList) {
        std::erase_if(gods, [](const nlohmann::json& card) { return countFromText(textOf(card, "order_count")) >= kNewcomerOrders; });
        std::reverse(gods.begin(), gods.end());
    }
    auto page = pageOf(nlohmann::json(gods), call.body, kHomeGodsPage);
    if (!page)
        return refused("8020", "参数错误");
    if (countFromText(call.field("pageno")) == 0 && call.field("gender").empty() && !page->empty())
        addRecommendations(call, *page);
    return succeeded(std::move(*page));
}

// The home tab's TOP gods: every god of the caller's city, those with most orders first, a page at
// a time.
std::optional<nlohmann::json> topGods(WorldCall& call)
{
    auto page = pageOf(nlohmann::json(cityGodsByOrders(call, GodFilter{})), call.body);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(std::move(*page));
}

// The people the service recommends, as its list names them, each as the caller sees them (their
// row, and whether the two follow each other).
std::optional<nlohmann::json> recommendedUsers(WorldCall& call)
{
    auto reply = call.fixtureReply();
    if (textOf(reply, "code") != "8000" || !reply["result"].is_array())
        return reply;
    auto rows = nlohmann::json::array();
    for (const auto& listed : reply["result"])
        if (auto row = personRow(call.world, textOf(listed, "user_token"), call.field("token"), call.now))
            rows.push_back(std::move(*row));
    reply["result"] = std::move(rows);
    return reply;
}

std::optional<nlohmann::json> mapGods(WorldCall& call)
{
    const GodFilter filter{call.field("gender"), idsOf(call.field("cat_id")), "", ""};
    const auto from = positionOf(call.body);
    auto cards = godsFound(call, filter, from);
    // A pin is a god's place: one who hides where he is from the caller is not on the map.
    std::erase_if(cards, [&call](const nlohmann::json& card) {
        const auto* god = call.world.person(textOf(card, "token"));
        return god && !hiddenFactsOf(*god, call.field("token")).showsPlace();
    });
    // Nearest first; those whose row says nowhere last.
    std::stable_sort(cards.begin(), cards.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        const auto metres = [](const nlohmann::json& card) {
            const auto distance = textOf(card, "distance");
            return distance.empty() ? INT64_MAX : countFromText(distance);
        };
        return metres(a) < metres(b);
    });
    return succeeded(nlohmann::json(withoutHideFlags(std::move(cards))));
}

// How closely a keyword finds a person, the closest first: his whole name, or his user id or the
// mobile of his row or account; the beginning of his name; a part of it.
enum class Closeness { Whole, Beginning, Within };

std::optional<Closeness> closenessOf(const WorldState& world, const std::string& token, const nlohmann::json& person, const std::string& keyword)
{
    const auto name = textOf(person, "nickname");
    const auto* account = world.user(token);
    if (name == keyword || textOf(person, "user_id") == keyword || textOf(person, "mobile") == keyword ||
        (account && textOf(*account, "mobile") == keyword))
        return Closeness::Whole;
    if (name.starts_with(keyword))
        return Closeness::Beginning;
    if (name.find(keyword) != std::string::npos)
        return Closeness::Within;
    return std::nullopt;
}

// The characters of a UTF-8 text.
std::size_t charactersOf(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The user search: everyone a keyword finds, as rows of a people list, a page at a time, in the
// order a searcher expects: the whole name (or user id, or mobile) first, then the people the
// caller follows, then the names the keyword begins, then those it is within; of as close, the
// shorter names first, then the older user ids (the id a profile shows; those without one after),
// then by token. A search without a keyword finds no one.
std::optional<nlohmann::json> searchUsers(WorldCall& call)
{
    const auto keyword = call.field("keyword");
    const auto viewer = call.field("token");
    struct Found {
        bool partly;
        bool unfollowed;
        Closeness closeness;
        std::size_t length;
        std::int64_t userId;
        std::string token;
        auto operator<=>(const Found&) const = default;
    };
    const auto userIdOf = [](const nlohmann::json& person) {
        const auto id = countFromText(textOf(person, "user_id"));
        return id > 0 ? id : std::numeric_limits<std::int64_t>::max();
    };
    std::vector<Found> found;
    if (!keyword.empty())
        for (const auto& [token, person] : call.world.rows("people").items())
            if (const auto closeness = closenessOf(call.world, token, person, keyword))
                found.push_back({*closeness != Closeness::Whole, !followsPerson(call.world, viewer, token), *closeness,
                                 charactersOf(textOf(person, "nickname")), userIdOf(person), token});
    std::sort(found.begin(), found.end());
    auto rows = nlohmann::json::array();
    for (const auto& person : found)
        if (auto row = personRow(call.world, person.token, viewer, call.now))
            rows.push_back(std::move(*row));
    auto page = pageOf(rows, call.body);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(std::move(*page));
}

} // namespace

void addFindingMethods(WorldMethodTable& table)
{
    table["SearchGods"] = searchGods;
    table["GetMapGodList"] = mapGods;
    table["GetCategoryGodList"] = homeGods;
    table["GetTop100GodList"] = topGods;
    table["GetRecomandUsers"] = recommendedUsers;
    table["SearchUser"] = searchUsers;
    addNearUserMethods(table);
    addCityMethods(table);
}

} // namespace devserver
