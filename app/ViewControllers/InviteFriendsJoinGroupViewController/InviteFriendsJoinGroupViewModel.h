#pragma once
// The texts and pictures of the invite screen, made once from the group's record: the screen's
// title and row texts from the string table, the group's 160-pixel picture, name and place, and
// the location pin.
#include "Models/GroupDetail.h"

#include "ui/Image.h"

#include <memory>
#include <string>

namespace kvr {

struct InviteFriendsJoinGroupViewModel {
    std::shared_ptr<GroupDetail> groupDetail;
    std::string titleText;
    std::string inviteKvrFriendsCellText;
    std::string inviteWeChatFriendsCellText;
    std::string shareToWeChatTimeLineCellText;
    std::string groupAvatarImageURL;
    std::string groupNameText;
    std::string groupPOINameText;
    ui::ImagePtr poiImage;

    /// `initWithGroupDetail:`
    explicit InviteFriendsJoinGroupViewModel(std::shared_ptr<GroupDetail> detail);
};

} // namespace kvr
