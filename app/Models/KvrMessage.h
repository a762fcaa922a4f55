#pragma once
// A notice of the service's notify feed ("GetIncNotify"). An order notice carries the play order it
// is about in `play_order_model` and the order's id in `out_id` (the published order's id for
// "request_order_canceled" and "request_exprised"); the order screens write the order's new state
// into `play_order_model`, so that the notice's row shows it.
#include "Models/KvrModel.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

/// A notice's copy of the play order it is about.
struct PlayOrderModel : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> user_id;
    std::optional<std::string> god_id;
    std::optional<std::string> store_id;
    std::optional<std::string> store_region_id;
    std::optional<std::string> store_region_name;
    std::optional<std::string> begin_time;
    std::optional<std::string> end_time;
    std::optional<std::string> price;
    std::optional<std::string> service_fee;
    std::optional<std::string> total_fee;
    std::optional<std::string> create_time;
    std::optional<std::string> confirm_time;
    std::optional<std::string> status;
    std::optional<std::string> pre_status;
    std::optional<std::string> finish_time;
    std::optional<std::string> is_rate;
    std::optional<std::string> is_shensu;
    std::optional<std::string> buyer_token;
    std::optional<std::string> nickname;
    std::optional<std::string> avatar;
    std::optional<std::string> gender;
    std::optional<std::string> birthday;
    std::optional<std::string> cat_icon;
    std::optional<std::string> distance;
    std::optional<std::string> play_poi_name;
    std::optional<std::string> god_avatar;
    std::optional<std::string> god_nickname;
    std::optional<std::string> play_category;
    std::optional<std::string> cat_name;
    std::optional<std::string> is_online;
    std::optional<std::string> god_is_rate;
    std::optional<std::string> unit;
    std::optional<std::string> hours;
    std::optional<std::string> is_show_complete;
};
KVR_DESCRIBE_STRUCT(PlayOrderModel, (KvrModel),
                    (id, user_id, god_id, store_id, store_region_id, store_region_name, begin_time, end_time, price,
                     service_fee, total_fee, create_time, confirm_time, status, pre_status, finish_time, is_rate,
                     is_shensu, buyer_token, nickname, avatar, gender, birthday, cat_icon, distance, play_poi_name,
                     god_avatar, god_nickname, play_category, cat_name, is_online, god_is_rate, unit, hours,
                     is_show_complete))

struct KvrMessage : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> to_user_token;
    std::optional<std::string> context;
    std::optional<std::string> create_time;
    std::optional<std::string> update_time;
    std::optional<std::string> notify_type;
    std::optional<std::string> out_id;
    std::optional<std::string> status;
    std::shared_ptr<PlayOrderModel> play_order_model;
};
KVR_DESCRIBE_STRUCT(KvrMessage, (KvrModel),
                    (id, to_user_token, context, create_time, update_time, notify_type, out_id, status, play_order_model))

} // namespace kvr
