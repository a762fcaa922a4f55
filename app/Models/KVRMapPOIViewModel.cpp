/*
 * Turns a place into the texts of its row and reads the coordinate back from them.
 */
#include "Models/KVRMapPOIViewModel.h"

#include "foundation/TextValue.h"

namespace kvr {

// The distance was already cut to whole metres, so 1949.9 is formatted from 1949 and gives
// "1.9km".
KVRMapPOIViewModel::KVRMapPOIViewModel(const KVRMapPOI& place)
    : id(place.id),
      vurnShopNameText(place.name),
      vurnShopAddressText(place.address),
      vurnShopDistanceText(kilometreText(static_cast<double>(place.distance))),
      lat(ns::TextValue::decimalText(place.location.latitude)),
      lng(ns::TextValue::decimalText(place.location.longitude)),
      image(place.image),
      tel(place.tel),
      isRecommendedShop(place.isRecommendedShop)
{
}

svc::map::Coordinate KVRMapPOIViewModel::coordinate() const
{
    return coordinateFromTexts(lat, lng);
}

} // namespace kvr
