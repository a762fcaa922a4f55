/*
 * Builds a place from a search result or a store record and measures how far it lies from the
 * device. Both constructors go through metersFromDevice, which projects the two coordinates to map
 * points, and then through wholeMeters, so the stored distance is a snapshot that does not follow
 * the device afterwards. Store coordinates arrive as texts and are parsed first.
 */
#include "Models/KVRMapPOI.h"

#include "AppDelegate.h"

#include "foundation/TextValue.h"

#include <cmath>
#include <fmt/format.h>

namespace kvr {
namespace {

svc::map::Coordinate storeCoordinate(const VURNShop& store) { return coordinateFromTexts(store.lat, store.lng); }

/// Whole metres, cut toward zero; 0 for a distance that is not a number.
std::int64_t wholeMeters(double meters)
{
    constexpr double kFarthest = 1e12;
    // The cap comes before the cast because converting a double beyond the 64-bit range is
    // undefined: 1e30 becomes 1e12, while 1234.9 becomes 1234.
    return std::isfinite(meters) ? static_cast<std::int64_t>(std::trunc(std::min(meters, kFarthest))) : 0;
}

} // namespace

svc::map::Coordinate coordinateFromTexts(const std::optional<std::string>& lat, const std::optional<std::string>& lng)
{
    return {ns::TextValue::doubleValue(lat.value_or("")), ns::TextValue::doubleValue(lng.value_or(""))};
}

double metersFromDevice(const svc::map::Coordinate& coordinate)
{
    const auto device = AppDelegate::shared().locationCoordinate2D();
    return svc::map::metersBetweenMapPoints(svc::map::mapPointForCoordinate(coordinate),
                                            svc::map::mapPointForCoordinate(device));
}

std::string kilometreText(double meters)
{
    // 960 metres print as "1.0km" and 1234 as "1.2km"; an infinite or NaN distance prints as
    // "0.0km".
    return fmt::format("{:.1f}km", std::isfinite(meters) ? meters / 1000 : 0.0);
}

KVRMapPOI::KVRMapPOI(const svc::map::Place& place)
    : name(place.name), address(place.address), location(place.location), distance(wholeMeters(getDistanceWithPOIOne(place)))
{
}

KVRMapPOI::KVRMapPOI(const VURNShop& store)
    : name(store.name.value_or("")),
      address(store.address.value_or("")),
      location(storeCoordinate(store)),
      tel(store.tel.value_or("")),
      distance(wholeMeters(getDistanceWithVURNShop(store))),
      isRecommendedShop(true),
      id(store.id),
      image(store.image)
{
}

double KVRMapPOI::getDistanceWithPOIOne(const svc::map::Place& place) { return metersFromDevice(place.location); }

double KVRMapPOI::getDistanceWithVURNShop(const VURNShop& store) { return metersFromDevice(storeCoordinate(store)); }

} // namespace kvr
