#pragma once
// A published order as a god sees it in his grab list: the buyer, the category, time and place of
// the play, the fee the god would earn and the god's standing on it. The list makes every instance
// (from a page of "GodGetRequestList" or a live grab notice) and the rows, the detail, its fee row
// and the buyer's ratings all read that one object, so a grab or an expiry shows everywhere.
//
// `status`: "0" not grabbed by this god, "1" grabbed, "2" chosen by the buyer; `request_status`:
// "6" and "7" open, "10" and "11" cancelled, any other value taken.
#include "Models/GodModels.h"
#include "Models/KvrModel.h"

#include "services/map/Geo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct CompeteOrder : KvrModel {
    std::optional<std::string> begin_time;          // "yyyy-MM-dd HH:mm:ss"
    std::optional<std::string> cat_icon;
    std::optional<std::string> create_time;         // "yyyy-MM-dd HH:mm:ss"
    std::optional<std::string> customer_age;
    std::optional<std::string> customer_avatar;
    std::optional<std::string> customer_gender;     // "1" male, anything else female
    std::optional<std::string> customer_nickname;
    std::optional<std::string> customer_rate_count; // ratings the buyer received
    std::optional<std::string> customer_rate_score; // the sum of their scores
    std::optional<std::string> distance;            // metres from the god to the place
    std::optional<std::string> game_name;
    std::optional<std::string> hours;               // the length, in `unit`s
    std::optional<std::string> memo;
    std::optional<std::string> play_category;       // compared with the god's own `cat_id`
    std::optional<std::string> play_category_name;
    std::optional<std::string> play_order_id;
    std::optional<std::string> play_poi_address;
    std::optional<std::string> play_poi_lat;
    std::optional<std::string> play_poi_lng;
    std::optional<std::string> play_poi_name;
    std::optional<std::string> request_status;
    std::optional<std::string> response_id;
    std::optional<std::string> status;
    std::optional<std::string> token;
    std::optional<std::string> total_fee;           // yuan; empty for a free order
    std::optional<std::string> user_id;
    std::optional<std::string> is_free;
    std::optional<std::string> is_online;           // "1": played online, without a place
    std::optional<std::string> price;               // the detail puts the god's own "%@元" here
    std::optional<std::string> birthday;            // "yyyy-MM-dd"
    std::optional<std::string> comment_rate;        // the buyer's average score
    std::optional<std::string> unit;
};
KVR_DESCRIBE_STRUCT(CompeteOrder, (KvrModel),
    (begin_time, cat_icon, create_time, customer_age, customer_avatar, customer_gender, customer_nickname,
        customer_rate_count, customer_rate_score, distance, game_name, hours, memo, play_category,
        play_category_name, play_order_id, play_poi_address, play_poi_lat, play_poi_lng, play_poi_name,
        request_status, response_id, status, token, total_fee, user_id, is_free, is_online, price, birthday,
        comment_rate, unit))

using GodCategories = std::vector<std::shared_ptr<GodCategory>>;

/// Completes an order of a list page against the god's own categories: a free order (its own
/// `is_free` read as a truth value) loses `total_fee`; otherwise every category of the order's
/// `play_category` (the last one wins) sets `total_fee` to price × hours (empty for a free
/// category) and `is_online` to "1" or "0". Without a match the server's values stay.
void completeListedCompeteOrder(CompeteOrder& order, const GodCategories& categories);

/// Completes an order of a live notice: `distance` in metres from `position` to the place (left
/// empty without both coordinates or before the first fix, at (0, 0)), and `total_fee` as above;
/// `is_online` keeps the notice's value.
void completeLiveCompeteOrder(CompeteOrder& order, const GodCategories& categories, const svc::map::Coordinate& position);

} // namespace kvr
