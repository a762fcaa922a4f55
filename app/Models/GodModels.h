#pragma once
// Gods as the server sends them: a god's offer in one category, the god side of a user, gods of
// search and map results, and the ratings buyers give gods. Every scalar is text; flags are texts
// where only "1" means yes. Keys are declared in the server's order.
#include "Models/KvrModel.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// One god's offer in one category (the sub-category of the same "cat_id"): price, pictures,
/// ratings and the god's switches for it. Archived with the current user.
struct GodCategory : KvrModel {
    std::optional<std::string> cat_icon;
    std::optional<std::string> cat_id;
    std::optional<std::string> cat_logo;
    std::optional<std::string> cat_name;
    std::optional<std::string> cat_property_name;
    std::optional<std::string> cat_type;
    std::optional<std::string> game_duanwei;
    std::optional<std::string> game_id;
    std::optional<std::string> game_partition_id;
    std::optional<std::string> game_weizi;
    std::optional<std::string> game_name;
    std::vector<std::string> img_urls;
    std::optional<std::string> is_online;
    std::optional<std::string> memo;
    std::optional<std::string> order_count;
    std::optional<std::string> play_level;
    std::optional<std::string> price;
    std::optional<std::string> property_value;
    std::optional<std::string> rate_count;
    std::optional<std::string> rate_score;
    std::optional<std::string> score;
    std::optional<std::string> status;
    std::optional<std::string> store_id;
    std::optional<std::string> store_name;
    std::optional<std::string> total_jishu_score;
    std::optional<std::string> total_sudu_score;
    std::optional<std::string> total_xingxiang_score;
    std::optional<std::string> unit;
    std::optional<std::string> poi_keyword;
    std::optional<std::string> is_free;
    std::optional<std::string> poi_type_code;
    std::optional<std::string> open_qiangdan;
    std::optional<std::string> open_jiedan;
    std::optional<std::string> refuse_reason;
    std::optional<std::string> default_cover_img;
    nlohmann::json price_interval;  // texts or numbers, as received
    std::optional<std::string> is_edit;
    std::optional<std::string> rate_bg_color;
    std::optional<std::string> unit_count;
    std::optional<std::string> comment_rate;

    /// Whether the god takes orders of this category: only "open_jiedan" "1" ("2" and any other
    /// value mean off).
    bool isTakingOrders() const;
    /// The unit prices the god may choose from, as text, sorted by their whole-number value
    /// ascending; elements that are neither text nor number are left out.
    std::vector<std::string> sortedPriceInterval() const;
};
KVR_DESCRIBE_STRUCT(GodCategory, (KvrModel),
    (cat_icon, cat_id, cat_logo, cat_name, cat_property_name, cat_type, game_duanwei, game_id, game_partition_id,
        game_weizi, game_name, img_urls, is_online, memo, order_count, play_level, price, property_value, rate_count,
        rate_score, score, status, store_id, store_name, total_jishu_score, total_sudu_score, total_xingxiang_score,
        unit, poi_keyword, is_free, poi_type_code, open_qiangdan, open_jiedan, refuse_reason, default_cover_img,
        price_interval, is_edit, rate_bg_color, unit_count, comment_rate))

/// The god side of a user: work switches, incomes, bank data and ratings. Archived with the session.
struct GodInfo : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> birthday;
    std::optional<std::string> city_name;
    std::optional<std::string> comment_rate;
    std::optional<std::string> contact;
    std::optional<std::string> finished_income;
    std::optional<std::string> gender;
    std::optional<std::string> geohash;
    std::optional<std::string> god_id;
    std::optional<std::string> is_official;
    std::optional<std::string> is_recommand;
    std::optional<std::string> is_view_contact;
    std::optional<std::string> is_working;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> love_count;
    std::optional<std::string> mobile;
    std::optional<std::string> nickname;
    std::optional<std::string> order_count;
    std::optional<std::string> price;
    std::optional<std::string> rate_count;
    std::optional<std::string> rate_score;
    std::optional<std::string> score;
    std::optional<std::string> service_fee;
    std::optional<std::string> store_address;
    std::optional<std::string> store_id;
    std::optional<std::string> store_name;
    std::optional<std::string> tags;
    std::optional<std::string> token;
    std::optional<std::string> total_income;
    std::optional<std::string> total_jishu_score;
    std::optional<std::string> total_sudu_score;
    std::optional<std::string> total_xingxiang_score;
    std::optional<std::string> user_id;
    std::optional<std::string> current_poi_city;
    std::optional<std::string> bank_name;
    std::optional<std::string> bank_username;
    std::optional<std::string> bank_card_no;
    std::optional<std::string> bank_city;
    std::optional<std::string> branch_bank;
    std::optional<std::string> vip_default_poi;
    std::optional<std::string> vip_default_time;
    std::optional<std::string> is_vip;
    std::optional<std::string> is_silence;
    std::optional<std::string> is_chat;
    std::optional<std::string> is_sheild;

    /// The income not yet withdrawn, "total_income" − "finished_income", in yuan with two decimals.
    std::string incomeBalanceText() const;
};
KVR_DESCRIBE_STRUCT(GodInfo, (KvrModel),
    (avatar, birthday, city_name, comment_rate, contact, finished_income, gender, geohash, god_id, is_official,
        is_recommand, is_view_contact, is_working, lat, lng, love_count, mobile, nickname, order_count, price,
        rate_count, rate_score, score, service_fee, store_address, store_id, store_name, tags, token, total_income,
        total_jishu_score, total_sudu_score, total_xingxiang_score, user_id, current_poi_city, bank_name,
        bank_username, bank_card_no, bank_city, branch_bank, vip_default_poi, vip_default_time, is_vip, is_silence,
        is_chat, is_sheild))

