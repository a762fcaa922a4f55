#include "Models/NearUsersListViewModel.h"

#include "Models/UserRowTexts.h"

namespace kvr {

NearUsersListViewModel::NearUsersListViewModel(std::shared_ptr<User> rowUser) : user(std::move(rowUser))
{
    if (!user)
        user = std::make_shared<User>();
    UserRowTexts(*user).fill(*this);
    if (!user->birthday || user->birthday->empty())
        user->birthday = "";
    ageText = userRowAgeText(*user, UserRowAge::CappedAt99);
    is_friend = user->is_friend;
    is_star_friend = user->is_star_friend;
}

} // namespace kvr
