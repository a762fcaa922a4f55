#pragma once
// The categories of the current city and the user's subscriptions to sub-categories, which decide
// the category entries of the home tab. Sub-categories are told apart by their "cat_id".
#include "Models/CategoryModels.h"
#include "Models/UnsubscribedCityCategory.h"

#include "foundation/Properties.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

using SubCityCategoryList = std::vector<std::shared_ptr<SubCityCategory>>;

struct CityCategoryCache {
    std::vector<std::shared_ptr<CityCategory>> cityCategoryList;
    SubCityCategoryList allSubscribedSubCtyCategoryList;          // over all cities
    SubCityCategoryList currentCitySubscribedSubCtyCategoryList;  // those the current city offers
    bool shouldAddDefaultSubCityCategoryList = false;              // YES until a first list is stored

    /// No category list, no subscriptions, and the default subscriptions still to be added.
    static CityCategoryCache init();

    /// Stores the city's categories. The first time, the sub-categories marked
    /// "is_default_selected" "1" become the subscriptions; later, the current city's subscriptions
    /// are the new list's sub-categories subscribed before, in subscription order. The city name
    /// is not kept.
    void updateCityCategoryList(std::vector<std::shared_ptr<CityCategory>> list, const std::string& cityName);
    /// Every sub-category of the category list, category by category.
    SubCityCategoryList getAllSubCityCategoryList() const;
    /// Per top category, its sub-categories that the current city's subscriptions leave out.
    std::vector<std::shared_ptr<UnsubscribedCityCategory>> getUnsubscribedCityCategoryList() const;
    /// Replaces the current city's subscriptions with `list`; those of other cities are kept.
    void updateCurrentCitySubscribedSubCtyCategoryList(SubCityCategoryList list);
};
KVR_DESCRIBE_STRUCT(CityCategoryCache, (),
                    (cityCategoryList, allSubscribedSubCtyCategoryList, currentCitySubscribedSubCtyCategoryList,
                     shouldAddDefaultSubCityCategoryList))

} // namespace kvr