/// The god record of a user's detail: the keys of `GodInfo` without the message and order shields.
struct GodInUserDetail : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> birthday;
    std::optional<std::string> city_name;
    std::optional<std::string> comment_rate;
    std::optional<std::string> contact;
    std::optional<std::string> finished_income;
    std::optional<std::string> gender;
    std::optional<std::string> geohash;
    std::optional<std::string> god_id;
    std::optional<std::string> is_official;
    std::optional<std::string> is_recommand;
    std::optional<std::string> is_view_contact;
    std::optional<std::string> is_working;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> love_count;
    std::optional<std::string> mobile;
    std::optional<std::string> nickname;
    std::optional<std::string> order_count;
    std::optional<std::string> price;
    std::optional<std::string> rate_count;
    std::optional<std::string> rate_score;
    std::optional<std::string> score;
    std::optional<std::string> service_fee;
    std::optional<std::string> store_address;
    std::optional<std::string> store_id;
    std::optional<std::string> store_name;
    std::optional<std::string> tags;
    std::optional<std::string> token;
    std::optional<std::string> total_income;
    std::optional<std::string> total_jishu_score;
    std::optional<std::string> total_sudu_score;
    std::optional<std::string> total_xingxiang_score;
    std::optional<std::string> user_id;
    std::optional<std::string> current_poi_city;
    std::optional<std::string> is_vip;
    std::optional<std::string> vip_default_poi;
    std::optional<std::string> vip_default_time;
    std::optional<std::string> bank_name;
    std::optional<std::string> bank_username;
    std::optional<std::string> bank_card_no;
    std::optional<std::string> bank_city;
    std::optional<std::string> branch_bank;
    std::optional<std::string> is_silence;
};
KVR_DESCRIBE_STRUCT(GodInUserDetail, (KvrModel),
    (avatar, birthday, city_name, comment_rate, contact, finished_income, gender, geohash, god_id, is_official,
        is_recommand, is_view_contact, is_working, lat, lng, love_count, mobile, nickname, order_count, price,
        rate_count, rate_score, score, service_fee, store_address, store_id, store_name, tags, token, total_income,
        total_jishu_score, total_sudu_score, total_xingxiang_score, user_id, current_poi_city, is_vip,
        vip_default_poi, vip_default_time, bank_name, bank_username, bank_card_no, bank_city, branch_bank,
        is_silence))

/// One god of a search or map result, or of a response to a published order. A plain described
/// record rather than a `KvrModel`; "cat_list" and "command_list" keep the JSON as received.
/// "distance" (metres) and "time_hint" are empty texts when the god hides them.
struct God {
    std::optional<std::string> avatar;
    std::optional<std::string> birthday;
    nlohmann::json cat_list;
    std::optional<std::string> city_name;
    nlohmann::json command_list;
    std::optional<std::string> comment_rate;
    std::optional<std::string> common_score;
    std::optional<std::string> contact;
    std::optional<std::string> create_time;
    std::optional<std::string> distance;
    std::optional<std::string> gender;
    std::optional<std::string> geohash;
    std::vector<std::string> god_icons;
    std::optional<std::string> god_id;
    std::optional<std::string> is_official;
    std::optional<std::string> is_view;
    std::optional<std::string> is_view_contact;
    std::optional<std::string> is_working;
    std::optional<std::string> isbind;
    std::optional<std::string> last_login_time;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> love_count;
    std::optional<std::string> nickname;
    std::optional<std::string> order_count;
    std::optional<std::string> playgames;
    std::optional<std::string> price;
    std::optional<std::string> score;
    std::optional<std::string> store_address;
    std::optional<std::string> store_id;
    std::optional<std::string> store_name;
    std::optional<std::string> tags;
    std::optional<std::string> time_hint;
    std::optional<std::string> times;
    std::optional<std::string> token;
    std::optional<std::string> zhineng_score;
    std::optional<std::string> vip_default_poi;
    std::optional<std::string> vip_default_time;
    std::optional<std::string> sign;
    std::optional<std::string> unit;
};
KVR_DESCRIBE_STRUCT(God, (),
    (avatar, birthday, cat_list, city_name, command_list, comment_rate, common_score, contact, create_time,
        distance, gender, geohash, god_icons, god_id, is_official, is_view, is_view_contact, is_working, isbind,
        last_login_time, lat, lng, love_count, nickname, order_count, playgames, price, score, store_address,
        store_id, store_name, tags, time_hint, times, token, zhineng_score, vip_default_poi, vip_default_time,
        sign, unit))

/// One buyer's rating of a god in one category. The appearance score is "score_xinxiang" (spelled
/// so by the server).
struct GodCategoryEvaluation : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> birthday;
    std::optional<std::string> cat_id;
    std::optional<std::string> content;
    std::optional<std::string> create_time;  // "yyyy-MM-dd HH:mm:ss"
    std::optional<std::string> gender;
    std::optional<std::string> god_id;
    std::optional<std::string> id;
    std::optional<std::string> is_hidden;    // "1": the rater stays anonymous on screen
    std::optional<std::string> nickname;
    std::optional<std::string> play_order_id;
    std::optional<std::string> score;
    std::optional<std::string> score_jishu;
    std::optional<std::string> score_sudu;
    std::optional<std::string> score_xinxiang;
    std::optional<std::string> status;
    std::optional<std::string> user_id;
    std::optional<std::string> user_token;
};
KVR_DESCRIBE_STRUCT(GodCategoryEvaluation, (KvrModel),
    (avatar, birthday, cat_id, content, create_time, gender, god_id, id, is_hidden, nickname, play_order_id, score,
        score_jishu, score_sudu, score_xinxiang, status, user_id, user_token))

} // namespace kvr
