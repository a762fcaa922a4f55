#pragma once
// The chat identity: the "result" of "GetChatUserIdentity" about the user and a chat partner:
// whether the user may write, the follows both ways, the partner's god profile, the order between
// the two and the partner's offer for a direct order. Absent, null or wrong-typed keys stay unset.
#include "Models/KvrModel.h"
#include "Models/MessageOrderModel.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace kvr {

/// The partner's god profile; the chat reads only `cat_list` (non-empty: the partner offers orders).
/// The three lists keep the server's JSON arrays as they came.
struct UserIdentity : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> birthday;
    std::optional<std::string> city_name;
    std::optional<std::string> comment_rate;
    std::optional<std::string> common_score;
    std::optional<std::string> contact;
    std::optional<std::string> create_time;
    std::optional<std::string> gender;
    std::optional<std::string> geohash;
    nlohmann::json god_icons;
    std::optional<std::string> god_id;
    std::optional<std::string> is_official;
    std::optional<std::string> is_silence;
    std::optional<std::string> is_view;
    std::optional<std::string> is_view_contact;
    std::optional<std::string> is_vip;
    std::optional<std::string> is_working;
    std::optional<std::string> isbind;
    std::optional<std::string> last_login_time;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> love_count;
    std::optional<std::string> nickname;
    std::optional<std::string> order_count;
    nlohmann::json parent_cat_list;
    std::optional<std::string> playgames;
    std::optional<std::string> price;
    std::optional<std::string> score;
    std::optional<std::string> sign;
    std::optional<std::string> store_address;
    std::optional<std::string> store_id;
    std::optional<std::string> store_name;
    std::optional<std::string> tags;
    std::optional<std::string> token;
    std::optional<std::string> user_view_type;
    std::optional<std::string> vip_default_poi;
    std::optional<std::string> vip_default_time;
    nlohmann::json cat_list;
};
KVR_DESCRIBE_STRUCT(UserIdentity, (KvrModel),
                    (avatar, birthday, city_name, comment_rate, common_score, contact, create_time, gender, geohash,
                     god_icons, god_id, is_official, is_silence, is_view, is_view_contact, is_vip, is_working, isbind,
                     last_login_time, lat, lng, love_count, nickname, order_count, parent_cat_list, playgames, price,
                     score, sign, store_address, store_id, store_name, tags, token, user_view_type, vip_default_poi,
                     vip_default_time, cat_list))

/// The partner's offer for a direct order, shown by the order-TA bar and handed to the order screen.
struct MessageInviteInfoModel : KvrModel {
    std::optional<std::string> cat_icon;
    std::optional<std::string> cat_logo;
    std::optional<std::string> cat_name;
    std::optional<std::string> price;
    std::optional<std::string> unit;            // shown as "元/%@"
    std::optional<std::string> property_value;  // the partner's level in the category
    std::optional<std::string> play_category;
    std::optional<std::string> play_poi_address;
    std::optional<std::string> play_poi_lat;
    std::optional<std::string> play_poi_lng;
    std::optional<std::string> play_poi_name;
    std::optional<std::string> user_token;
};
KVR_DESCRIBE_STRUCT(MessageInviteInfoModel, (KvrModel),
                    (cat_icon, cat_logo, cat_name, price, unit, property_value, play_category, play_poi_address,
                     play_poi_lat, play_poi_lng, play_poi_name, user_token))

struct UserIdentityModel : KvrModel {
    std::optional<std::string> is_can_chat;     // "0": the partner's chat protection applies
    std::optional<std::string> is_followed;     // "1": the user follows the partner
    std::optional<std::string> is_god;          // "1": the partner is a god
    std::optional<std::string> ta_followed_me;  // "1": the partner follows the user
    std::shared_ptr<UserIdentity> god_model;
    std::shared_ptr<MessageOrderModel> order;
    std::optional<std::string> ismy_ordernumber; // selects the chat's order header
    std::shared_ptr<MessageInviteInfoModel> down_order;
};
KVR_DESCRIBE_STRUCT(UserIdentityModel, (KvrModel),
                    (is_can_chat, is_followed, is_god, ta_followed_me, god_model, order, ismy_ordernumber, down_order))

} // namespace kvr
