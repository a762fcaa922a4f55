#pragma once
// The texts of one followed user's row, made once from a `User` (the user-row texts, with the age
// as the server sent it). The follow lists archive these rows under their property names; the
// letter sections of the follow archive are ContactSection dictionaries {"title", "data"}.
#include "Models/Contacts/ContactSections.h"
#include "Models/UserModels.h"

#include "foundation/Properties.h"
#include "ui/Color.h"
#include "ui/ColorArchiving.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct ContactViewModel {
    std::shared_ptr<User> user;
    /// The session user's remark for this user when one is set, else the nickname.
    std::optional<std::string> nickNameText;
    std::string extraInfoText;
    /// "<zodiac sign> <age as sent>".
    std::string ageText;
    std::optional<std::string> signatureText;
    std::string avatarImageUrl;
    unsigned gender = 1;
    std::vector<std::string> gameIconURLs;
    std::optional<std::string> is_friend;
    ui::Color genderColor;
    std::optional<std::string> is_star_friend;

    ContactViewModel() = default;
    explicit ContactViewModel(std::shared_ptr<User> user);

    bool isStarFriend() const { return is_star_friend == "1"; }
};
KVR_DESCRIBE_STRUCT(ContactViewModel, (),
                    (user, nickNameText, extraInfoText, ageText, signatureText, avatarImageUrl, gender, gameIconURLs,
                     is_friend, genderColor, is_star_friend))

using ContactRow = std::shared_ptr<ContactViewModel>;
using ContactSection = contactsections::LetterSection<ContactRow>;
KVR_DESCRIBE_STRUCT(ContactSection, (), (title, data))

} // namespace kvr
