#pragma once
// The order that runs between the user and a chat partner: the "order" object of the chat identity
// ("GetChatUserIdentity"), read only by the chat's order state.
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

struct MessageOrderModel : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> begin_time;       // "yyyy-MM-dd HH:mm:ss"
    std::optional<std::string> end_time;
    std::optional<std::string> hours;            // the ordered quantity
    std::optional<std::string> unit;             // shown right after the quantity
    std::optional<std::string> status;
    std::optional<std::string> play_poi_name;
    std::optional<std::string> play_poi_address;
    std::optional<std::string> play_category;
    std::optional<std::string> is_show_mobile;   // "1": the call button shows
    std::optional<std::string> is_show_rate;     // "1": the rate button shows
    std::optional<std::string> mobile;
    std::optional<std::string> is_show_complete; // "1": the complete button shows
    std::optional<std::string> step;             // "1" to "6"
    std::optional<std::string> cat_icon;
    std::optional<std::string> order_id;
    std::optional<std::string> is_seller;        // "1": the user is the order's god
    std::optional<std::string> is_shensu;        // "1": the order was appealed
    std::optional<std::string> is_online;
    std::optional<std::string> is_show_shensu;   // "1": the appeal button shows
    std::optional<std::string> category_name;
};
KVR_DESCRIBE_STRUCT(MessageOrderModel, (KvrModel),
                    (avatar, begin_time, end_time, hours, unit, status, play_poi_name, play_poi_address, play_category,
                     is_show_mobile, is_show_rate, mobile, is_show_complete, step, cat_icon, order_id, is_seller,
                     is_shensu, is_online, is_show_shensu, category_name))

} // namespace kvr
