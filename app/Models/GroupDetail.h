/*
 * Declares the full record of one group and describes its fields to the model layer. Scalars stay
 * optional texts, members and photos become lists of shared typed records, and the activities
 * remain raw JSON. Code using the record therefore converts numbers itself and checks for absent
 * values first.
 */
#pragma once
// A whole group: the result of "GetGroupDetail", with its members and album photos.
#include "Models/GroupPhoto.h"
#include "Models/KvrModel.h"
#include "Models/UserInGroup.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// The keys of a list Group (without "group_count") and the group's parts.
struct GroupDetail : KvrModel {
    std::optional<std::string> activity_count;
    // Has no fixed type here, so check its shape before reading elements.
    nlohmann::json activitys;                      // as received
    std::optional<std::string> create_time;
    std::optional<std::string> create_user;
    std::optional<std::string> distance;
    std::optional<std::string> game_id;
    std::optional<std::string> game_name;
    std::optional<std::string> geohash;
    std::optional<std::string> group_desc;
    std::optional<std::string> group_no;
    std::optional<std::string> hx_groupid;
    std::optional<std::string> id;
    std::optional<std::string> image;
    std::optional<std::string> is_hidden;
    std::optional<std::string> is_recommand;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    // Both counts are texts: convert them before comparing, since "9" sorts after "10" as text.
    std::optional<std::string> max_member_count;
    std::optional<std::string> member_count;
    // Held through shared pointers, so a copy of the detail refers to the same member records.
    std::vector<std::shared_ptr<UserInGroup>> members;
    std::optional<std::string> name;
    std::optional<std::string> permission;
    std::vector<std::shared_ptr<GroupPhoto>> photo_list;
    std::optional<std::string> poi_name;
    std::optional<std::string> status;
    std::optional<std::string> store_id;
    // An absent value equals neither "0" nor "1", so test for presence before concluding
    // membership.
    std::optional<std::string> user_group_relation; // "0" none, "1" owner, otherwise member
    std::optional<std::string> tag;
};
// Keep this list in step with the members above; one left out is not part of the description.
KVR_DESCRIBE_STRUCT(GroupDetail, (KvrModel),
                    (activity_count, activitys, create_time, create_user, distance, game_id, game_name, geohash,
                     group_desc, group_no, hx_groupid, id, image, is_hidden, is_recommand, lat, lng,
                     max_member_count, member_count, members, name, permission, photo_list, poi_name, status,
                     store_id, user_group_relation, tag))

} // namespace kvr
