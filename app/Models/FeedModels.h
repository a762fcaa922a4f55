#pragma once
// Posts of the feed timeline. Lists keep their first page in archive files, so a Feed is archived
// by property name. Flags are texts: "1" yes, anything else no.
#include "Models/KvrModel.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// One post of the timeline: its author, text, one picture or one video, place, counts and the
/// viewer's relation to it.
struct Feed : KvrModel {
    std::optional<std::string> age;
    std::optional<std::string> avatar;
    std::optional<std::string> comment_count;
    std::optional<std::string> content;
    std::optional<std::string> create_time;
    std::optional<std::string> dashang_count;      // rewards given to the post
    std::optional<std::string> distance;           // metres from the viewer
    std::optional<std::string> gender;             // "0" female, else male
    std::optional<std::string> geohash;
    std::optional<std::string> id;                 // sent back as "dongtai_id"
    std::optional<std::string> img_size;           // "<width>x<height>" of the picture
    std::optional<std::string> is_god;
    std::optional<std::string> is_loved;
    std::optional<std::string> is_show;            // "0": lists drop the post
    std::optional<std::string> is_top;
    std::optional<std::string> is_well;            // essence
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> love_count;
    std::optional<std::string> nickname;
    std::optional<std::string> pic_urls;           // the one picture's URL
    std::optional<std::string> status;
    std::optional<std::string> target_user;
    std::optional<std::string> times;
    std::optional<std::string> user_id;
    std::optional<std::string> user_token;
    std::vector<std::string> god_icons;
    std::optional<std::string> birthday;           // "yyyy-MM-dd"
    nlohmann::json latest_comment_list;            // as received; rows read it as FeedListComment
    std::optional<std::string> dongtai_type;       // "2": a video post
    std::optional<std::string> video_url;
    std::optional<std::string> is_follow_ta;
    std::optional<std::string> is_hidden_distance;
    std::optional<std::string> is_hidden_time;
};
KVR_DESCRIBE_STRUCT(Feed, (KvrModel),
                    (age, avatar, comment_count, content, create_time, dashang_count, distance, gender, geohash, id,
                     img_size, is_god, is_loved, is_show, is_top, is_well, lat, lng, love_count, nickname, pic_urls,
                     status, target_user, times, user_id, user_token, god_icons, birthday, latest_comment_list,
                     dongtai_type, video_url, is_follow_ta, is_hidden_distance, is_hidden_time))

} // namespace kvr
