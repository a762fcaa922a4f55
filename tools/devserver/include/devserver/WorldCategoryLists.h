#pragma once
// The category lists drawn from the category rows ("categories": a top category is a row without
// "parent_id"; a sub category names its top category's id as its "parent_id"): a city's category
// tree ("GetCityCategoryList": every sub category with a "city_list_id", under its top category, in
// the order of those ids, with its levels as "cat_property_values" and whether the caller
// subscribed to it, "is_subed"), the home tab's categories ("GetCategoryList": those its fixture
// names by "cat_id", each with its sub categories, their names and pictures from their rows) and
// the aptitude catalogue ("GetCertList": its fixture's aptitudes in its fixture's groups, each
// naming its category by "cat_id" and showing that category's name as "cert_name" and offering
// its levels as "level_options").
// A category's levels ("levels", in order) are written once, on its row.
#include "devserver/WorldMethods.h"

#include <nlohmann/json.hpp>

namespace devserver {

/// The home tab's categories `listed` ("city_cat", each top category and its "sub_cat_list" by
/// "cat_id"), with the names and pictures of their rows; a category no row holds left out.
nlohmann::json homeCategories(const WorldState& world, const nlohmann::json& listed);

/// The aptitude catalogue as "GetCertList" answers the call's caller.
nlohmann::json aptitudeCatalogue(const WorldCall& call);

void addCategoryListMethods(WorldMethodTable& table);

} // namespace devserver
