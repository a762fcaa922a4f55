/*
 * Builds the texts of a group share from the group's optional fields, a missing one counting as
 * empty text.
 */
#include "GroupShare.h"

#include "KvrSettings.h"
#include "Models/Upload/PictureUrl.h"
#include "MySelfSingleton.h"

#include "foundation/PercentEncoding.h"

#include <fmt/format.h>

namespace kvr::groupshare {

std::string title(const GroupDetail& group)
{
    return fmt::format("您的好友 \"{}\" 分享了 \"{}\" 群组,赶紧加入吧~", MySelfSingleton::sharedInstance().nickname().value_or(""),
                       group.name.value_or(""));
}

std::string link(const GroupDetail& group)
{
    // Encoded because a character such as '?' in a raw id would end the path early.
    return KvrSettings::current()->contentHost + "/mobile/group/" + ns::percentEncode(group.id.value_or(""));
}

std::string thumbnailURL(const GroupDetail& group) { return group.image.value_or("") + pictureurl::kSmallAvatarSuffix; }

} // namespace kvr::groupshare
