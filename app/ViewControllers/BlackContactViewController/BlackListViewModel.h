#pragma once
// The texts of one black-listed user's row: the user-row texts, with the age capped at "99".
#include "Models/UserModels.h"

#include "foundation/Properties.h"
#include "ui/Color.h"
#include "ui/ColorArchiving.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct BlackListViewModel {
    std::shared_ptr<User> user;
    std::optional<std::string> nickNameText;
    std::string extraInfoText;
    /// "<zodiac sign> <age>", the age "99" from 100 on.
    std::string ageText;
    std::optional<std::string> signatureText;
    std::string avatarImageUrl;
    unsigned gender = 1;
    std::vector<std::string> gameIconURLs;
    std::optional<std::string> is_friend;
    ui::Color genderColor;

    BlackListViewModel() = default;
    explicit BlackListViewModel(std::shared_ptr<User> user);
};
KVR_DESCRIBE_STRUCT(BlackListViewModel, (),
                    (user, nickNameText, extraInfoText, ageText, signatureText, avatarImageUrl, gender, gameIconURLs,
                     is_friend, genderColor))

} // namespace kvr
