#pragma once
// The user's favourite places, by city and by sub-category: at most one entry per city name, and
// within it at most one entry per "cat_id".
#include "Models/KVRMapPOIViewModel.h"
#include "Models/KvrModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

using FavoritePlaces = std::vector<std::shared_ptr<KVRMapPOIViewModel>>;

/// The favourite places of one sub-category in one city.
struct KvrFavoriteCategoryCacheModel : KvrModel {
    std::optional<std::string> cat_id;
    FavoritePlaces poi_list;
};
KVR_DESCRIBE_STRUCT(KvrFavoriteCategoryCacheModel, (KvrModel), (cat_id, poi_list))

/// The favourite places in one city.
struct KvrFavoriteCityCacheModel : KvrModel {
    std::optional<std::string> city_name;
    std::vector<std::shared_ptr<KvrFavoriteCategoryCacheModel>> categoryModelArray;
};
KVR_DESCRIBE_STRUCT(KvrFavoriteCityCacheModel, (KvrModel), (city_name, categoryModelArray))

using FavoritePOICacheList = std::vector<std::shared_ptr<KvrFavoriteCityCacheModel>>;

/// The stored places of the city and sub-category; empty when there is no entry for them.
FavoritePlaces favoritePlaces(const FavoritePOICacheList& cache, const std::string& cityName,
                              const std::string& categoryId);
/// Replaces the places of the city and sub-category with a copy of `places`, adding the city's or
/// the sub-category's entry when missing.
void storeFavoritePlaces(FavoritePOICacheList& cache, const std::string& cityName, const std::string& categoryId,
                         const FavoritePlaces& places);

} // namespace kvr
