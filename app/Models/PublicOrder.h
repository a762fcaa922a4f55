/*
 * Plain data holder for one published order, with each field kept as optional text and named again
 * in the describing macro.
 */
#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// The detail of a published order ("is_online" "1" hides the address).
struct PublicOrder : KvrModel {
    std::optional<std::string> begin_time;
    std::optional<std::string> game_name;
    std::optional<std::string> hours;
    std::optional<std::string> is_free;
    // Compare with the text "1"; an unset optional compares unequal to it, so a missing value
    // counts as not online.
    std::optional<std::string> is_online;
    std::optional<std::string> order_status;
    std::optional<std::string> play_category;
    std::optional<std::string> play_category_name;
    std::optional<std::string> play_city;
    std::optional<std::string> play_poi_name;
    std::optional<std::string> request_god_gender;
    std::optional<std::string> request_id;
    // Text, not a number: convert it before calculating with it.
    std::optional<std::string> request_price;
    std::optional<std::string> search_level;
    std::optional<std::string> unit;
};
KVR_DESCRIBE_STRUCT(PublicOrder, (KvrModel), (begin_time, game_name, hours, is_free, is_online, order_status, play_category, play_category_name, play_city, play_poi_name, request_god_gender, request_id, request_price, search_level, unit))

} // namespace kvr
