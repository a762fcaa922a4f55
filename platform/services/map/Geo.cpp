#include "services/map/Geo.h"

#include <cmath>
#include <numbers>

namespace svc::map {

double distanceMeters(const Coordinate& from, const Coordinate& to)
{
    constexpr double kMeanEarthRadius = 6371008.8;
    constexpr double kRadians = std::numbers::pi / 180.0;
    const double lat1 = from.latitude * kRadians;
    const double lat2 = to.latitude * kRadians;
    const double halfDLat = (to.latitude - from.latitude) * kRadians / 2;
    const double halfDLon = (to.longitude - from.longitude) * kRadians / 2;
    const double a = std::sin(halfDLat) * std::sin(halfDLat) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(halfDLon) * std::sin(halfDLon);
    return 2 * kMeanEarthRadius * std::asin(std::sqrt(std::min(1.0, a)));
}

} // namespace svc::map
