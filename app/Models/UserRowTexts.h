#pragma once
// The texts that every row of a people list shows of a `User`, whatever its row model: the shown
// name (the session user's non-empty remark, else the nickname), the distance and last-online line,
// the signature, the 160-pixel avatar thumbnail, the gender with its colour (pink "FF88A0" for a
// "gender" of "0", else blue "009BDD") and the god-category icons. The age line differs from list
// to list, so each row model makes its own with userRowAgeText.
#include "Models/UserModels.h"

#include "ui/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct UserRowTexts {
    std::optional<std::string> nickNameText;
    std::string extraInfoText;
    std::optional<std::string> signatureText;
    std::string avatarImageUrl;
    /// 0 female, 1 male (also for a missing gender).
    unsigned gender = 1;
    std::vector<std::string> gameIconURLs;
    ui::Color genderColor;

    explicit UserRowTexts(const User& user);

    /// Copies the texts into a row model that has members of the same names.
    template <typename RowModel>
    void fill(RowModel& row) const
    {
        row.nickNameText = nickNameText;
        row.extraInfoText = extraInfoText;
        row.signatureText = signatureText;
        row.avatarImageUrl = avatarImageUrl;
        row.gender = gender;
        row.gameIconURLs = gameIconURLs;
        row.genderColor = genderColor;
    }
};

enum class UserRowAge {
    AsSent,     ///< the "age" as the server sent it
    CappedAt99, ///< "99" for an age whose integer value is 100 or more
};

/// "<zodiac sign> <age>": the sign of the "birthday" (a missing one reads as an empty text, the
/// "Unknown" sign), one blank, then the age by `rule` (a missing age is an empty text).
std::string userRowAgeText(const User& user, UserRowAge rule);

} // namespace kvr
