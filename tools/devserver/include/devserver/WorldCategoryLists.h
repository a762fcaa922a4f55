#pragma once
// The category lists drawn from the category rows ("categories": a top category is a row without
// "parent_id"; a sub category names its top category's id as its "parent_id"): a city's category
// tree ("GetCityCategoryList": every sub category with a "city_list_id", under its top category, in
// the order of those ids, with its levels as "cat_property_values" and whether the caller
// subscribed to it, "is_subed") and the aptitude catalogue ("GetCertList": its fixture's aptitudes,
// each naming its category by "cat_id" and offering that category's levels as "level_options").
// A category's levels ("levels", in order) are written once, on its row.
#include "devserver/WorldMethods.h"

#include <nlohmann/json.hpp>

namespace devserver {

/// The aptitude catalogue as "GetCertList" answers the call's caller.
nlohmann::json aptitudeCatalogue(const WorldCall& call);

void addCategoryListMethods(WorldMethodTable& table);

} // namespace devserver
