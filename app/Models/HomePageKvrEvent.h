#pragma once
// One event entry of the home tab (the "city_activity" list of the home page's categories).
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

struct HomePageKvrEvent : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> compain_name;
    std::optional<std::string> pic_url;
    std::optional<std::string> h5_link_url;
    std::optional<std::string> status;
    std::optional<std::string> is_can_share;
    std::optional<std::string> share_title;
    std::optional<std::string> share_icon;
    std::optional<std::string> share_link;
    std::optional<std::string> is_can_order;
};
KVR_DESCRIBE_STRUCT(HomePageKvrEvent, (KvrModel),
    (id, compain_name, pic_url, h5_link_url, status, is_can_share, share_title, share_icon, share_link,
        is_can_order))

} // namespace kvr
