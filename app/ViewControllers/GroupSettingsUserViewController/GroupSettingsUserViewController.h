#pragma once
// The owner's settings of a group. So far it shows only its title; the settings come later. It
// reports through done whether the group page must load the group again (YES).
#include "Models/GroupDetail.h"

#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr {

class GroupSettingsUserViewController : public ui::ViewController {
public:
    explicit GroupSettingsUserViewController(std::shared_ptr<GroupDetail> groupDetail) : groupDetail_(std::move(groupDetail)) {}

    /// The group page's record; this screen writes its changes into it.
    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    /// Called with YES when the group changed and the group page must load it again.
    std::function<void(bool changed)> done;

    void viewDidLoad() override;

private:
    std::shared_ptr<GroupDetail> groupDetail_;
};

} // namespace kvr
