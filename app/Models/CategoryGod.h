#pragma once
// One row of a category's god list. A plain described record rather than a `KvrModel`; the list
// keeps one row per "token".
#include "foundation/Properties.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct CategoryGod {
    std::optional<std::string> avatar;
    std::optional<std::string> birthday;
    std::optional<std::string> comment_rate;
    std::optional<std::string> gender;
    std::vector<std::string> god_icons;
    std::optional<std::string> god_id;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> nickname;
    std::optional<std::string> order_count;
    std::optional<std::string> score;
    std::optional<std::string> sign;
    std::optional<std::string> time_hint;
    std::optional<std::string> token;
    std::optional<std::string> unit;
    std::optional<std::string> zhineng_score;
    std::optional<std::string> distance;
    nlohmann::json command_list;  // as received
    std::optional<std::string> is_hidden_distance;
    std::optional<std::string> is_hidden_time;
};
KVR_DESCRIBE_STRUCT(CategoryGod, (),
    (avatar, birthday, comment_rate, gender, god_icons, god_id, lat, lng, nickname, order_count, score, sign,
        time_hint, token, unit, zhineng_score, distance, command_list, is_hidden_distance, is_hidden_time))

} // namespace kvr
