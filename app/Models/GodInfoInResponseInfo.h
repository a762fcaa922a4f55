#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// The responding god as a response carries it: the profile the response row shows and the god's
/// standing in the order's category. "cat_price" is the price per hour the order is paid at.
struct GodInfoInResponseInfo : KvrModel {
    std::optional<std::string> god_token;
    std::optional<std::string> nickname;
    std::optional<std::string> avatar;
    std::optional<std::string> gender; // "0" female, "1" male
    std::optional<std::string> birthday; // "yyyy-MM-dd"
    std::optional<std::string> sign;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> is_show_distance; // "1": the god lets the distance show
    std::optional<std::string> city_name;
    std::optional<std::string> cat_price;
    std::optional<std::string> unit;
    std::optional<std::string> cat_order_count;
    std::optional<std::string> cat_score;
    std::optional<std::string> cat_level;
    std::optional<std::string> comment_rate;
    std::vector<std::string> god_icons;
};
KVR_DESCRIBE_STRUCT(GodInfoInResponseInfo, (KvrModel),
                    (god_token, nickname, avatar, gender, birthday, sign, lat, lng, is_show_distance, city_name,
                     cat_price, unit, cat_order_count, cat_score, cat_level, comment_rate, god_icons))

} // namespace kvr
