#pragma once
// The 52-point row of a friend to choose: a 36-point avatar with rounded corners, the shown name
// beside it, and a small dot on the right that stays hidden unless its owner shows it.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class ShareFriendTableViewCell : public ui::TableViewCell {
public:
    ShareFriendTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<ui::ImageView>& userAvatarImageView() const { return userAvatarImageView_; }
    const ui::LabelPtr& userNickNameLabel() const { return userNickNameLabel_; }
    const std::shared_ptr<ui::View>& roundPoint() const { return roundPoint_; }

    /// The avatar (from its thumbnail address) and the shown name.
    void configWithAvatar(const std::string& avatarImageUrl, const std::string& name);
    void configWithColor(ui::Color color, bool IsHidden);
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> userAvatarImageView_;
    ui::LabelPtr userNickNameLabel_;
    std::shared_ptr<ui::View> roundPoint_;
};

} // namespace kvr
