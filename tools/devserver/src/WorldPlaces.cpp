/*
 * Turns the "lat" and "lng" texts of an object into a checked position, chooses where a caller is
 * and measures the distance between two positions. A caller's own report goes before the place
 * kept on his row, and a report of 0, 0 counts as no report.
 */
#include "devserver/WorldPlaces.h"

#include "devserver/WorldState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace devserver {
namespace {

std::optional<double> degreesOf(const std::string& text)
{
    double number = 0;
    // The number must take up the whole text: "12.5x" stops short of the end and gives none, as
    // does an empty text. from_chars also reads "inf" and "nan", which the finite check turns
    // away.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

std::optional<Position> positionOf(const nlohmann::json& object)
{
    const auto lat = degreesOf(textOf(object, "lat"));
    const auto lng = degreesOf(textOf(object, "lng"));
    if (!lat || !lng || std::abs(*lat) > 90 || std::abs(*lng) > 180)
        return std::nullopt;
    return Position{*lat, *lng};
}

bool isUnfixed(const Position& at) { return at.lat == 0 && at.lng == 0; }

std::optional<Position> callerPosition(const WorldState& world, const nlohmann::json& body)
{
    // A report that is missing, malformed or 0, 0 falls through to the row of the token's person.
    // The row's position is passed on without the 0, 0 check.
    if (auto given = positionOf(body); given && !isUnfixed(*given))
        return given;
    const auto* person = world.person(textOf(body, "token"));
    return person ? positionOf(*person) : std::nullopt;
}

double metresBetween(const Position& a, const Position& b)
{
    constexpr double kEarthMetres = 6371000;
    const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };
    const double dLat = radians(b.lat - a.lat);
    const double dLng = radians(b.lng - a.lng);
    // Haversine formula: one degree of latitude along a meridian gives about 111195 metres.
    // Rounding can lift the root just above 1, where asin would give NaN, hence the min below.
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(radians(a.lat)) * std::cos(radians(b.lat)) * std::sin(dLng / 2) * std::sin(dLng / 2);
    return 2 * kEarthMetres * std::asin(std::min(1.0, std::sqrt(h)));
}

} // namespace devserver
