#pragma once
// The group's description row of the owner's group settings: "Group Description" and the value
// wrapping beside the row's arrow.
#include "ViewControllers/GroupSettingsUserViewController/GroupTextSettingTableViewCell.h"

namespace kvr {

class GroupDescriptionSettingTableViewCell final : public GroupTextSettingTableViewCell {
public:
    GroupDescriptionSettingTableViewCell() : GroupTextSettingTableViewCell("Group Description", ValueWidth::WrappingFixed) {}

    void configWithGroupSettingsUserViewModel(const GroupSettingsUserViewModel& model) override { valueLabel()->setText(model.groupDescriptionText()); }
    const ui::LabelPtr& groupDescriptionStaticLabel() const { return captionLabel(); }
    const ui::LabelPtr& groupDescriptionLabel() const { return valueLabel(); }
};

} // namespace kvr
