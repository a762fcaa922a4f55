#pragma once
// A place as the order screens list it and pass it around: the texts of its row, its coordinate as
// decimal texts and three flags (a store of the chain, one of the user's favourites, its star on).
// Favourite places from the server fill it by their "poi_" keys; `id` is then the favourite's id.
// Archived by property name.
#include "Models/KVRMapPOI.h"
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

struct KVRMapPOIViewModel : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> cat_id;
    std::optional<std::string> vurnShopNameText;
    std::optional<std::string> vurnShopAddressText;
    std::optional<std::string> vurnShopDistanceText;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    /// The store's picture and phone, copied from its place; nothing changes them afterwards.
    std::optional<std::string> image;
    std::optional<std::string> tel;
    bool isFavoritedShop = false;
    bool isRecommendedShop = false;
    bool isSelected = false;

    static constexpr SubstitutedKey substitutedKeys[] = {{"vurnShopNameText", "poi_name"},
                                                         {"vurnShopAddressText", "poi_address"},
                                                         {"lat", "poi_lat"},
                                                         {"lng", "poi_lng"}};

    KVRMapPOIViewModel() = default;
    /// The row of a place: its texts, "%.1fkm" of its distance, its coordinate as the shortest
    /// decimal texts; not a favourite, star off, no category.
    explicit KVRMapPOIViewModel(const KVRMapPOI& place);

    /// The coordinate of `lat` and `lng` read as numbers (0 where not a number).
    svc::map::Coordinate coordinate() const;
};
KVR_DESCRIBE_STRUCT(KVRMapPOIViewModel, (KvrModel),
                    (id, cat_id, vurnShopNameText, vurnShopAddressText, vurnShopDistanceText, lat, lng, image, tel,
                     isFavoritedShop, isRecommendedShop, isSelected))

} // namespace kvr
