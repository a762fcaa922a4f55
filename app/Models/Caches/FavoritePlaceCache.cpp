/*
 * Reads and writes favourite places in a two-level list of cities and their sub-categories. Both
 * functions find their entry by the same linear search, which skips null entries and takes the
 * first match. Reading returns the stored shared pointers, while storing makes new place objects.
 */
#include "Models/Caches/FavoritePlaceCache.h"

#include <algorithm>
#include <iterator>

namespace kvr {
namespace {

template <class List, class Key>
auto findEntry(List& list, Key key)
{
    return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry && key(*entry); });
}

} // namespace

FavoritePlaces favoritePlaces(const FavoritePOICacheList& cache, const std::string& cityName,
                              const std::string& categoryId)
{
    const auto city = findEntry(cache, [&](const KvrFavoriteCityCacheModel& entry) { return entry.city_name == cityName; });
    if (city == cache.end())
        return {};
    const auto& categories = (*city)->categoryModelArray;
    const auto category = findEntry(
        categories, [&](const KvrFavoriteCategoryCacheModel& entry) { return entry.cat_id == categoryId; });
    return category == categories.end() ? FavoritePlaces{} : (*category)->poi_list;
}

void storeFavoritePlaces(FavoritePOICacheList& cache, const std::string& cityName, const std::string& categoryId,
                         const FavoritePlaces& places)
{
    // Copying before the cache changes lets `places` be the very list that is about to be
    // replaced. Null places are dropped, and an empty result still leaves an entry with no places.
    FavoritePlaces copies;
    for (const auto& place : places) {
        if (place)
            copies.push_back(std::make_shared<KVRMapPOIViewModel>(*place));
    }
    auto city = findEntry(cache, [&](const KvrFavoriteCityCacheModel& entry) { return entry.city_name == cityName; });
    if (city == cache.end()) {
        auto entry = std::make_shared<KvrFavoriteCityCacheModel>();
        entry->city_name = cityName;
        cache.push_back(std::move(entry));
        // The earlier iterator was the old end and push_back may reallocate, so the new entry's
        // position is taken afresh.
        city = std::prev(cache.end());
    }
    auto& categories = (*city)->categoryModelArray;
    const auto category = findEntry(
        categories, [&](const KvrFavoriteCategoryCacheModel& entry) { return entry.cat_id == categoryId; });
    if (category != categories.end()) {
        (*category)->poi_list = std::move(copies);
        return;
    }
    auto entry = std::make_shared<KvrFavoriteCategoryCacheModel>();
    entry->cat_id = categoryId;
    entry->poi_list = std::move(copies);
    categories.push_back(std::move(entry));
}

} // namespace kvr
