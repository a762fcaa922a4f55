#pragma once
// A member's settings of a group. So far it shows only its title; the settings come later.
#include "Models/GroupDetail.h"

#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class GroupSettingsMemberViewController : public ui::ViewController {
public:
    explicit GroupSettingsMemberViewController(std::shared_ptr<GroupDetail> groupDetail) : groupDetail_(std::move(groupDetail)) {}

    /// The group page's record; this screen writes its changes into it.
    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    void viewDidLoad() override;

private:
    std::shared_ptr<GroupDetail> groupDetail_;
};

} // namespace kvr
