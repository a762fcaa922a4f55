#pragma once
// The group's tag row of the owner's group settings: "Group Tag" and the value at its natural width.
#include "ViewControllers/GroupSettingsUserViewController/GroupTextSettingTableViewCell.h"

namespace kvr {

class GroupTagSettingTableViewCell final : public GroupTextSettingTableViewCell {
public:
    GroupTagSettingTableViewCell() : GroupTextSettingTableViewCell("Group Tag", ValueWidth::Natural) {}

    void configWithGroupSettingsUserViewModel(const GroupSettingsUserViewModel& model) override { valueLabel()->setText(model.groupTagText()); }
    const ui::LabelPtr& groupTagStaticLabel() const { return captionLabel(); }
    const ui::LabelPtr& groupTagLabel() const { return valueLabel(); }
};

} // namespace kvr
