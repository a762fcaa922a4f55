#pragma once
// Display information of a user or a team, as an information provider gives it to the chat kit.
#include "ui/Image.h"

#include <string>

namespace kvr {

struct ZazKitInfo {
    std::string infoId;          ///< a user's account or a team's id
    std::string showName;
    std::string avatarUrlString;
    ui::ImagePtr avatarImage;    ///< shown until, or instead of, the address
};

} // namespace kvr
