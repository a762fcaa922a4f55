/*
 * Shows a user's avatar, centred, with one line of name beneath it. The constructor builds and
 * places the avatar, while the name label gets its constraints only in `configWithUserDetail`,
 * which must run before the cell is shown and again for each new user. Taps on the avatar go to
 * `avatarImageViewTapActionBlock`.
 */
#include "ViewControllers/InviteTAViewController/InviteTAAvatarTableViewCell.h"

#include "KvrNestUtility.h"

#include "ui/ConstraintMaker.h"
#include "ui/GestureRecognizer.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kInviteTANameMeasureWidth = 120;
constexpr double kInviteTANameMeasureFont = 14;

} // namespace

InviteTAAvatarTableViewCell::InviteTAAvatarTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>(ui::Image::named(kAvatarPlaceholder))),
      nameLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setAccessoryType(ui::TableViewCellAccessoryType::None);
    avatarImageView_->setCornerRadius(5);
    avatarImageView_->setClipsToBounds(true);
    avatarImageView_->setUserInteractionEnabled(true);
    // The closure takes a raw pointer because the image view holds the recognizer and the
    // recognizer holds the closure; a shared pointer here would keep the view alive in a cycle.
    const ui::View* avatar = avatarImageView_.get();
    avatarImageView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this, avatar](ui::GestureRecognizer&) { avatarImageViewTap(avatar); }));
    nameLabel_->setFont(ui::Font::systemFont(15));
    nameLabel_->setTextColor(ui::Color::rgb(74, 74, 74));
    nameLabel_->setTextAlignment(ui::TextAlignment::Center);
    nameLabel_->setNumberOfLines(1);
    contentView()->addSubview(avatarImageView_);
    contentView()->addSubview(nameLabel_);
    avatarImageView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.top().equalToSuperview().offset(kAvatarTop);
        make.size().equalTo(ui::Size{kAvatarSide, kAvatarSide});
    });
}

void InviteTAAvatarTableViewCell::configWithUserDetail(const UserProfileViewModel& userDetail)
{
    ui::WebImage::shared().setImage(*avatarImageView_, userDetail.avatarImageURL, ui::Image::named(kAvatarPlaceholder), nullptr,
                                    {.fadeIn = true});
    const auto alias = KvrNestUtility::getAliasNameByUserToken(userDetail.userToken()).value_or("");
    // A non-empty alias wins over the nickname; a missing alias and an empty one are treated
    // alike.
    nameLabel_->setText(alias.empty() ? userDetail.nickNameText : alias);
    nameLabel_->setTextColor(ui::Color::blackColor());
    const double width =
        KvrNestUtility::sizeForString(nameLabel_->text(), kInviteTANameMeasureWidth, kInviteTANameMeasureFont).width;
    // Remaking replaces the constraints of the previous fill, so a cell that goes from a long name
    // to a short one doesn't keep the old minimum width. The measured width is only a lower bound.
    nameLabel_->remakeConstraints([this, width](ui::ConstraintMaker& make) {
        make.centerX().equalTo(avatarImageView_, ui::LayoutAttribute::CenterX);
        make.top().equalTo(avatarImageView_, ui::LayoutAttribute::Bottom).offset(kNameGap);
        make.width().greaterThanOrEqualTo(width);
    });
}

void InviteTAAvatarTableViewCell::avatarImageViewTap(const ui::View* tapped)
{
    // Without a block set, the tap does nothing.
    if (tapped == avatarImageView_.get() && avatarImageViewTapActionBlock)
        avatarImageViewTapActionBlock(avatarImageView_);
}

} // namespace kvr
