#pragma once
// The 86-point row of the group lists: the round group picture, the name with the distance on the
// right, the tag chip with the member count after it, and a second line. The cell holds no data
// logic: each list fills its labels from a NearGroupsListViewModel as it shows the group.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class NearGroupsTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kRowHeight = 86;

    NearGroupsTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<ui::ImageView>& groupAvatarImageView() const { return groupAvatarImageView_; }
    const ui::LabelPtr& groupNameLabel() const { return groupNameLabel_; }
    const ui::LabelPtr& groupDistanceLabel() const { return groupDistanceLabel_; }
    const ui::LabelPtr& groupTagLabel() const { return groupTagLabel_; }
    const ui::LabelPtr& groupMemberInfoLabel() const { return groupMemberInfoLabel_; }
    const ui::LabelPtr& groupPositionNameLabel() const { return groupPositionNameLabel_; }

    /// The group picture at `imageUrl`, the placeholder while it loads or without an address.
    void setAvatar(const std::optional<std::string>& imageUrl);
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> groupAvatarImageView_;
    ui::LabelPtr groupNameLabel_;
    ui::LabelPtr groupDistanceLabel_;
    ui::LabelPtr groupTagLabel_;
    ui::LabelPtr groupMemberInfoLabel_;
    ui::LabelPtr groupPositionNameLabel_;
};

} // namespace kvr
