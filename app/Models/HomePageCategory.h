#pragma once
// One category entry of the home tab (the "city_cat" list of the home page's categories), with its
// sub-categories in server order. The entry whose "cat_id" is "all" opens every category.
#include "Models/KvrModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct HomePageSubCategory : KvrModel {
    std::optional<std::string> cat_id;
    std::optional<std::string> cat_name;
    std::optional<std::string> parent_cat_id;
};
KVR_DESCRIBE_STRUCT(HomePageSubCategory, (KvrModel), (cat_id, cat_name, parent_cat_id))

struct HomePageCategory : KvrModel {
    std::optional<std::string> cat_icon;
    std::optional<std::string> cat_id;
    std::optional<std::string> cat_logo;
    std::optional<std::string> cat_name;
    std::optional<std::string> cat_parent_id;
    std::optional<std::string> has_sub_cat;  // "1": it has sub-categories
    std::vector<std::shared_ptr<HomePageSubCategory>> sub_cat_list;
};
KVR_DESCRIBE_STRUCT(HomePageCategory, (KvrModel),
    (cat_icon, cat_id, cat_logo, cat_name, cat_parent_id, has_sub_cat, sub_cat_list))

} // namespace kvr
