/*
 * Builds a picker row with fixed frames set in the constructor, so the cell needs no layout pass
 * of its own. fillData then replaces only the picture and the text, both on each call, so a reused
 * cell keeps nothing of the member it showed before.
 */
#include "ViewControllers/GroupMemberViewController/GroupMemberCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr const char* kAvatarPlaceholder = "touxiang_moren.png";
constexpr double kAvatarLeft = 15;
constexpr double kAvatarTop = 5;
// The name starts at 15 + 34 + 10 = 59 points.
constexpr double kNameGap = 10;
/// The name ends this far from the screen's right edge.
constexpr double kNameInset = 70;

} // namespace

GroupMemberCell::GroupMemberCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>(ui::Rect{kAvatarLeft, kAvatarTop, kAvatarSide, kAvatarSide})),
      nameLabel_(std::make_shared<ui::Label>(ui::Rect{kAvatarLeft + kAvatarSide + kNameGap, kAvatarTop,
                                                      ui::Screen::main().bounds().width() - kNameInset, kAvatarSide}))
{
    avatarImageView_->setCornerRadius(4);
    // Without clipping the picture would cover the rounded corners.
    avatarImageView_->setClipsToBounds(true);
    nameLabel_->setTextColor(zv::toColor("474747"));
    nameLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    nameLabel_->setTextAlignment(ui::TextAlignment::Left);
    nameLabel_->setBackgroundColor(ui::Color::clearColor());
    contentView()->addSubview(avatarImageView_);
    contentView()->addSubview(nameLabel_);
}

void GroupMemberCell::fillData(const UserInGroup& member)
{
    progressiveblur::setImageWithURL(*avatarImageView_, member.avatar.value_or(""), ui::Image::named(kAvatarPlaceholder));
    // A missing nickname must still be written as empty text, or a reused cell would show the
    // previous name.
    nameLabel_->setText(member.nickname.value_or(""));
}

} // namespace kvr
