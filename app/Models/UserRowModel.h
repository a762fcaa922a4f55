#pragma once
// The texts of one row of a people list, made once from a `User`, whatever the list: the shown
// name (the session user's non-empty remark, else the nickname), the distance and last-online line,
// the zodiac sign with the age by the list's rule, the signature, the 160-pixel avatar thumbnail,
// the gender with its colour (pink "FF88A0" for a "gender" of "0", else blue "009BDD"), the
// god-category icons and `is_friend` as sent. The row models of the lists derive from it and
// archive its properties by name with their own.
#include "Models/UserModels.h"

#include "foundation/Properties.h"
#include "ui/Color.h"
#include "ui/ColorArchiving.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

enum class UserRowAge {
    AsSent,     ///< the "age" as the server sent it
    CappedAt99, ///< "99" for an age whose integer value is 100 or more
};

struct UserRowModel {
    std::shared_ptr<User> user;
    /// The session user's remark for this user when one is set, else the nickname.
    std::optional<std::string> nickNameText;
    /// "2.5km|<last online>", with the "Invisible" text for whatever the user does not show.
    std::string extraInfoText;
    /// "<zodiac sign> <age>": a missing birthday reads as an empty text (the "Unknown" sign), a
    /// missing age as an empty text.
    std::string ageText;
    std::optional<std::string> signatureText;
    std::string avatarImageUrl;
    /// 0 female, 1 male (also for a missing gender).
    unsigned gender = 1;
    std::vector<std::string> gameIconURLs;
    std::optional<std::string> is_friend;
    ui::Color genderColor;

    UserRowModel() = default;
    /// The row of `user` (an empty user when none is given), its age by `ageRule`.
    UserRowModel(std::shared_ptr<User> user, UserRowAge ageRule);
};
KVR_DESCRIBE_STRUCT(UserRowModel, (),
                    (user, nickNameText, extraInfoText, ageText, signatureText, avatarImageUrl, gender, gameIconURLs,
                     is_friend, genderColor))

} // namespace kvr
