#pragma once
// The texts of one row of a people list (nearby users, new friends, follows), made from a `User`.
// A list screen may archive its rows and show them before the next load.
#include "Models/UserModels.h"

#include "foundation/Properties.h"
#include "ui/Color.h"
#include "ui/ColorArchiving.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct NearUsersListViewModel {
    std::shared_ptr<User> user;
    /// The session user's remark for this user when one is set, else the nickname.
    std::optional<std::string> nickNameText;
    /// "2.5km|<last online>", with the "Invisible" text for whatever the user does not show.
    std::string extraInfoText;
    /// The sign of the zodiac and the age (capped at 99), separated by one blank.
    std::string ageText;
    std::optional<std::string> signatureText;
    /// The 160-pixel avatar thumbnail.
    std::string avatarImageUrl;
    /// 0 female, 1 male.
    unsigned gender = 1;
    std::vector<std::string> gameIconURLs;
    std::optional<std::string> is_friend;
    /// Pink for a woman, blue for a man.
    ui::Color genderColor;
    std::optional<std::string> is_star_friend;

    NearUsersListViewModel() = default;
    /// The row of `user`. A user without a birthday gets the empty text as its birthday.
    explicit NearUsersListViewModel(std::shared_ptr<User> user);
};
KVR_DESCRIBE_STRUCT(NearUsersListViewModel, (),
                    (user, nickNameText, extraInfoText, ageText, signatureText, avatarImageUrl, gender, gameIconURLs,
                     is_friend, genderColor, is_star_friend))

} // namespace kvr
