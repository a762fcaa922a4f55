#pragma once
// One avatar of a feed's love strip: the lover and the address of the avatar's thumbnail.
#include "Models/UserInLoveList.h"

#include <memory>
#include <string>

namespace kvr {

struct FeedDetailUserInLoveListViewModel {
    std::shared_ptr<UserInLoveList> userInLoveList;
    /// The avatar fitted within 160 × 160 pixels.
    std::string avatarURL;

    /// `initWithUserInLoveList:`
    explicit FeedDetailUserInLoveListViewModel(std::shared_ptr<UserInLoveList> lover);
};

} // namespace kvr
