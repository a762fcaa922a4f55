#include "ViewControllers/ContactNewViewController/ContactViewModel.h"

#include "Models/UserRowTexts.h"

namespace kvr {

ContactViewModel::ContactViewModel(std::shared_ptr<User> rowUser) : user(std::move(rowUser))
{
    if (!user)
        user = std::make_shared<User>();
    UserRowTexts(*user).fill(*this);
    ageText = userRowAgeText(*user, UserRowAge::AsSent);
    is_friend = user->is_friend;
    is_star_friend = user->is_star_friend;
}

} // namespace kvr
