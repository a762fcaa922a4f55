/*
 * Keeps a group of sub-categories without duplicates, using "cat_id" as the identity. Adding and
 * removing both go through the same linear search, so two different objects with equal ids count
 * as the same entry.
 */
#include "Models/UnsubscribedCityCategory.h"

#include <algorithm>

namespace kvr {

UnsubscribedCityCategory::UnsubscribedCityCategory(const CityCategory& cityCategory)
    : cityCategoryName(cityCategory.cat_name)
    , cityCategoryId(cityCategory.cat_parent_id)
{
}

void UnsubscribedCityCategory::addSubCityCategory(const std::shared_ptr<SubCityCategory>& subCityCategory)
{
    // The null test must come first, since the search reads the id through the pointer.
    if (subCityCategory && findByCategoryId(subCityCategory->cat_id) == subCiyCategoryList.end())
        subCiyCategoryList.push_back(subCityCategory);
}

void UnsubscribedCityCategory::removeSubCityCategory(const SubCityCategory& subCityCategory)
{
    const auto held = findByCategoryId(subCityCategory.cat_id);
    // Erasing the end iterator is undefined, so an id that is not held leaves the list unchanged.
    if (held != subCiyCategoryList.end())
        subCiyCategoryList.erase(held);
}

std::vector<std::shared_ptr<SubCityCategory>>::iterator UnsubscribedCityCategory::findByCategoryId(
    const std::optional<std::string>& catId)
{
    // Two absent ids compare equal, so at most one entry without an id can be added.
    return std::find_if(subCiyCategoryList.begin(), subCiyCategoryList.end(),
        [&](const auto& held) { return held->cat_id == catId; });
}

} // namespace kvr
