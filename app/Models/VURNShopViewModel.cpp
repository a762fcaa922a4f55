/*
 * Flattens a store record into display texts in one pass, choosing between the store fields and
 * the "poi_" fields once, by whether "name" is present. A null record becomes an empty one, which
 * takes the "poi_" branch and gives empty texts.
 */
#include "Models/VURNShopViewModel.h"

#include "Models/KVRMapPOI.h"

#include "foundation/TextValue.h"

namespace kvr {

VURNShopViewModel::VURNShopViewModel(std::shared_ptr<const VURNShop> record)
    : vurnShop(record ? std::move(record) : std::make_shared<const VURNShop>())
{
    const auto& shop = *vurnShop;
    const bool isStore = shop.name.has_value();
    vurnShopNameText = (isStore ? shop.name : shop.poi_name).value_or("");
    vurnShopAddressText = (isStore ? shop.address : shop.poi_address).value_or("");
    vurnShopDistanceText = kilometreText(ns::TextValue::floatValue(shop.distance.value_or("")));
    image = isStore ? shop.image.value_or("") : "";
    tel = isStore ? shop.tel.value_or("") : "";
    id = shop.id.value_or("");
    lat = (isStore ? shop.lat : shop.poi_lat).value_or("");
    lng = (isStore ? shop.lng : shop.poi_lng).value_or("");
}

} // namespace kvr
