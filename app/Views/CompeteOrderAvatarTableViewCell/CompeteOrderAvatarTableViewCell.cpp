/*
 * Shows a customer's picture, a line with constellation and age, and a tappable rating strip.
 * Configuring fills the views from an order and requests a layout; the layout pass then stacks
 * them from top to bottom and arranges the strip last, since it depends on the strip's own width
 * and on whether the arrow is hidden. Taps on the picture and on the strip are passed to separate
 * callbacks, which may be unset.
 */
#include "Views/CompeteOrderAvatarTableViewCell/CompeteOrderAvatarTableViewCell.h"

#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "foundation/TextValue.h"
#include "ui/GestureRecognizer.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kAvatarRowGap = 20;

} // namespace

CompeteOrderAvatarTableViewCell::CompeteOrderAvatarTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>(ui::Image::named("touxiang_moren"))),
      ageLabel_(std::make_shared<ui::Label>()),
      rateView_(std::make_shared<ui::View>()),
      rateStaticLabel_(std::make_shared<ui::Label>()),
      rateButton_(std::make_shared<ui::Button>()),
      accessoryImageView_(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")))
{
    setBackgroundColor(ui::Color::white(0.973));
    contentView()->setBackgroundColor(ui::Color::white(0.973));
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setAccessoryType(ui::TableViewCellAccessoryType::None);

    avatarImageView_->setCornerRadius(5);
    avatarImageView_->setClipsToBounds(true);
    avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Switched on explicitly so that the tap recogniser added next receives touches.
    avatarImageView_->setUserInteractionEnabled(true);
    avatarImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { avatarImageViewTapAction(); }));
    ageLabel_->setFont(ui::Font::systemFont(12));
    ageLabel_->setTextAlignment(ui::TextAlignment::Center);

    rateView_->setBackgroundColor(ui::Color::whiteColor());
    rateView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { rateViewTapAction(); }));
    rateStaticLabel_->setFont(ui::Font::systemFont(15));
    rateStaticLabel_->setTextColor(ui::Color::white(0.608));
    rateButton_->setImage(ui::Image::named("star_small"));
    rateButton_->titleLabel()->setFont(ui::Font::systemFont(12));
    rateButton_->setTitleColor(ui::Color::white(0.608));
    // The negative left inset pulls the star away from the figure beside it.
    rateButton_->setImageEdgeInsets({0, -10, 0, 0});
    // The button only displays the score. With its own touch handling off, a tap on it reaches the
    // recogniser of rateView_, so the whole strip reacts as one.
    rateButton_->setUserInteractionEnabled(false);

    contentView()->addSubview(avatarImageView_);
    contentView()->addSubview(ageLabel_);
    contentView()->addSubview(rateView_);
    rateView_->addSubview(rateStaticLabel_);
    rateView_->addSubview(rateButton_);
    rateView_->addSubview(accessoryImageView_);
}

void CompeteOrderAvatarTableViewCell::configureWithCompeteOrder(const CompeteOrder& order)
{
    ui::WebImageOptions progressive;
    progressive.progressive = true;
    progressive.fadeIn = true;
    // The default picture stands in while the avatar loads; a missing address is passed as an
    // empty string.
    ui::WebImage::shared().setImage(*avatarImageView_, order.customer_avatar.value_or(""), ui::Image::named("touxiang_moren"), nullptr, progressive);
    // One decimal is always shown: "4.666" becomes "4.7", and a missing rate becomes "0.0".
    rateButton_->setTitle(fmt::format("{:.1f}", ns::TextValue::doubleValue(order.comment_rate.value_or(""))));
    rateStaticLabel_->setText("评论");
    // value_or returns a temporary; binding it to a const reference keeps it alive to the end of
    // the method, so both uses below are valid.
    const auto& birthday = order.birthday.value_or("");
    ageLabel_->setText(fmt::format("{} {}", constellation::constellationString(birthday), kvrage::kvrAge(birthday)));
    // Only the exact text "1" gives the blue; every other value, including a missing gender, gives
    // the pink.
    ageLabel_->setTextColor(zv::toColor(order.customer_gender.value_or("") == "1" ? "009BDD" : "FF88A0"));
    // Without ratings the arrow disappears, but the strip still reports taps. layoutRateView reads
    // this state to place the score, so a new layout has to follow.
    accessoryImageView_->setHidden(ns::TextValue::intValue(order.customer_rate_count.value_or("")) == 0);
    setNeedsLayout();
}

void CompeteOrderAvatarTableViewCell::avatarImageViewTapAction()
{
    if (photoImageViewTapActionBlock)
        photoImageViewTapActionBlock(avatarImageView_);
}

void CompeteOrderAvatarTableViewCell::rateViewTapAction()
{
    if (rateViewTapActionBlock)
        rateViewTapActionBlock();
}

// The base class goes first so that the content view has its current size before addConstraints
// reads its width.
void CompeteOrderAvatarTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    setSeparator(std::nullopt);
    addConstraints();
}

// Sets plain frames, despite its name, and runs on every layout pass. Each part starts 20 below
// the one before, so the row needs 60 plus the heights of the avatar, the age line and the strip.
void CompeteOrderAvatarTableViewCell::addConstraints()
{
    const double width = contentView()->bounds().width();
    avatarImageView_->setFrame({{(width - kAvatarSide) / 2, kAvatarRowGap}, {kAvatarSide, kAvatarSide}});
    const double ageHeight = ageLabel_->sizeThatFits({0, 0}).height;
    const double ageTop = kAvatarRowGap + kAvatarSide + kAvatarRowGap;
    ageLabel_->setFrame({{0, ageTop}, {width, ageHeight}});
    rateView_->setFrame({{0, ageTop + ageHeight + kAvatarRowGap}, {width, kRateViewHeight}});
    layoutRateView();
}

// Must run after rateView_ has its frame, because the width is read from its bounds.
void CompeteOrderAvatarTableViewCell::layoutRateView()
{
    const double width = rateView_->bounds().width();
    const double centre = kRateViewHeight / 2;
    const double labelHeight = rateStaticLabel_->sizeThatFits({0, 0}).height;
    rateStaticLabel_->setFrame({{15, centre - labelHeight / 2}, {width / 2 - 15, labelHeight}});
    accessoryImageView_->setFrame({{width - 15 - 9, centre - 8}, {9, 16}});
    // At width 320 the arrow starts at 296, so the score spans 251 to 291. With the arrow hidden
    // the score moves into its place and spans 268 to 308.
    const double buttonRight = accessoryImageView_->isHidden() ? width - 12 : accessoryImageView_->frame().x() - 5;
    rateButton_->setFrame({{buttonRight - 40, centre - 7.5}, {40, 15}});
}

} // namespace kvr
