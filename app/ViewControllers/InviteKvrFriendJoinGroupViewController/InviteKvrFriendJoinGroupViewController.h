#pragma once
// Picking app friends to invite into a group. So far it shows only its title; the friend list comes later.
#include "Models/GroupDetail.h"

#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class InviteKvrFriendJoinGroupViewController : public ui::ViewController {
public:
    explicit InviteKvrFriendJoinGroupViewController(std::shared_ptr<GroupDetail> groupDetail) : groupDetail_(std::move(groupDetail)) {}

    /// The group page's record; this screen writes its changes into it.
    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    void viewDidLoad() override;

private:
    std::shared_ptr<GroupDetail> groupDetail_;
};

} // namespace kvr
