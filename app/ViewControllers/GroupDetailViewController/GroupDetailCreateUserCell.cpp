/*
 * Shows a caption with an avatar and a name beneath it, splitting the work between three steps.
 * The constructor sets the fixed looks and the caption text, a configuration puts in the avatar
 * and name and asks for a new layout, and layoutSubviews derives the frames from the measured text
 * heights. Taps on the avatar pass through the private tap action to the owner's block, and are
 * dropped when no block is set.
 */
#include "ViewControllers/GroupDetailViewController/GroupDetailCreateUserCell.h"

#include "Resources/LocalizedString.h"

#include "ui/GestureRecognizer.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kCreateUserInset = 14;
constexpr double kCreateUserGap = 8;
constexpr double kCreateUserAvatarSide = 40;

} // namespace

GroupDetailCreateUserCell::GroupDetailCreateUserCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default),
      createUserStaticLabel_(std::make_shared<ui::Label>()),
      createUserAvatarImageView_(std::make_shared<ui::ImageView>()),
      createUserNameLabel_(std::make_shared<ui::Label>())
{
    // Only the avatar reacts to a touch, so the row itself shows no selection.
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setClipsToBounds(true);
    createUserStaticLabel_->setFont(ui::Font::systemFont(15));
    createUserStaticLabel_->setTextColor(ui::Color::white(0.608));
    createUserStaticLabel_->setText(localizedString("CreateUser"));
    createUserAvatarImageView_->setCornerRadius(5);
    createUserAvatarImageView_->setClipsToBounds(true);
    createUserAvatarImageView_->setUserInteractionEnabled(true);
    createUserAvatarImageView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { avatarImageViewTapAction(); }));
    createUserNameLabel_->setFont(ui::Font::systemFont(15));
    contentView()->addSubview(createUserStaticLabel_);
    contentView()->addSubview(createUserAvatarImageView_);
    contentView()->addSubview(createUserNameLabel_);
}

void GroupDetailCreateUserCell::configWithGroupDetail(const GroupDetailViewModel& viewModel)
{
    ui::WebImage::shared().setImage(*createUserAvatarImageView_, viewModel.createUserAvatarURL(), ui::Image::named("touxiang_moren.png"),
                                    nullptr, {.progressive = true, .fadeIn = true});
    createUserNameLabel_->setText(viewModel.createUserNameText());
    // The name's frame depends on its measured height, so new text needs another layout pass.
    setNeedsLayout();
}

void GroupDetailCreateUserCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // The caption's measured height pushes the avatar down, so it has to be known first. With a
    // caption 18 points high the avatar starts at 8 + 18 + 8 = 34.
    const auto caption = createUserStaticLabel_->sizeThatFits({0, 0});
    createUserStaticLabel_->setFrame({kCreateUserInset, kCreateUserGap, caption.width, caption.height});
    const double avatarTop = kCreateUserGap + caption.height + kCreateUserGap;
    createUserAvatarImageView_->setFrame({kCreateUserInset, avatarTop, kCreateUserAvatarSide, kCreateUserAvatarSide});
    const double nameLeft = kCreateUserInset + kCreateUserAvatarSide + kCreateUserGap;
    const double nameHeight = createUserNameLabel_->sizeThatFits({0, 0}).height;
    // Centres the name on the avatar and gives it the rest of the row. With the avatar at 34 and a
    // name 18 points high, its top is 34 + (40 - 18) / 2 = 45. In a 375-point row it starts at 62
    // and is 375 - 62 - 8 = 305 wide. The clamp keeps the width from going negative while the row
    // is still narrower than the left edge.
    createUserNameLabel_->setFrame({nameLeft, avatarTop + (kCreateUserAvatarSide - nameHeight) / 2,
                                    std::max(0.0, contentView()->bounds().width() - nameLeft - kCreateUserGap), nameHeight});
}

void GroupDetailCreateUserCell::avatarImageViewTapAction()
{
    if (avatarImageViewTapActionBlock)
        avatarImageViewTapActionBlock();
}

} // namespace kvr
