/*
 * Gathers what the invite screen displays in one pass over the group's record, with missing fields
 * read as empty text.
 */
#include "ViewControllers/InviteFriendsJoinGroupViewController/InviteFriendsJoinGroupViewModel.h"

#include "Models/Upload/PictureUrl.h"
#include "Resources/LocalizedString.h"

namespace kvr {

// groupDetail is declared first and so initialized first. The later initializers read that member,
// because the parameter may be null or already moved from.
InviteFriendsJoinGroupViewModel::InviteFriendsJoinGroupViewModel(std::shared_ptr<GroupDetail> detail)
    : groupDetail(detail ? std::move(detail) : std::make_shared<GroupDetail>()),
      titleText(localizedString("Invite Friends Join Group")),
      inviteKvrFriendsCellText(localizedString("Invite Kvr Friends")),
      inviteWeChatFriendsCellText(localizedString("Invite WeChat Friends")),
      shareToWeChatTimeLineCellText(localizedString("Share to WeChat Time Line")),
      groupAvatarImageURL(groupDetail->image.value_or("") + pictureurl::kThumbnailSuffix),
      groupNameText(groupDetail->name.value_or("")),
      groupPOINameText(groupDetail->poi_name.value_or("")),
      poiImage(ui::Image::named("dingwei"))
{
}

} // namespace kvr
