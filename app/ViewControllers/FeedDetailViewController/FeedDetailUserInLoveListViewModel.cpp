/*
 * Builds the strip's thumbnail address by appending the thumbnail suffix to the lover's avatar.
 */
#include "ViewControllers/FeedDetailViewController/FeedDetailUserInLoveListViewModel.h"

#include "Models/Upload/PictureUrl.h"

namespace kvr {

// userInLoveList must stay declared before avatarURL, which reads it.
FeedDetailUserInLoveListViewModel::FeedDetailUserInLoveListViewModel(std::shared_ptr<UserInLoveList> lover)
    : userInLoveList(lover ? std::move(lover) : std::make_shared<UserInLoveList>()),
      avatarURL(userInLoveList->avatar.value_or("") + pictureurl::kThumbnailSuffix)
{
}

} // namespace kvr
