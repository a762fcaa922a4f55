#pragma once
// The album row of the owner's group settings: four square photo buttons in one row (tags 9527 to
// 9530) above the caption "click change pictures,a total of four". Slot i shows the i-th photo;
// the slot after the last photo is the add button "UploadImageButton"; later slots are hidden. A
// tap reports the slot index to `photoButtonActionBlock`.
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingCaptionCell.h"

#include "ui/Button.h"

#include <array>
#include <functional>
#include <memory>

namespace kvr {

class GroupPhotoListSettingTableViewCell final : public GroupSettingCaptionCell {
public:
    static constexpr long kFirstPhotoButtonTag = 9527;

    GroupPhotoListSettingTableViewCell();

    void configWithGroupSettingsUserViewModel(const GroupSettingsUserViewModel& model) override;
    void layoutSubviews() override;

    const ui::LabelPtr& groupPhotoListStaticLabel() const { return captionLabel(); }
    const std::array<std::shared_ptr<ui::Button>, GroupSettingsUserViewModel::kMaxGroupPhotos>& groupPhotoList() const { return groupPhotoList_; }
    std::function<void(size_t slot)> photoButtonActionBlock;

private:
    void photoButtonAction(const ui::Button& button) const;

    std::array<std::shared_ptr<ui::Button>, GroupSettingsUserViewModel::kMaxGroupPhotos> groupPhotoList_;
};

} // namespace kvr
