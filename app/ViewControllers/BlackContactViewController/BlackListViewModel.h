#pragma once
// The texts of one black-listed user's row: the user-row texts, with the age capped at "99".
#include "Models/UserRowModel.h"

#include "foundation/Properties.h"

#include <memory>

namespace kvr {

struct BlackListViewModel : UserRowModel {
    BlackListViewModel() = default;
    explicit BlackListViewModel(std::shared_ptr<User> rowUser) : UserRowModel(std::move(rowUser), UserRowAge::CappedAt99) {}
};
KVR_DESCRIBE_STRUCT(BlackListViewModel, (UserRowModel), ())

} // namespace kvr
