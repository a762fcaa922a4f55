#include "ViewControllers/ContactNewViewController/ContactViewModel.h"

namespace kvr {

ContactViewModel::ContactViewModel(std::shared_ptr<User> rowUser)
    : UserRowModel(std::move(rowUser), UserRowAge::AsSent), is_star_friend(user->is_star_friend)
{
}

} // namespace kvr
