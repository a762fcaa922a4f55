/*
 * Holds an event order as a small tree: the order's own texts at the top, one extra-info object
 * below it, and two lists of field rows below that. Scalars are kept as optional texts, so a
 * number or flag sent by the server is stored in text form and has to be parsed before any
 * arithmetic or comparison by value.
 */
#pragma once
// An event order: the result of "GetActiveOrderInfo".
#include "Models/KvrModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// One field row of an event order.
struct KvrEventOrderDetailCellInfo : KvrModel {
    std::optional<std::string> color;              // hex digits
    std::optional<std::string> key;                // "post_address": the place row
    std::optional<std::string> name;
    std::optional<std::string> value;
    std::optional<std::string> unit;
};
KVR_DESCRIBE_STRUCT(KvrEventOrderDetailCellInfo, (KvrModel), (color, key, name, value, unit))

/// The field rows of an event order, in two groups.
struct KvrEventOrderDetailExtraInfo : KvrModel {
    // When filled by KvrModelMapper, a missing list is simply empty and elements that are not
    // objects are dropped, so a row's index can differ from its index in the JSON.
    std::vector<std::shared_ptr<KvrEventOrderDetailCellInfo>> section0;
    std::vector<std::shared_ptr<KvrEventOrderDetailCellInfo>> section1;
};
KVR_DESCRIBE_STRUCT(KvrEventOrderDetailExtraInfo, (KvrModel), (section0, section1))

struct KvrEventOrderDetail : KvrModel {
    // Null when the server sends no object under this key, so test it before reaching for section0
    // or section1.
    std::shared_ptr<KvrEventOrderDetailExtraInfo> activity_ext;
    std::optional<std::string> activity_lottery;
    std::optional<std::string> begin_time;
    std::optional<std::string> game_name;
    std::optional<std::string> hours;
    std::optional<std::string> is_free;
    std::optional<std::string> is_online;
    std::optional<std::string> order_status;
    std::optional<std::string> play_category;
    std::optional<std::string> play_category_name;
    std::optional<std::string> play_city;
    std::optional<std::string> play_poi_name;
    std::optional<std::string> request_god_gender;
    std::optional<std::string> request_id;
    std::optional<std::string> request_price;
    std::optional<std::string> activity_logo;
    std::optional<std::string> activity_name;
    std::optional<std::string> activity_url;
    std::optional<std::string> activity_share_des;
    std::optional<std::string> play_poi_address;
    // An unset text here becomes 0 in coordinateFromTexts, which is also a valid coordinate; test
    // for presence first where the difference matters.
    std::optional<std::string> play_poi_lat;
    std::optional<std::string> play_poi_lng;
    std::optional<std::string> value_type;
    std::optional<std::string> unit;
    std::optional<std::string> activity_lottery_des;
    std::optional<std::string> share_img;
    std::optional<std::string> share_title;
    std::optional<std::string> share_url;
    std::optional<std::string> total_fee;          // yuan, decimal text
    std::optional<std::string> total_unit;
};
// The mapper visits only the properties listed here, so a field added to the struct but not to
// this list stays unset. The names double as JSON keys, since the struct substitutes none;
// renaming one changes which key is read.
KVR_DESCRIBE_STRUCT(KvrEventOrderDetail, (KvrModel),
                    (activity_ext, activity_lottery, begin_time, game_name, hours, is_free, is_online, order_status,
                     play_category, play_category_name, play_city, play_poi_name, request_god_gender, request_id,
                     request_price, activity_logo, activity_name, activity_url, activity_share_des, play_poi_address,
                     play_poi_lat, play_poi_lng, value_type, unit, activity_lottery_des, share_img, share_title,
                     share_url, total_fee, total_unit))

} // namespace kvr
