#pragma once
// The data of an official notice (custom attachment 105), filled from its "data" object by key.
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

struct MessageOfficialNotify : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> create_time; // "yyyy-MM-dd HH:mm:ss"
    std::optional<std::string> is_admin_send;
    std::optional<std::string> is_can_share;
    std::optional<std::string> link_title;
    std::optional<std::string> link_url;   // may be empty: no page
    std::optional<std::string> msg;
    std::optional<std::string> name;
    std::optional<std::string> share_icon;
    std::optional<std::string> share_title;
    std::optional<std::string> share_url;
    std::optional<std::string> token;
};
KVR_DESCRIBE_STRUCT(MessageOfficialNotify, (KvrModel),
                    (avatar, create_time, is_admin_send, is_can_share, link_title, link_url, msg, name, share_icon, share_title,
                     share_url, token))

} // namespace kvr
