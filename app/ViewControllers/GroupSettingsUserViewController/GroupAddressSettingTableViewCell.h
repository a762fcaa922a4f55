#pragma once
// The group's place row of the owner's group settings: "Group Address" and the value wrapping.
#include "ViewControllers/GroupSettingsUserViewController/GroupTextSettingTableViewCell.h"

namespace kvr {

class GroupAddressSettingTableViewCell final : public GroupTextSettingTableViewCell {
public:
    GroupAddressSettingTableViewCell() : GroupTextSettingTableViewCell("Group Address", ValueWidth::WrappingFixed) {}

    void configWithGroupSettingsUserViewModel(const GroupSettingsUserViewModel& model) override { valueLabel()->setText(model.groupAddressText()); }
    const ui::LabelPtr& groupAddressStaticLabel() const { return captionLabel(); }
    const ui::LabelPtr& groupAddressLabel() const { return valueLabel(); }
};

} // namespace kvr
