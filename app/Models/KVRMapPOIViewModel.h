#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// A place as the order screens list it. Filled from the favourite places, whose keys carry a
/// "poi_" prefix; `id` is the favourite's id.
struct KVRMapPOIViewModel : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> vurnShopNameText;
    std::optional<std::string> vurnShopAddressText;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    bool isFavoritedShop = false;
    bool isRecommendedShop = false;
    bool isSelected = false;

    static constexpr SubstitutedKey substitutedKeys[] = {{"vurnShopNameText", "poi_name"},
                                                         {"vurnShopAddressText", "poi_address"},
                                                         {"lat", "poi_lat"},
                                                         {"lng", "poi_lng"}};
};
KVR_DESCRIBE_STRUCT(KVRMapPOIViewModel, (KvrModel),
                    (id, vurnShopNameText, vurnShopAddressText, lat, lng, isFavoritedShop, isRecommendedShop,
                     isSelected))

} // namespace kvr
