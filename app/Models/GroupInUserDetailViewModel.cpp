/*
 * Prepares a group's name and thumbnail address for display.
 */
#include "Models/GroupInUserDetailViewModel.h"

#include "Models/Upload/PictureUrl.h"

namespace kvr {

// A null source is replaced by an empty group, so the body can dereference it.
GroupInUserDetailViewModel::GroupInUserDetailViewModel(std::shared_ptr<Group> source)
    : group(source ? std::move(source) : std::make_shared<Group>())
{
    groupAvatarURL = group->image.value_or("") + pictureurl::kThumbnailSuffix;
    groupNameText = group->name.value_or("");
}

} // namespace kvr
