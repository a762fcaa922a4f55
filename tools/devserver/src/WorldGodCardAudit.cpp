// The audit of the gods' cards a reply shows: each card's facts derived here from the god's category
// rows and the rating rows, never through the functions that drew the cards.
#include "devserver/JsonObjects.h"
#include "devserver/WorldGodCards.h"
#include "WorldRowReadings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace devserver {

nlohmann::json servedCategoryRows(const WorldState& world, const nlohmann::json& person, const std::string& token)
{
    if (textOf(person, "is_god") != "1")
        return nlohmann::json::array();
    if (const auto own = person.find("cat_list"); own != person.end() && own->is_array() && !own->empty())
        return *own;
    for (const auto& page : world.rows("gods"))
        if (textOf(page, "token") == token && page.contains("cat_model"))
            return nlohmann::json::array({page["cat_model"]});
    return nlohmann::json::array();
}

std::string categoryFactOf(const WorldState& world, const nlohmann::json& row, const char* fact)
{
    const auto* category = world.row("categories", textOf(row, "cat_id"));
    return textOf(category ? *category : row, fact);
}

namespace {

// A price in yuan with no more decimals than it has ("30.00" -> "30", "25.50" -> "25.5"); text that
// is no amount as written.
std::string priceWithoutTrailingZeros(std::string price)
{
    const auto point = price.find('.');
    const bool amount = !price.empty() && std::all_of(price.begin(), price.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) &&
                        std::count(price.begin(), price.end(), '.') <= 1 && point != 0;
    if (!amount || point == std::string::npos)
        return price;
    while (price.back() == '0')
        price.pop_back();
    if (price.back() == '.')
        price.pop_back();
    return price;
}

// The ratings the rows hold of the god `godId` in the category `categoryId`.
std::size_t ratingsOf(const RatingCounts& ratings, const std::string& godId, const std::string& categoryId)
{
    const auto counted = ratings.find({godId, categoryId});
    return counted == ratings.end() ? 0 : counted->second;
}

// What the god's category row `row` gives his card of it, fact by fact.
nlohmann::json cardFromRow(const WorldState& world, const nlohmann::json& row, const std::string& godId, const RatingCounts& ratings)
{
    return {{"cat_id", textOf(row, "cat_id")},
            {"cat_name", categoryFactOf(world, row, "cat_name")},
            {"price", priceWithoutTrailingZeros(textOf(row, "price"))},
            {"unit", textOf(row, "unit")},
            {"unit_count", textOf(row, row.contains("order_count") ? "order_count" : "unit_count")},
            {"play_level", textOf(row, "play_level")},
            {"comment_rate", textOf(row, "comment_rate")},
            {"rate_count", std::to_string(ratingsOf(ratings, godId, textOf(row, "cat_id")))}};
}

// A god's whole rating and orders from his category rows: the ratings weighted by the orders of
// each (alike where he took none), with one decimal, "" where no row is rated; the orders summed.
std::pair<std::string, std::string> ratingAndOrdersOf(const nlohmann::json& rows)
{
    double sum = 0;
    double weightedSum = 0;
    std::int64_t orders = 0;
    int rated = 0;
    std::int64_t ratedOrders = 0;
    for (const auto& row : rows) {
        const auto taken = countFromText(textOf(row, "order_count"));
        orders += taken;
        const auto text = textOf(row, "comment_rate");
        char* end = nullptr;
        const double rating = std::strtod(text.c_str(), &end);
        if (text.empty() || end == text.c_str())
            continue;
        ++rated;
        sum += rating;
        weightedSum += rating * static_cast<double>(taken);
        ratedOrders += taken;
    }
    if (rated == 0)
        return {"", std::to_string(orders)};
    const double rating = ratedOrders > 0 ? weightedSum / static_cast<double>(ratedOrders) : sum / rated;
    return {fmt::format("{:.1f}", rating), std::to_string(orders)};
}

// The facts of `listed` (cards a reply shows) unlike those `expected` (the rows') give, compared
// under the keys `facts`.
void auditCards(const std::string& who, const nlohmann::json& listed, const std::vector<nlohmann::json>& expected,
                std::initializer_list<const char*> facts, std::vector<std::string>& faults)
{
    if (!listed.is_array() || listed.size() != expected.size()) {
        faults.push_back("shows " + who + " with " + std::to_string(listed.is_array() ? listed.size() : 0) + " categories, the rows " +
                         std::to_string(expected.size()));
        return;
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (const char* fact : facts)
            if (listed[i].contains(fact) && textOf(listed[i], fact) != textOf(expected[i], fact))
                faults.push_back("shows " + who + "'s " + textOf(expected[i], "cat_name") + " " + fact + " as \"" + textOf(listed[i], fact) +
                                 "\", the rows \"" + textOf(expected[i], fact) + "\"");
}

// The ratings of the gods the rows hold, by god and category, counted here once a reply shows a
// god's cards (most replies show none).
class CountedRatings {
public:
    explicit CountedRatings(const WorldState& world) : world_(world) {}
    const RatingCounts& counts()
    {
        if (!counts_) {
            counts_.emplace();
            for (const auto& rating : world_.rows("ratings"))
                if (textOf(rating, "rated") == "god" && !textOf(rating, "god_id").empty())
                    ++(*counts_)[{textOf(rating, "god_id"), textOf(rating, "cat_id")}];
        }
        return *counts_;
    }

private:
    const WorldState& world_;
    std::optional<RatingCounts> counts_;
};

void auditCardsOf(const WorldState& world, CountedRatings& ratings, const nlohmann::json& object, std::vector<std::string>& faults)
{
    if (const auto* category = world.row("categories", textOf(object, "cat_id"));
        category && object.contains("cat_name") && textOf(object, "cat_name") != textOf(*category, "cat_name"))
        faults.push_back("names the category " + textOf(object, "cat_id") + " \"" + textOf(object, "cat_name") + "\", its row \"" +
                         textOf(*category, "cat_name") + "\"");
    const auto token = textOf(object, "token");
    const auto* person = world.person(token);
    if (!person)
        return;
    const auto who = textOf(*person, "nickname");
    const bool god = textOf(*person, "is_god") == "1";
    const auto rows = servedCategoryRows(world, *person, token);
    std::vector<nlohmann::json> expected;
    for (const auto& row : rows)
        expected.push_back(cardFromRow(world, row, textOf(*person, "god_id"), ratings.counts()));
    if (const auto model = object.find("god_model"); model != object.end() && model->is_object() && !model->empty()) {
        if (!god && textOf(object, "is_god") == "1")
            faults.push_back("shows a god card of " + who + ", whose row is no god's");
        else if (god && model->contains("cat_list"))
            auditCards(who, (*model)["cat_list"], expected,
                       {"cat_id", "cat_name", "price", "unit", "unit_count", "play_level", "comment_rate", "rate_count"}, faults);
    }
    if (!object.contains("god_id") || !object.contains("cat_list") || !god)
        return;
    auditCards(who, object["cat_list"], expected, {"cat_id", "cat_name", "price"}, faults);
    const auto [rating, orders] = ratingAndOrdersOf(rows);
    std::vector<std::pair<const char*, std::string>> derived{{"comment_rate", rating}, {"order_count", orders}};
    if (!expected.empty())
        derived.insert(derived.end(), {{"price", textOf(expected[0], "price")}, {"unit", textOf(expected[0], "unit")}});
    for (const auto& [fact, drawn] : derived)
        if (object.contains(fact) && textOf(object, fact) != drawn)
            faults.push_back("shows " + who + "'s " + fact + " as \"" + textOf(object, fact) + "\", his categories \"" + drawn + "\"");
}

} // namespace

std::vector<std::string> auditGodCards(const WorldState& world, const nlohmann::json& reply)
{
    std::vector<std::string> faults;
    CountedRatings ratings(world);
    forEachObjectIn(reply, [&](const nlohmann::json& object) { auditCardsOf(world, ratings, object, faults); });
    return faults;
}

} // namespace devserver
