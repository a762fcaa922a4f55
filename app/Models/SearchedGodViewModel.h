#pragma once
// The texts of one god found by a search, made once from the search result's `God`.
#include "Models/GodModels.h"

#include "foundation/Properties.h"
#include "ui/Color.h"
#include "ui/ColorArchiving.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct SearchedGodViewModel {
    std::shared_ptr<God> god;
    /// The session user's remark name for the god, else the nickname.
    std::string nickNameText;
    /// "1.5km|3分钟前": the server's distance and the time ("times" when sent, even empty, else
    /// "time_hint"), the localized "Invisible" for a missing distance or time; without a GPS city
    /// the distance part is empty.
    std::string extraInfoText;
    std::string ageText;
    std::string orderCountText;
    std::string avatarImageUrl;
    /// 0 female ("0"), 1 male (anything else).
    unsigned gender = 1;
    std::vector<std::string> gameIconURLs;
    ui::Color genderColor;

    SearchedGodViewModel() = default;
    /// `initWithGod:`: remark names and the GPS city are read now.
    explicit SearchedGodViewModel(std::shared_ptr<God> god);
};
KVR_DESCRIBE_STRUCT(SearchedGodViewModel, (),
                    (god, nickNameText, extraInfoText, ageText, orderCountText, avatarImageUrl, gender, gameIconURLs,
                     genderColor))

} // namespace kvr
