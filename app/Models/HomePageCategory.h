#pragma once
// One category entry of the home tab (the "city_cat" list of the home page's categories).
#include "Models/KvrModel.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kvr {

struct HomePageCategory : KvrModel {
    std::optional<std::string> cat_icon;
    std::optional<std::string> cat_id;
    std::optional<std::string> cat_logo;
    std::optional<std::string> cat_name;
    std::optional<std::string> cat_parent_id;
    std::optional<std::string> has_sub_cat;  // "1": it has sub-categories
    nlohmann::json sub_cat_list;             // as received
};
KVR_DESCRIBE_STRUCT(HomePageCategory, (KvrModel),
    (cat_icon, cat_id, cat_logo, cat_name, cat_parent_id, has_sub_cat, sub_cat_list))

} // namespace kvr
