/*
 * Configuring fills the labels and measures the level and price texts, and layout later uses those
 * two stored widths to size the pill and to place the order count after the price. All content
 * sits inside one rounded card, so the positions of the texts are relative to the card and not to
 * the row. Highlighting recolours that card, and a tap on the picture goes to the owner's block.
 */
#include "ViewControllers/UserProfileDetailViewController/GodCategoryAptitudeCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UIView/UIView+Frame.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "ui/Animations.h"
#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

#include <algorithm>

namespace kvr {
namespace {

constexpr double kAptitudeCardInset = 10;
constexpr double kAptitudePictureWidth = 124;
// Measured from the card's left edge: 124 + 12 = 136.
constexpr double kAptitudeTextLeft = kAptitudePictureWidth + 12;
constexpr double kAptitudeNameCentre = 18;
constexpr double kAptitudePillHeight = 16;
constexpr double kAptitudePriceCentre = 70;
constexpr double kAptitudeHighlightDuration = 0.1;

ui::LabelPtr aptitudeLabel(double size, ui::Color colour, ui::TextAlignment alignment = ui::TextAlignment::Left)
{
    auto label = std::make_shared<ui::Label>();
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    return label;
}


} // namespace

GodCategoryAptitudeCell::GodCategoryAptitudeCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      containerView_(std::make_shared<ui::View>()),
      avatarImageView_(std::make_shared<ui::ImageView>()),
      categoryNameLabel_(aptitudeLabel(15, ui::Color::blackColor())),
      categoryLevelLabel_(aptitudeLabel(11, zv::toColor("BDAE9F"), ui::TextAlignment::Center)),
      categoryOrderCountLabel_(aptitudeLabel(11, ui::Color::white(0.608), ui::TextAlignment::Center)),
      categoryPriceLabel_(aptitudeLabel(11, ui::Color::white(0.608)))
{
    setBackgroundColor(ui::Color::white(0.973));
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")));
    containerView_->setBackgroundColor(ui::Color::whiteColor());
    // The picture fills the card's left end up to its edges, so the clipping is what gives it the
    // card's rounded corners.
    containerView_->setClipsToBounds(true);
    containerView_->setCornerRadius(4);
    containerView_->setBorderWidth(0.5);
    containerView_->setBorderColor(ui::Color::white(0.898));
    avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    avatarImageView_->setClipsToBounds(true);
    avatarImageView_->setUserInteractionEnabled(true);
    // The recogniser calls back through a plain pointer to this cell, so the cell must outlive the
    // picture's use on screen.
    avatarImageView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { avatarImageViewTapAction(); }));
    categoryLevelLabel_->setBorderWidth(0.5);
    categoryLevelLabel_->setBorderColor(zv::toColor("BDAE9F"));
    // Half of the 16-point pill height, which makes the ends full half circles; change both
    // together.
    categoryLevelLabel_->setCornerRadius(8);
    contentView()->addSubview(containerView_);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{avatarImageView_, categoryNameLabel_, categoryLevelLabel_,
                                                                             categoryOrderCountLabel_, categoryPriceLabel_})
        containerView_->addSubview(view);
}

void GodCategoryAptitudeCell::configWithCategoryDetailViewModel(const CategoryDetailViewModel& model)
{
    const double screenWidth = ui::Screen::main().bounds().width();
    ui::WebImage::shared().setImage(*avatarImageView_, model.imageURL, ui::Image::named("touxiang_moren"), nullptr, {.progressive = true, .fadeIn = true});
    categoryNameLabel_->setText(model.cat_name);
    categoryLevelLabel_->setText(model.categoryPropertyName);
    // The measured string has two extra spaces that the label does not show, and 10 points are
    // added on top. As the label is centred, this slack becomes padding on both sides of the text.
    // The font must match the label's size 11.
    levelWidth_ = KvrNestUtility::sizeForString(fmt::format("{}  ", model.categoryPropertyName), screenWidth,
                                                ui::Font::systemFont(11)).width + 10;
    // Measured even when the price is hidden, since layoutSubviews needs the width in either case.
    priceWidth_ = KvrNestUtility::widthForString(model.userProfileCategoryPrice, ui::Font::systemFont(11));
    categoryOrderCountLabel_->setText(model.userProfileCategoryCount);
    categoryPriceLabel_->setText(model.userProfileCategoryPrice);
    // The flag is compared as text: just "1" hides the price, and any other value shows it.
    categoryPriceLabel_->setHidden(model.is_free == "1");
    categoryLevelLabel_->setHidden(model.categoryPropertyName.empty());
    setNeedsLayout();
}

void GodCategoryAptitudeCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double screenWidth = ui::Screen::main().bounds().width();
    // The card keeps to the row's own edges, under the accessory too.
    const auto bounds = this->bounds();
    // The inset applies at the left, right and top but not at the bottom, so neighbouring rows are
    // 10 points apart and not 20. A row of 375 by 98 gives a card of 355 by 88.
    containerView_->setFrame({kAptitudeCardInset, kAptitudeCardInset, std::max(0.0, bounds.width() - 2 * kAptitudeCardInset),
                              std::max(0.0, bounds.height() - kAptitudeCardInset)});
    const auto card = containerView_->bounds();
    avatarImageView_->setFrame({0, 0, kAptitudePictureWidth, card.height()});
    frame::placeOnCentreY(*categoryNameLabel_, kAptitudeTextLeft, kAptitudeNameCentre, card.width() - kAptitudeTextLeft);
    // Only the pill follows the card's height. Name and price stay centred at 18 and 70, so the
    // three lines are evenly spaced when the card is 88 high and the pill's centre is at 44.
    frame::placeOnCentreY(*categoryLevelLabel_, kAptitudeTextLeft, card.height() / 2, levelWidth_, kAptitudePillHeight);
    frame::placeOnCentreY(*categoryPriceLabel_, kAptitudeTextLeft, kAptitudePriceCentre);
    // The count follows where the price ends, even when a free category hides the price.
    const double countWidth = screenWidth - 2 * kAptitudeCardInset - kAptitudePictureWidth - 12 - priceWidth_ - 6;
    // The text is centred in what remains of the card. With a screen of 375 and a price 60 wide,
    // the count starts at 136 + 60 = 196 and is 375 - 20 - 124 - 12 - 60 - 6 = 153 wide, ending 6
    // points before the card's edge at 355.
    frame::placeOnCentreY(*categoryOrderCountLabel_, kAptitudeTextLeft + priceWidth_, kAptitudePriceCentre, countWidth);
}

void GodCategoryAptitudeCell::setHighlighted(bool highlighted, bool animated)
{
    ui::TableViewCell::setHighlighted(highlighted, animated);
    const auto colour = highlighted ? ui::Color::rgb(232, 232, 232) : ui::Color::whiteColor();
    // The fade runs whatever the animated flag says; that flag reaches only the base class. User
    // interaction stays allowed so that the short fade does not block touches.
    ui::Animations::animate(kAptitudeHighlightDuration, 0, ui::AnimationOption::AllowUserInteraction,
                            [this, colour] { containerView_->setBackgroundColor(colour); });
}

void GodCategoryAptitudeCell::avatarImageViewTapAction()
{
    // The block is optional, and calling an empty std::function would throw.
    if (avatarImageViewTapBlock)
        avatarImageViewTapBlock(avatarImageView_);
}

} // namespace kvr
