#pragma once
// A one-yuan grab notice (custom attachment 106), filled from its "data" object by key, and the row
// the channel lists and archives for it. The row keeps the notice's own time beside the time text
// made when it was built: the shown text is made from the notice's time on the day it is shown, and
// two rows stand for one notice when that time, the text and the link agree.
#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotify.h"

#include "foundation/Properties.h"

#include <optional>
#include <string>

namespace kvr {

/// The same twelve texts as an official notice's data: `is_can_share` "1" lets the page be shared,
/// `share_url` is the link a share sends.
struct MessageOneYuan : MessageOfficialNotify {
};
KVR_DESCRIBE_STRUCT(MessageOneYuan, (MessageOfficialNotify), ())

struct MessageOneYuanCompeteViewModel {
    MessageOneYuanCompeteViewModel() = default;
    explicit MessageOneYuanCompeteViewModel(const MessageOneYuan& notice);

    std::optional<std::string> avatar;
    std::optional<std::string> is_can_share;
    std::optional<std::string> link_url;
    std::optional<std::string> msg;
    std::optional<std::string> share_icon;
    std::optional<std::string> share_title;
    std::optional<std::string> share_url;
    /// The time text as of the day the row was made; none without a readable time.
    std::optional<std::string> create_time;
    std::optional<std::string> link_title;
    std::optional<std::string> raw_create_time;
};
KVR_DESCRIBE_STRUCT(MessageOneYuanCompeteViewModel, (),
                    (avatar, is_can_share, link_url, msg, share_icon, share_title, share_url, create_time, link_title,
                     raw_create_time))

} // namespace kvr
