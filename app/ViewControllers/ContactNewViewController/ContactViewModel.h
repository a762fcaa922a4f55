#pragma once
// The texts of one followed user's row, made once from a `User`: the user-row texts with the age
// as the server sent it, and whether the viewer starred the user. The follow lists archive these rows under their property names; the
// letter sections of the follow archive are ContactSection dictionaries {"title", "data"}.
#include "Models/Contacts/ContactSections.h"
#include "Models/UserRowModel.h"

#include "foundation/Properties.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct ContactViewModel : UserRowModel {
    std::optional<std::string> is_star_friend;

    ContactViewModel() = default;
    explicit ContactViewModel(std::shared_ptr<User> user);

    bool isStarFriend() const { return is_star_friend == "1"; }
};
KVR_DESCRIBE_STRUCT(ContactViewModel, (UserRowModel), (is_star_friend))

using ContactRow = std::shared_ptr<ContactViewModel>;

/// One row per follow of a "GetFavoritesList" result, in the server's order; nothing when the
/// result holds no list of follows.
std::optional<std::vector<ContactRow>> contactRowsOfFavorites(const nlohmann::json& result);
/// Takes the starred rows out of `rows` (the others keep their order); the starred, in pinyin order.
std::vector<ContactRow> takeStarredFollows(std::vector<ContactRow>& rows);
using ContactSection = contactsections::LetterSection<ContactRow>;
KVR_DESCRIBE_STRUCT(ContactSection, (), (title, data))

} // namespace kvr
