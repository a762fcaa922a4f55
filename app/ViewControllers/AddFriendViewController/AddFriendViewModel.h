#pragma once
// The texts of one row of the adding-friends lists (recommended users, search results): the
// user-row texts, with the age capped at "99". Nothing archives these rows.
#include "Models/UserModels.h"

#include "foundation/Properties.h"
#include "ui/Color.h"
#include "ui/ColorArchiving.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct AddFriendViewModel {
    std::shared_ptr<User> user;
    std::optional<std::string> nickNameText;
    std::string extraInfoText;
    std::string ageText;
    std::optional<std::string> signatureText;
    std::string avatarImageUrl;
    unsigned gender = 1;
    std::vector<std::string> gameIconURLs;
    std::optional<std::string> is_friend;
    ui::Color genderColor;

    AddFriendViewModel() = default;
    explicit AddFriendViewModel(std::shared_ptr<User> user);
};
KVR_DESCRIBE_STRUCT(AddFriendViewModel, (),
                    (user, nickNameText, extraInfoText, ageText, signatureText, avatarImageUrl, gender, gameIconURLs,
                     is_friend, genderColor))

} // namespace kvr
