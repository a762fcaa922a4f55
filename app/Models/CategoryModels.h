#pragma once
// The category tree of a city and the cities themselves. A city's top categories (`CityCategory`,
// id "cat_parent_id") hold the sub-categories a buyer orders and a god offers (`SubCityCategory`,
// id "cat_id", pointing up through "parent_cat_id"), each with its level and price options. A god's
// offer in a sub-category is a `GodCategory` (Models/GodModels.h) with the same "cat_id".
#include "Models/KvrModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// One level option of a sub-category.
struct Level : KvrModel {
    std::optional<std::string> is_default;
    std::optional<std::string> key;    // the level code an order sends as its "level"
    std::optional<std::string> value;  // the level as shown
};
KVR_DESCRIBE_STRUCT(Level, (KvrModel), (is_default, key, value))

/// One price option of a sub-category.
struct Price : KvrModel {
    std::optional<std::string> price;
    std::optional<std::string> price_hint;
};
KVR_DESCRIBE_STRUCT(Price, (KvrModel), (price, price_hint))

/// A sub-category of a city: the thing a buyer orders and a god offers.
struct SubCityCategory : KvrModel {
    std::optional<std::string> cat_icon;
    std::optional<std::string> cat_id;
    std::optional<std::string> cat_logo;
    std::optional<std::string> cat_name;
    std::optional<std::string> cat_property_name;
    std::optional<std::string> cat_property_values;  // the choices, separated by ","
    std::optional<std::string> cat_type;
    std::optional<std::string> id;
    std::optional<std::string> is_online;
    std::optional<std::string> unit;
    std::optional<std::string> poi_keyword;
    std::optional<std::string> is_free;
    std::vector<std::shared_ptr<Price>> price_list;
    std::optional<std::string> poi_type_code;
    std::optional<std::string> is_subed;
    std::optional<std::string> parent_cat_id;
    std::optional<std::string> is_default_selected;
    std::optional<std::string> yue_cat_logo_normal;
    std::optional<std::string> yue_cat_logo_selected;
    std::optional<std::string> cat_default_img;
    std::vector<std::shared_ptr<Level>> search_level;
};
KVR_DESCRIBE_STRUCT(SubCityCategory, (KvrModel),
    (cat_icon, cat_id, cat_logo, cat_name, cat_property_name, cat_property_values, cat_type, id, is_online, unit,
        poi_keyword, is_free, price_list, poi_type_code, is_subed, parent_cat_id, is_default_selected,
        yue_cat_logo_normal, yue_cat_logo_selected, cat_default_img, search_level))

/// A top category of a city with its sub-categories in display order.
struct CityCategory : KvrModel {
    std::optional<std::string> cat_icon;
    std::optional<std::string> cat_name;
    std::optional<std::string> cat_logo;
    std::optional<std::string> cat_parent_id;
    std::vector<std::shared_ptr<SubCityCategory>> sub_cat_list;
};
KVR_DESCRIBE_STRUCT(CityCategory, (KvrModel), (cat_icon, cat_name, cat_logo, cat_parent_id, sub_cat_list))

/// One entry of a city list: a city, or a district of one ("parent_id" other than "0").
struct City : KvrModel {
    std::optional<std::string> hot;
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> orderno;
    std::optional<std::string> parent_id;
    std::optional<std::string> status;
    std::optional<std::string> updatetime;
    std::optional<std::string> default_lat;
    std::optional<std::string> default_lng;
    std::optional<std::string> god_count;

    /// Whether the entry is a district of the city whose id "parent_id" holds (an entry without
    /// "parent_id" is a city).
    bool isDistrict() const { return parent_id && *parent_id != "0"; }
    /// Whether the ordinary city picker lists the city (a city without gods is left out).
    bool hasGods() const { return god_count != "0"; }
};
KVR_DESCRIBE_STRUCT(City, (KvrModel),
    (hot, id, name, orderno, parent_id, status, updatetime, default_lat, default_lng, god_count))

} // namespace kvr
