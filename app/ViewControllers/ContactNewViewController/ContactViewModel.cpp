/*
 * Turns a follow-list result into row models and splits the starred rows from the others.
 */
#include "ViewControllers/ContactNewViewController/ContactViewModel.h"

#include "Models/KvrModelMapper.h"

namespace kvr {

// The flag is read through the base's `user`, because rowUser is already moved from here; rowUser
// must not be null.
ContactViewModel::ContactViewModel(std::shared_ptr<User> rowUser)
    : UserRowModel(std::move(rowUser), UserRowAge::AsSent), is_star_friend(user->is_star_friend)
{
}

std::optional<std::vector<ContactRow>> contactRowsOfFavorites(const nlohmann::json& result)
{
    const auto follows = FavoriteList(result).favorites_list;
    // An empty array passes this test and gives an empty vector, which callers can tell from
    // nullopt.
    if (!result.is_object() || !follows.is_array())
        return std::nullopt;
    std::vector<ContactRow> rows;
    for (const auto& user : KvrModelMapper::modelsFromJson<User>(follows))
        rows.push_back(std::make_shared<ContactViewModel>(user));
    return rows;
}

std::vector<ContactRow> takeStarredFollows(std::vector<ContactRow>& rows)
{
    std::vector<ContactRow> starred;
    std::erase_if(rows, [&starred](const ContactRow& row) {
        if (!row->isStarFriend())
            return false;
        // Shares the row with `starred` before the erase drops it from `rows`.
        starred.push_back(row);
        return true;
    });
    return contactsections::sortedByDisplayName(starred);
}

} // namespace kvr
