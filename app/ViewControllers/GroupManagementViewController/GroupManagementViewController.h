#pragma once
// A group's member list. So far it shows only its title; the owner's member management comes later.
#include "Models/GroupDetail.h"

#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class GroupManagementViewController : public ui::ViewController {
public:
    explicit GroupManagementViewController(std::shared_ptr<GroupDetail> groupDetail) : groupDetail_(std::move(groupDetail)) {}

    /// The group page's record; this screen writes its changes into it.
    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    void viewDidLoad() override;

private:
    std::shared_ptr<GroupDetail> groupDetail_;
};

} // namespace kvr
