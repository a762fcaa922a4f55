#pragma once
// One row of the mention picker: the member's avatar at the left, rounded, and the nickname beside it.
#include "Models/UserInGroup.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class GroupMemberCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "member";
    static constexpr double kAvatarSide = 34;

    explicit GroupMemberCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                             std::string reuseIdentifier = kReuseIdentifier);

    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& nameLabel() const { return nameLabel_; }

    /// Shows the member: the avatar loads from its address over the default avatar (blurred while
    /// it arrives, then fading in), the nickname (none: an empty name) beside it.
    void fillData(const UserInGroup& member);

private:
    std::shared_ptr<ui::ImageView> avatarImageView_;
    ui::LabelPtr nameLabel_;
};

} // namespace kvr
