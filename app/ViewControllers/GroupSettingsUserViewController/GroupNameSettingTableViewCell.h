#pragma once
// The group's name row of the owner's group settings: "Group Name" and the value on one line.
#include "ViewControllers/GroupSettingsUserViewController/GroupTextSettingTableViewCell.h"

namespace kvr {

class GroupNameSettingTableViewCell final : public GroupTextSettingTableViewCell {
public:
    GroupNameSettingTableViewCell() : GroupTextSettingTableViewCell("Group Name", ValueWidth::OneLineFixed) {}

    void configWithGroupSettingsUserViewModel(const GroupSettingsUserViewModel& model) override { valueLabel()->setText(model.groupNameText()); }
    const ui::LabelPtr& groupNameStaticLabel() const { return captionLabel(); }
    const ui::LabelPtr& groupNameLabel() const { return valueLabel(); }
};

} // namespace kvr
