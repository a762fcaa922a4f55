/*
 * Holds a banner's values as optional texts, so an absent value stays distinct from an empty one.
 */
#pragma once
// One banner of a city's rolling banners.
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

struct Banner : KvrModel {
    std::optional<std::string> android_img;
    std::optional<std::string> id;
    // BannerViewModel shows one of the four iphone_ pictures, chosen by screen size.
    std::optional<std::string> iphone_4;
    std::optional<std::string> iphone_5;
    std::optional<std::string> iphone_6;
    std::optional<std::string> iphone_6plus;
    std::optional<std::string> link;
    std::optional<std::string> status;
    std::optional<std::string> title;
    std::optional<std::string> share_img;
};
KVR_DESCRIBE_STRUCT(Banner, (KvrModel),
    (android_img, id, iphone_4, iphone_5, iphone_6, iphone_6plus, link, status, title, share_img))

} // namespace kvr
