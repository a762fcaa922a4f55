#pragma once
// One card of the official notices channel, archived field by field. `create_time` is the time
// text made when the card was built; the card also keeps the notice's own time, from which the
// shown text is made anew on every day, and by which two cards are told apart.
#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotify.h"

#include "foundation/Properties.h"

#include <optional>
#include <string>

namespace kvr {

struct MessageOfficialNotifyViewModel {
    /// The card's padding under the text, and the detail entry's height.
    static constexpr double kCardPadding = 52 + 12;
    static constexpr double kEntranceHeight = 45;

    MessageOfficialNotifyViewModel() = default;
    explicit MessageOfficialNotifyViewModel(const MessageOfficialNotify& notify);

    /// The card's height for `msg` and `link_url` on this screen.
    static double cellHeight(const std::string& msg, const std::string& linkUrl);

    std::optional<std::string> avatar;
    std::optional<std::string> is_admin_send;
    std::optional<std::string> is_can_share;
    std::optional<std::string> link_url;
    std::optional<std::string> msg;
    std::optional<std::string> name;
    std::optional<std::string> share_icon;
    std::optional<std::string> share_title;
    std::optional<std::string> share_url;
    std::optional<std::string> token;
    std::optional<std::string> create_time;
    std::optional<std::string> raw_create_time;
    std::optional<std::string> link_title;
    double officialNotifyCellHeight = 0;
};
KVR_DESCRIBE_STRUCT(MessageOfficialNotifyViewModel, (),
                    (avatar, is_admin_send, is_can_share, link_url, msg, name, share_icon, share_title, share_url, token,
                     create_time, raw_create_time, link_title, officialNotifyCellHeight))

} // namespace kvr
