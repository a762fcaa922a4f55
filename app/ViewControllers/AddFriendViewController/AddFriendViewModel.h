#pragma once
// The texts of one row of the adding-friends lists (recommended users, search results): the
// user-row texts, with the age capped at "99". Nothing archives these rows.
#include "Models/UserRowModel.h"

#include "foundation/Properties.h"

#include <memory>

namespace kvr {

struct AddFriendViewModel : UserRowModel {
    AddFriendViewModel() = default;
    explicit AddFriendViewModel(std::shared_ptr<User> rowUser) : UserRowModel(std::move(rowUser), UserRowAge::CappedAt99) {}
};
KVR_DESCRIBE_STRUCT(AddFriendViewModel, (UserRowModel), ())

} // namespace kvr
