#pragma once
// One of a user's groups as the details tab of the user's profile shows it.
#include "Models/GroupModels.h"

#include "foundation/Properties.h"

#include <memory>
#include <string>

namespace kvr {

struct GroupInUserDetailViewModel {
    std::shared_ptr<Group> group;
    /// The group's picture as the object store's 160-pixel thumbnail.
    std::string groupAvatarURL;
    std::string groupNameText;

    GroupInUserDetailViewModel() = default;
    explicit GroupInUserDetailViewModel(std::shared_ptr<Group> source);
};
KVR_DESCRIBE_STRUCT(GroupInUserDetailViewModel, (), (group, groupAvatarURL, groupNameText))

} // namespace kvr
