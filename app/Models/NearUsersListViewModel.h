#pragma once
// The texts of one row of a people list (nearby users, new friends, follows), made from a `User`:
// the user-row texts with the age capped at 99, and whether the viewer starred the user. A list
// screen may archive its rows and show them before the next load.
#include "Models/UserRowModel.h"

#include "foundation/Properties.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

struct NearUsersListViewModel : UserRowModel {
    std::optional<std::string> is_star_friend;

    NearUsersListViewModel() = default;
    /// The row of `user`. A user without a birthday gets the empty text as its birthday.
    explicit NearUsersListViewModel(std::shared_ptr<User> user);
};
KVR_DESCRIBE_STRUCT(NearUsersListViewModel, (UserRowModel), (is_star_friend))

} // namespace kvr
