#pragma once
// The texts of one member row of a group's member list, made once from the member's record: the
// user-row texts (remark or nickname, distance and last online, zodiac sign with the age as sent,
// signature, thumbnail, gender colour, god-category icons) and the member record itself.
#include "Models/UserInGroup.h"
#include "Models/UserRowModel.h"

#include <memory>

namespace kvr {

struct GroupManagementViewModel : UserRowModel {
    std::shared_ptr<UserInGroup> userInGroup;

    explicit GroupManagementViewModel(std::shared_ptr<UserInGroup> member);
};

} // namespace kvr
