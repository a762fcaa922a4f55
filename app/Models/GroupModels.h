#pragma once
// Groups as the group lists show them. The lists keep their first page in archive files, so a Group
// is archived by property name. Flags are texts: "1" yes, anything else no.
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// One group of a list: name, avatar, description, category, place, size and the IM team that
/// carries its chat.
struct Group : KvrModel {
    std::optional<std::string> create_time;
    std::optional<std::string> create_user;
    std::optional<std::string> distance;           // metres from the viewer
    std::optional<std::string> game_id;
    std::optional<std::string> game_name;
    std::optional<std::string> geohash;
    std::optional<std::string> group_count;
    std::optional<std::string> group_desc;
    std::optional<std::string> group_no;
    std::optional<std::string> hx_groupid;         // the IM team of the group's chat
    std::optional<std::string> id;                 // sent back as "group_id"
    std::optional<std::string> image;
    std::optional<std::string> is_hidden;
    std::optional<std::string> is_recommand;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> max_member_count;
    std::optional<std::string> member_count;
    std::optional<std::string> name;
    std::optional<std::string> permission;
    std::optional<std::string> poi_name;
    std::optional<std::string> status;
    std::optional<std::string> store_id;
    std::optional<std::string> tag;
};
KVR_DESCRIBE_STRUCT(Group, (KvrModel),
                    (create_time, create_user, distance, game_id, game_name, geohash, group_count, group_desc,
                     group_no, hx_groupid, id, image, is_hidden, is_recommand, lat, lng, max_member_count,
                     member_count, name, permission, poi_name, status, store_id, tag))

} // namespace kvr
