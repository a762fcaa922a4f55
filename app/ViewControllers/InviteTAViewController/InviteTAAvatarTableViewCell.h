#pragma once
// The first row of the direct order: the god's avatar, 78 points square and centred, with the
// god's name under it (the user's remark name for the god when set, else the nickname). A tap on
// the avatar hands the avatar view to `avatarImageViewTapActionBlock`, which opens it full screen.
#include "Models/UserProfileViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class InviteTAAvatarTableViewCell final : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "InviteTADetailAvatarCellID";
    static constexpr const char* kAvatarPlaceholder = "touxiang_moren";
    static constexpr double kHeight = 120;
    static constexpr double kAvatarSide = 78;
    static constexpr double kAvatarTop = 9;
    static constexpr double kNameGap = 9;

    InviteTAAvatarTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    using AvatarTapBlock = std::function<void(const std::shared_ptr<ui::ImageView>& avatar)>;
    AvatarTapBlock avatarImageViewTapActionBlock;
    void setAvatarImageViewTapActionBlock(AvatarTapBlock block) { avatarImageViewTapActionBlock = std::move(block); }

    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& nameLabel() const { return nameLabel_; }

    /// Fills the row from the god's profile: avatar, then name, then the name's width.
    void configWithUserDetail(const UserProfileViewModel& userDetail);
    /// The avatar's tap: the callback gets the avatar when `tapped` is it and a callback is set.
    void avatarImageViewTap(const ui::View* tapped);

private:
    std::shared_ptr<ui::ImageView> avatarImageView_;
    ui::LabelPtr nameLabel_;
};

} // namespace kvr
