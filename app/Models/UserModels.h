#pragma once
// Other users: the full record (UserDetail), the profile page (UserProfile), one row of a user list
// (User), a page of the follow list (FavoriteList) and a gender option (Sex). Flags are texts ("1"
// yes, anything else no); genders are texts ("0" female, anything else male); distances are metres.
#include "Models/GodModels.h"
#include "Models/GodProfile.h"
#include "Models/GroupModels.h"
#include "Models/KvrModel.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// The full record of a user, delivered inside the god-selection result; never archived. The
/// lists without a model class keep the JSON values as they came.
struct UserDetail : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> birthday; // "yyyy-MM-dd"
    std::optional<std::string> cardno;
    std::optional<std::string> cash_balance;
    nlohmann::json cat_list;
    nlohmann::json citys;
    std::optional<std::string> company;
    std::optional<std::string> createtime;
    std::optional<std::string> distance;
    std::optional<std::string> dongtai_count;
    nlohmann::json dongtai_list;
    std::optional<std::string> gender;
    std::optional<std::string> give_money;
    nlohmann::json god_games;
    std::shared_ptr<GodInfo> god_model;
    std::optional<std::string> god_refuse_reason;
    nlohmann::json group_list;
    std::optional<std::string> hobbies;
    std::optional<std::string> id;
    std::optional<std::string> idcard;
    std::optional<std::string> invite_code;
    std::optional<std::string> is_auth;
    std::optional<std::string> is_black;
    std::optional<std::string> is_followed;
    std::optional<std::string> ta_followed_me;
    std::optional<std::string> is_god;
    std::optional<std::string> is_loved;
    std::optional<std::string> is_set_pwd;
    std::optional<std::string> is_sign_hx;
    std::optional<std::string> is_v_user;
    std::optional<std::string> isbind;
    std::optional<std::string> mobile;
    std::optional<std::string> mobile_city;
    std::optional<std::string> my_store_id;
    std::optional<std::string> name;
    std::optional<std::string> nickname;
    nlohmann::json often_games;
    nlohmann::json often_stores;
    std::vector<std::string> photo_urls;
    std::optional<std::string> position;
    std::optional<std::string> rate_count;
    std::optional<std::string> rate_score;
    std::optional<std::string> school;
    std::optional<std::string> score;
    nlohmann::json share_list;
    std::optional<std::string> sign;
    std::optional<std::string> status;
    std::optional<std::string> time_hint;
    std::optional<std::string> token; // the "user_token" of requests about this user
    std::optional<std::string> type;
    std::optional<std::string> view_type;
    std::vector<std::string> god_icons;
    std::optional<std::string> love_count;
    std::optional<std::string> cover_image;
    std::optional<std::string> city_name;
};
KVR_DESCRIBE_STRUCT(UserDetail, (KvrModel),
                    (avatar, birthday, cardno, cash_balance, cat_list, citys, company, createtime, distance,
                     dongtai_count, dongtai_list, gender, give_money, god_games, god_model, god_refuse_reason,
                     group_list, hobbies, id, idcard, invite_code, is_auth, is_black, is_followed, ta_followed_me,
                     is_god, is_loved, is_set_pwd, is_sign_hx, is_v_user, isbind, mobile, mobile_city, my_store_id,
                     name, nickname, often_games, often_stores, photo_urls, position, rate_count, rate_score, school,
                     score, share_list, sign, status, time_hint, token, type, view_type, god_icons, love_count,
                     cover_image, city_name))

/// Another user's profile page.
struct UserProfile : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> cover_image;
    std::optional<std::string> distance;
    std::optional<std::string> gender;
    std::shared_ptr<GodProfile> god_model;
    std::optional<std::string> god_refuse_reason;
    std::vector<std::shared_ptr<Group>> group_list;
    std::optional<std::string> hobbies;
    std::optional<std::string> is_black;
    std::optional<std::string> is_followed;
    std::optional<std::string> is_god; // a god only when god_model also has a category
    std::optional<std::string> nickname;
    std::optional<std::string> position;
    std::optional<std::string> position_icon;
    std::optional<std::string> school;
    std::optional<std::string> sign;
    std::optional<std::string> ta_followed_me;
    std::optional<std::string> time_hint;
    std::optional<std::string> user_id;
    std::optional<std::string> token;
    std::optional<std::string> user_poi_city;
    std::optional<std::string> birthday;
    std::optional<std::string> is_star;
    std::optional<std::string> is_can_chat;
    std::optional<std::string> is_auth;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> is_hidden_distance;
    std::optional<std::string> is_hidden_time;
};
KVR_DESCRIBE_STRUCT(UserProfile, (KvrModel),
                    (avatar, cover_image, distance, gender, god_model, god_refuse_reason, group_list, hobbies,
                     is_black, is_followed, is_god, nickname, position, position_icon, school, sign, ta_followed_me,
                     time_hint, user_id, token, user_poi_city, birthday, is_star, is_can_chat, is_auth, lat, lng,
                     is_hidden_distance, is_hidden_time))

/// One row of a user list (follows, fans, black list, search, nearby and recommended users).
struct User : KvrModel {
    std::optional<std::string> age;
    std::optional<std::string> avatar;
    std::optional<std::string> createtime;
    std::optional<std::string> distance;
    std::optional<std::string> gender;
    std::vector<std::string> god_icons;
    std::optional<std::string> is_god;
    std::optional<std::string> is_v_user;
    std::optional<std::string> isbind;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> nickname;
    std::optional<std::string> playgames;
    std::optional<std::string> sign;
    std::optional<std::string> status;
    std::optional<std::string> times; // last-online text
    std::optional<std::string> user_token;
    std::optional<std::string> view_type;
    std::optional<std::string> is_friend;
    std::optional<std::string> birthday;
    std::optional<std::string> is_star_friend;

    User() = default;
    /// The row of a user whose full record is given (a user's card shared to a friend).
    explicit User(const UserDetail& userDetail);
    /// The row of a user whose profile is given (the share-to-friend screen).
    explicit User(const UserProfile& userProfile);
};
KVR_DESCRIBE_STRUCT(User, (KvrModel),
                    (age, avatar, createtime, distance, gender, god_icons, is_god, is_v_user, isbind, lat, lng,
                     nickname, playgames, sign, status, times, user_token, view_type, is_friend, birthday,
                     is_star_friend))

/// One page of the follow list; callers map `favorites_list` into User rows.
struct FavoriteList : KvrModel {
    std::optional<std::string> count;
    nlohmann::json favorites_list; // the followed users as the server sent them

    FavoriteList() = default;
    /// Filled from the "result" of "GetFavoritesList"; anything but an object gives an empty list.
    explicit FavoriteList(const nlohmann::json& dictionary);
};
KVR_DESCRIBE_STRUCT(FavoriteList, (KvrModel), (count, favorites_list))

/// A gender option: its code and its label.
struct Sex : KvrModel {
    std::optional<std::string> sex;
    std::optional<std::string> title;
};
KVR_DESCRIBE_STRUCT(Sex, (KvrModel), (sex, title))

} // namespace kvr
