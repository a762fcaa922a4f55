/*
 * Shows the signed-in user's avatar, nickname and signature in a table cell. config copies them
 * from the shared session, so it must be called again after the session changes. It also hides an
 * empty signature, and layoutSubviews reads that flag to choose between a centred name and two
 * lines of text.
 */
#include "Views/AboutMeAvatarCell/AboutMeAvatarCell.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Vender/Category/UIKit/UIView/UIView+Frame.h"

#include "ui/WebImage.h"

namespace kvr {
namespace {

// The avatar covers x 15 to 59 and y 8 to 52, so its centre is at 30 and the texts start at x 69.
constexpr double kAvatarCellAvatarLeft = 15;
constexpr double kAvatarCellAvatarTop = 8;
constexpr double kAvatarCellAvatarSide = 44;
constexpr double kAvatarCellTextGap = 10;
constexpr double kAvatarCellNameTopInset = 3;
constexpr double kAvatarCellSignBottomInset = 2;
constexpr double kAvatarCellWarningSide = 13;
constexpr double kAvatarCellWarningRight = 10;

} // namespace

AboutMeAvatarCell::AboutMeAvatarCell()
    : avatarImageView_(std::make_shared<ui::ImageView>()),
      userNameLabel_(std::make_shared<ui::Label>()),
      signatureLabel_(std::make_shared<ui::Label>()),
      warningImageView_(std::make_shared<ui::ImageView>(ui::Image::named("me_need_info")))
{
    setBackgroundColor(ui::Color::whiteColor());
    avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    avatarImageView_->setCornerRadius(5);
    avatarImageView_->setClipsToBounds(true);
    signatureLabel_->setFont(ui::Font::systemFont(12));
    signatureLabel_->setTextColor(ui::Color::white(0.608));
    warningImageView_->setHidden(true);
    // The casts give the list a single element type; labels and image views would not deduce to
    // one otherwise.
    for (const auto& view : {std::static_pointer_cast<ui::View>(avatarImageView_), std::static_pointer_cast<ui::View>(userNameLabel_),
                             std::static_pointer_cast<ui::View>(signatureLabel_), std::static_pointer_cast<ui::View>(warningImageView_)})
        contentView()->addSubview(view);
}

void AboutMeAvatarCell::config()
{
    auto& session = MySelfSingleton::sharedInstance();
    ui::WebImage::shared().setImage(*avatarImageView_, session.avatar(), ui::Image::named("touxiang_moren.png"), nullptr,
                                    {.progressive = true, .fadeIn = true});
    userNameLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    // A session without a nickname shows empty text.
    userNameLabel_->setText(session.nickname().value_or(""));
    signatureLabel_->setText(session.sign());
    signatureLabel_->setHidden(session.sign().empty());
    // Each call hides the warning icon again, so code that wants it visible must show it
    // afterwards.
    warningImageView_->setHidden(true);
    // The signature may have appeared or vanished, which moves the name.
    setNeedsLayout();
}

void AboutMeAvatarCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double contentWidth = contentView()->bounds().width();
    avatarImageView_->setFrame({kAvatarCellAvatarLeft, kAvatarCellAvatarTop, kAvatarCellAvatarSide, kAvatarCellAvatarSide});
    const double textLeft = kAvatarCellAvatarLeft + kAvatarCellAvatarSide + kAvatarCellTextGap;
    const double avatarCentre = kAvatarCellAvatarTop + kAvatarCellAvatarSide / 2;
    const double avatarBottom = kAvatarCellAvatarTop + kAvatarCellAvatarSide;
    // The name gets its size first, since centring depends on its height and setOrigin supplies
    // only a position.
    userNameLabel_->sizeToFit();
    // Without a signature the name is centred on the avatar at y 30. With one, the name's top is
    // at 11 and the signature's bottom at 50, both just inside the avatar's edges.
    if (signatureLabel_->isHidden()) {
        frame::placeOnCentreY(*userNameLabel_, textLeft, avatarCentre);
    } else {
        frame::setOrigin(*userNameLabel_, {textLeft, kAvatarCellAvatarTop + kAvatarCellNameTopInset});
        const double signHeight = signatureLabel_->sizeThatFits({0, 0}).height;
        // The width is kept from going negative while the content view is narrower than the text's
        // left edge, for instance before it has a size.
        signatureLabel_->setFrame({textLeft, avatarBottom - kAvatarCellSignBottomInset - signHeight,
                                   std::max(0.0, contentWidth - textLeft), signHeight});
    }
    // Measured from the right edge: in a 320-point content view the icon covers x 297 to 310,
    // centred on the avatar's height.
    warningImageView_->setFrame({contentWidth - kAvatarCellWarningRight - kAvatarCellWarningSide, avatarCentre - kAvatarCellWarningSide / 2,
                                 kAvatarCellWarningSide, kAvatarCellWarningSide});
}

} // namespace kvr
