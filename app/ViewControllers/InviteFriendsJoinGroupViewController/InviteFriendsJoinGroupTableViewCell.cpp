/*
 * Creates the card's four subviews once, fills them from the view model and places them by hand
 * from their measured sizes. Filling the card requests a new layout, so the frames follow the
 * latest texts and pin.
 */
#include "ViewControllers/InviteFriendsJoinGroupViewController/InviteFriendsJoinGroupTableViewCell.h"

#include "ui/WebImage.h"

#include <algorithm>

namespace kvr {
namespace {

// The picture with its inset above and below takes 8 + 64 + 8 = 80 of the row's 81 points.
constexpr double kInviteCardAvatarSide = 64;
constexpr double kInviteCardAvatarInset = 8;
constexpr double kInviteCardGap = 16;
constexpr double kInviteCardFontSize = 14;

} // namespace

InviteFriendsJoinGroupTableViewCell::InviteFriendsJoinGroupTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      groupAvatarImageView_(std::make_shared<ui::ImageView>()),
      groupNameLabel_(std::make_shared<ui::Label>()),
      poiImageView_(std::make_shared<ui::ImageView>()),
      groupPOINameLabel_(std::make_shared<ui::Label>())
{
    // A radius of half the side, 32, makes the square a circle; clipping is needed for the picture
    // to be cut to it.
    groupAvatarImageView_->setCornerRadius(kInviteCardAvatarSide / 2);
    groupAvatarImageView_->setClipsToBounds(true);
    for (const auto& label : {groupNameLabel_, groupPOINameLabel_})
        label->setFont(ui::Font::systemFont(kInviteCardFontSize));
    // The list's type is spelled out because image views and labels have different pointer types,
    // from which none could be deduced.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{groupAvatarImageView_, groupNameLabel_, poiImageView_, groupPOINameLabel_})
        contentView()->addSubview(view);
}

void InviteFriendsJoinGroupTableViewCell::configWithInviteFriendsJoinGroupViewModel(const InviteFriendsJoinGroupViewModel& viewModel)
{
    ui::WebImage::shared().setImage(*groupAvatarImageView_, viewModel.groupAvatarImageURL, ui::Image::named("touxiang_moren"), nullptr,
                                    {.progressive = true, .fadeIn = true});
    groupNameLabel_->setText(viewModel.groupNameText);
    poiImageView_->setImage(viewModel.poiImage);
    groupPOINameLabel_->setText(viewModel.groupPOINameText);
    setNeedsLayout();
}

// Texts start at 8 + 64 + 16 = 88. In a content view 320 wide the right limit is 304, which leaves
// the name at most 216. With a name 17 high, the second line starts at 16 + 17 + 16 = 49.
void InviteFriendsJoinGroupTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double right = contentView()->bounds().width() - kInviteCardGap;
    groupAvatarImageView_->setFrame({kInviteCardAvatarInset, kInviteCardAvatarInset, kInviteCardAvatarSide, kInviteCardAvatarSide});
    const double textLeft = kInviteCardAvatarInset + kInviteCardAvatarSide + kInviteCardGap;
    const auto name = groupNameLabel_->intrinsicContentSize();
    // The label gets its natural width if that fits, else the space that is left, and never less
    // than 0 in a very narrow cell.
    groupNameLabel_->setFrame({textLeft, kInviteCardGap, std::clamp(right - textLeft, 0.0, name.width), name.height});
    const double lineTop = kInviteCardGap + name.height + kInviteCardGap;
    const auto pin = poiImageView_->intrinsicContentSize();
    poiImageView_->setFrame({textLeft, lineTop, pin.width, pin.height});
    const auto place = groupPOINameLabel_->intrinsicContentSize();
    // The place name follows the pin's own width: a pin 12 wide puts it at 88 + 12 + 16 = 116.
    const double placeLeft = textLeft + pin.width + kInviteCardGap;
    groupPOINameLabel_->setFrame({placeLeft, lineTop, std::clamp(right - placeLeft, 0.0, place.width), place.height});
}

} // namespace kvr
