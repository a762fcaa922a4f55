/*
 * Builds a member row's model; the base receives `member` before it is moved, and null becomes an
 * empty record.
 */
#include "ViewControllers/GroupManagementViewController/GroupManagementViewModel.h"

namespace kvr {

GroupManagementViewModel::GroupManagementViewModel(std::shared_ptr<UserInGroup> member)
    : UserRowModel(member, UserRowAge::AsSent), userInGroup(member ? std::move(member) : std::make_shared<UserInGroup>())
{
}

} // namespace kvr
