/*
 * Shows one user as a rounded avatar with the nickname to its right: the config method loads the
 * picture and sets the name, and layoutSubviews places both from fixed avatar measures.
 */
#include "ViewControllers/UserProfileDetailViewController/UserLovedMeUserCell.h"

#include "ui/WebImage.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kLovedMeAvatarInset = 8;
constexpr double kLovedMeAvatarSide = 28;

} // namespace

UserLovedMeUserCell::UserLovedMeUserCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      userAvatarImageView_(std::make_shared<ui::ImageView>()),
      userNameLabel_(std::make_shared<ui::Label>())
{
    userAvatarImageView_->setCornerRadius(5);
    // Without clipping, the picture would be drawn past the rounded corners.
    userAvatarImageView_->setClipsToBounds(true);
    userNameLabel_->setFont(ui::Font::systemFont(14));
    contentView()->addSubview(userAvatarImageView_);
    contentView()->addSubview(userNameLabel_);
}

void UserLovedMeUserCell::configWithGodLoveLogViewModel(const GodLoveLogViewModel& model)
{
    ui::WebImage::shared().setImage(*userAvatarImageView_, model.avatar, ui::Image::named("touxiang_moren.png"), nullptr,
                                    {.progressive = true, .fadeIn = true});
    userNameLabel_->setText(model.nickName);
    setNeedsLayout();
}

void UserLovedMeUserCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    userAvatarImageView_->setFrame({kLovedMeAvatarInset, kLovedMeAvatarInset, kLovedMeAvatarSide, kLovedMeAvatarSide});
    // The name starts at 8 + 28 + 8 = 44 and ends 8 before the right edge; a row narrower than
    // that gives it a width of 0, not a negative one.
    const double left = kLovedMeAvatarInset + kLovedMeAvatarSide + kLovedMeAvatarInset;
    const double height = userNameLabel_->sizeThatFits({0, 0}).height;
    const double width = std::max(0.0, contentView()->bounds().width() - left - kLovedMeAvatarInset);
    // The avatar's middle lies at 8 + 14 = 22 whatever the row's height, so a name 18 high starts
    // at 13.
    userNameLabel_->setFrame({left, kLovedMeAvatarInset + kLovedMeAvatarSide / 2 - height / 2, width, height});
}

} // namespace kvr
