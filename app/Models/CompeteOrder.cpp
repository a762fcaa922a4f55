/*
 * Fills in the fee, the online flag and the distance of a grab order from the god's own categories
 * and position, changing the order in place. Listed and live orders share one category pass, and a
 * flag decides whether it also writes the online value. Orders that are free themselves skip that
 * pass.
 */
#include "Models/CompeteOrder.h"

#include "Money.h"

#include "foundation/TextValue.h"

#include <fmt/format.h>

namespace kvr {
namespace {

/// Applies every category of the order's play category, in order; true when one matched.
bool applyCompeteOrderCategories(CompeteOrder& order, const GodCategories& categories, bool setOnline)
{
    bool matched = false;
    for (const auto& category : categories) {
        // Two absent optionals compare equal, so the last test keeps an order without a category
        // from matching a category without an id.
        if (!category || category->cat_id != order.play_category || !order.play_category)
            continue;
        matched = true;
        // A price of "30" and hours of "2" give a fee of 60; a later match overwrites it.
        order.total_fee = category->is_free.value_or("") == "1"
            ? std::string()
            : (Money::fromText(category->price) * Money::fromText(order.hours)).shortText();
        if (setOnline)
            order.is_online = category->is_online.value_or("") == "1" ? "1" : "0";
    }
    return matched;
}

bool isFreeCompeteOrder(const CompeteOrder& order) { return ns::TextValue::boolValue(order.is_free.value_or("")); }

} // namespace

void completeListedCompeteOrder(CompeteOrder& order, const GodCategories& categories)
{
    // Returning here also leaves the online flag as the server sent it.
    if (isFreeCompeteOrder(order)) {
        order.total_fee = std::string();
        return;
    }
    applyCompeteOrderCategories(order, categories, true);
}

void completeLiveCompeteOrder(CompeteOrder& order, const GodCategories& categories, const svc::map::Coordinate& position)
{
    const bool located = position.latitude != 0 || position.longitude != 0;
    // Both texts must be non-empty, which also guarantees that the optionals dereferenced below
    // hold values.
    const bool placed = !order.play_poi_lat.value_or("").empty() && !order.play_poi_lng.value_or("").empty();
    if (located && placed) {
        const svc::map::Coordinate place{ns::TextValue::floatValue(*order.play_poi_lat), ns::TextValue::floatValue(*order.play_poi_lng)};
        const double metres = svc::map::metersBetweenMapPoints(svc::map::mapPointForCoordinate(position),
                                                                svc::map::mapPointForCoordinate(place));
        order.distance = fmt::format("{:.16g}", metres);
    } else {
        order.distance = std::string();
    }
    if (isFreeCompeteOrder(order)) {
        order.total_fee = std::string();
        return;
    }
    applyCompeteOrderCategories(order, categories, false);
}

} // namespace kvr
