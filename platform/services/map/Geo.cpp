/*
 * Converts between coordinates and points of a square Web Mercator plane, and measures distances
 * in both. The conversions work on fractions of the world's side and scale them by
 * kWorldMapPoints; the plane distance goes back through coordinateForMapPoint to find its scale.
 */
#include "services/map/Geo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace svc::map {
namespace {

constexpr double kMeanEarthRadius = 6371008.8;
/// The Web Mercator sphere: its equator is the world's width.
constexpr double kMercatorRadius = 6378137.0;
constexpr double kMaxLatitude = 85.05112877980659;
constexpr double kRadians = std::numbers::pi / 180.0;

double metersPerMapPointAtLatitude(double latitude)
{
    // The projection stretches by 1/cos(latitude), so a map point spans fewer metres away from the
    // equator: about 0.149 m at 0° and half that at 60°.
    return 2 * std::numbers::pi * kMercatorRadius * std::cos(latitude * kRadians) / kWorldMapPoints;
}

} // namespace

double distanceMeters(const Coordinate& from, const Coordinate& to)
{
    const double lat1 = from.latitude * kRadians;
    const double lat2 = to.latitude * kRadians;
    const double halfDLat = (to.latitude - from.latitude) * kRadians / 2;
    const double halfDLon = (to.longitude - from.longitude) * kRadians / 2;
    const double a = std::sin(halfDLat) * std::sin(halfDLat) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(halfDLon) * std::sin(halfDLon);
    // Rounding can push the sum just above 1 for opposite points of the globe, where asin would
    // give NaN; hence the cap.
    return 2 * kMeanEarthRadius * std::asin(std::sqrt(std::min(1.0, a)));
}

MapPoint mapPointForCoordinate(const Coordinate& coordinate)
{
    // Without the clamp the logarithm below would run off towards infinity at the poles. Latitude
    // 0 gives tan(π/4) = 1, log 0 and y = 0.5, the middle of the square.
    const double latitude = std::clamp(coordinate.latitude, -kMaxLatitude, kMaxLatitude) * kRadians;
    const double x = (coordinate.longitude + 180.0) / 360.0;
    const double y = 0.5 - std::log(std::tan(std::numbers::pi / 4 + latitude / 2)) / (2 * std::numbers::pi);
    return {x * kWorldMapPoints, y * kWorldMapPoints};
}

Coordinate coordinateForMapPoint(const MapPoint& point)
{
    const double x = point.x / kWorldMapPoints;
    const double y = point.y / kWorldMapPoints;
    const double latitude = 2 * std::atan(std::exp((0.5 - y) * 2 * std::numbers::pi)) - std::numbers::pi / 2;
    return {latitude / kRadians, x * 360.0 - 180.0};
}

double metersBetweenMapPoints(const MapPoint& a, const MapPoint& b)
{
    const double meanLatitude = (coordinateForMapPoint(a).latitude + coordinateForMapPoint(b).latitude) / 2;
    return std::hypot(a.x - b.x, a.y - b.y) * metersPerMapPointAtLatitude(meanLatitude);
}

} // namespace svc::map
