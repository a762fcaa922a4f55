/*
 * Reads a position from the "lat" and "lng" texts of an object and measures the great-circle
 * distance between two positions in metres.
 */
#include "devserver/WorldPosition.h"

#include "devserver/WorldState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace devserver {
namespace {

std::optional<double> coordinateOf(const std::string& text)
{
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Trailing characters, an empty text, "inf" and "nan" all give none.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

std::optional<Position> positionOf(const nlohmann::json& object)
{
    const auto lat = coordinateOf(textOf(object, "lat"));
    const auto lng = coordinateOf(textOf(object, "lng"));
    // Both limits are inclusive, so the poles and the 180th meridian pass; one bad coordinate
    // discards the pair.
    if (!lat || !lng || std::abs(*lat) > 90 || std::abs(*lng) > 180)
        return std::nullopt;
    return Position{*lat, *lng};
}

double metresBetween(const Position& a, const Position& b)
{
    constexpr double kEarthMetres = 6371000;
    const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };
    const double dLat = radians(b.lat - a.lat);
    const double dLng = radians(b.lng - a.lng);
    // Squared sines make the sign and the wrap at 180 degrees harmless: on the equator, longitudes
    // 179 and -179 come out 2 degrees apart, about 222390 metres.
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(radians(a.lat)) * std::cos(radians(b.lat)) * std::sin(dLng / 2) * std::sin(dLng / 2);
    return 2 * kEarthMetres * std::asin(std::min(1.0, std::sqrt(h)));
}

} // namespace devserver
