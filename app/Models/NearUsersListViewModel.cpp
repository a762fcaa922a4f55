/*
 * Extends the shared user row with the star flag and writes an empty birthday into the user
 * itself.
 */
#include "Models/NearUsersListViewModel.h"

namespace kvr {

NearUsersListViewModel::NearUsersListViewModel(std::shared_ptr<User> rowUser) : UserRowModel(std::move(rowUser), UserRowAge::CappedAt99)
{
    if (!user->birthday || user->birthday->empty())
        user->birthday = "";
    is_star_friend = user->is_star_friend;
}

} // namespace kvr
