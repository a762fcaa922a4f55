/*
 * Builds a row's texts from its user, first replacing a null user with an empty one so that it can
 * be dereferenced.
 */
#include "ViewControllers/AddFriendViewController/AddFriendViewModel.h"

#include "Models/UserRowTexts.h"

namespace kvr {

AddFriendViewModel::AddFriendViewModel(std::shared_ptr<User> rowUser) : user(std::move(rowUser))
{
    if (!user)
        user = std::make_shared<User>();
    UserRowTexts(*user).fill(*this);
    ageText = userRowAgeText(*user, UserRowAge::CappedAt99);
    is_friend = user->is_friend;
}

} // namespace kvr
