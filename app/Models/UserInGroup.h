#pragma once
#include "Models/UserModels.h"

#include <optional>
#include <string>

namespace kvr {

/// A member of a group: a user row with the member's role and membership id.
struct UserInGroup : User {
    std::optional<std::string> role;               // "1": the group's owner
    std::optional<std::string> group_member_id;    // sent as "group_member_id" to remove the member
};
KVR_DESCRIBE_STRUCT(UserInGroup, (User), (role, group_member_id))

} // namespace kvr
