#pragma once
// One row of a category's god list, and one god of the recommended-gods row. `CategoryGod` is a
// plain described record rather than a `KvrModel`; the list keeps one row per "token". The row whose
// "god_id" is "command_list_item" stands for the recommended gods, kept in "command_list" as the
// server sent them (JSON objects).
#include "Models/KvrModel.h"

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
    nlohmann::json command_list;  // the recommended gods as JSON objects, only on the recommended row
    std::optional<std::string> is_hidden_distance;
    std::optional<std::string> is_hidden_time;
};
KVR_DESCRIBE_STRUCT(CategoryGod, (),
    (avatar, birthday, comment_rate, gender, god_icons, god_id, lat, lng, nickname, order_count, score, sign,
        time_hint, token, unit, zhineng_score, distance, command_list, is_hidden_distance, is_hidden_time))

/// The `god_id` of the row that stands for the recommended gods.
inline constexpr const char* kCommandListItemGodId = "command_list_item";

struct CommandGod : KvrModel {
    std::optional<std::string> god_avatar;
    std::optional<std::string> god_city;
    std::vector<std::string> god_icons;
    std::optional<std::string> god_nickname;
    std::optional<std::string> god_token;
    std::optional<std::string> id;
    std::optional<std::string> module_id;
    std::optional<std::string> order_no;
    std::optional<std::string> is_vip;  // "1": a vip god
    std::optional<std::string> gender;
};
KVR_DESCRIBE_STRUCT(CommandGod, (KvrModel),
    (god_avatar, god_city, god_icons, god_nickname, god_token, id, module_id, order_no, is_vip, gender))

} // namespace kvr
