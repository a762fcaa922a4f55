/*
 * Derives a row's name and picture address from one love record.
 */
#include "Models/GodLoveLogViewModel.h"

#include "Models/Upload/PictureUrl.h"

namespace kvr {

// Members initialise in declaration order, so godLoveLog is already non-null when the name and
// avatar read it.
GodLoveLogViewModel::GodLoveLogViewModel(std::shared_ptr<GodLoveLog> entry)
    : godLoveLog(entry ? std::move(entry) : std::make_shared<GodLoveLog>()),
      nickName(godLoveLog->nickname.value_or("")),
      avatar(godLoveLog->avatar.value_or("") + pictureurl::kThumbnailSuffix)
{
}

} // namespace kvr
