/*
 * Holds the calculations on god records whose fields arrive as text: a switch test, a price
 * ordering and an income difference.
 */
#include "Models/GodModels.h"

#include "Models/KvrModelMapper.h"
#include "Money.h"

#include "foundation/TextValue.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kvr {

bool GodCategory::isTakingOrders() const
{
    return open_jiedan == "1";
}

std::vector<std::string> GodCategory::sortedPriceInterval() const
{
    std::vector<std::pair<std::int64_t, std::string>> choices;
    // Each price is paired with its number for sorting, so "9" comes before "10" while the
    // received text is what gets returned.
    for (const std::string& text : KvrModelMapper::textsFromJson(price_interval))
        choices.emplace_back(ns::TextValue::longLongValue(text), text);
    // Stable, so prices with equal numbers keep their received order.
    std::stable_sort(choices.begin(), choices.end(),
        [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<std::string> prices;
    prices.reserve(choices.size());
    for (auto& choice : choices)
        prices.push_back(std::move(choice.second));
    return prices;
}

std::string GodInfo::incomeBalanceText() const
{
    // A total of "100.50" with "30" finished gives "70.50".
    return (Money::fromText(total_income) - Money::fromText(finished_income)).fixedText(2);
}

} // namespace kvr
