#pragma once
#include "Models/GodInfoInResponseInfo.h"
#include "Models/KvrModel.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

/// One god's response to a published order request: what confirming it sends ("response_id",
/// "hours", and the responding god's "cat_price" as the price), the responding god and the order's
/// own fields as the server repeats them.
struct ResponseGod : KvrModel {
    std::optional<std::string> response_id;
    std::optional<std::string> god_id;
    std::shared_ptr<GodInfoInResponseInfo> god_info_in_response;
    std::optional<std::string> hours;
    std::optional<std::string> is_online; // "1": played online, no meeting place
    std::optional<std::string> play_category;
    std::optional<std::string> play_category_name;
    std::optional<std::string> game_name;
    std::optional<std::string> begin_time;
    std::optional<std::string> play_poi_name;
    std::optional<std::string> price_hint;
    std::optional<std::string> request_price;
    std::optional<std::string> request_god_gender;
    std::optional<std::string> order_status;
    std::optional<std::string> status;
};
KVR_DESCRIBE_STRUCT(ResponseGod, (KvrModel),
                    (response_id, god_id, god_info_in_response, hours, is_online, play_category, play_category_name,
                     game_name, begin_time, play_poi_name, price_hint, request_price, request_god_gender, order_status,
                     status))

} // namespace kvr
