/*
 * Builds, fills and lays out one row of the response list by hand-set frames. The constructor
 * creates the views once, configuring rewrites their content for each god and asks for a layout,
 * and the layout pass places them from the measured text widths. That pass goes from the outer
 * edges inwards: labels placed earlier leave the remaining width to those placed after them, so
 * its order matters.
 */
#include "ViewControllers/SelectGodViewController/SelectGodTableViewCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UIView/UIView+Frame.h"

#include "foundation/TextValue.h"
#include "ui/GestureRecognizer.h"
#include "ui/WebImage.h"

#include <algorithm>
#include <cstdio>

namespace kvr {
namespace {

const ui::Color kGrey = ui::Color::rgb(155, 155, 155);
const ui::Color kLevelColor = ui::Color::rgb(189, 174, 159);

std::string scoreText(const std::string& rate)
{
    // One decimal, rounded: "4.86" gives "4.9". snprintf cuts a longer number at the buffer's end
    // instead of writing past it.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", ns::TextValue::doubleValue(rate));
    return buffer;
}

/// Places a right-aligned label between `left` and `right`, its vertical centre at `centreY`.
void placeRight(ui::Label& label, double centreY, double left, double right)
{
    const double height = label.sizeThatFits({0, 0}).height;
    // When the left neighbour already reaches beyond `right`, the width becomes 0 instead of
    // negative: left 250 and right 240 give 0.
    label.setFrame({{left, centreY - height / 2}, {std::max(0.0, right - left), height}});
}

} // namespace

SelectGodTableViewCell::SelectGodTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      card_(std::make_shared<ui::View>()),
      avatar_(std::make_shared<ui::ImageView>()),
      name_(ui::Label::make(KvrNestUtility::getFontForDeviceSize())),
      age_(ui::Label::make(ui::Font::systemFont(12))),
      distance_(ui::Label::make(ui::Font::systemFont(12), kGrey)),
      totalPrice_(ui::Label::make(ui::Font::systemFont(15), ui::Color::rgb(255, 83, 83))),
      orderCount_(ui::Label::make(ui::Font::systemFont(11), kGrey)),
      level_(ui::Label::make(ui::Font::systemFont(12), kLevelColor)),
      star_(std::make_shared<ui::ImageView>(ui::Image::named("select_god_star"))),
      score_(ui::Label::make(ui::Font::systemFont(11), kGrey))
{
    setBackgroundColor(ui::Color::clearColor());
    contentView()->setBackgroundColor(ui::Color::clearColor());
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    card_->setBackgroundColor(ui::Color::whiteColor());
    card_->setCornerRadius(5);
    card_->setClipsToBounds(true);
    avatar_->setCornerRadius(4);
    avatar_->setClipsToBounds(true);
    avatar_->setUserInteractionEnabled(true);
    // The block is looked up at the moment of the tap, so one set after construction, or replaced
    // when the row is reused, takes effect.
    avatar_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { goToUserDetailTap(); }));
    for (const auto& right : {distance_, totalPrice_, orderCount_, score_})
        right->setTextAlignment(ui::TextAlignment::Right);
    level_->setBorderWidth(0.7);
    level_->setBorderColor(kLevelColor);
    // Half of the 18-point height set in layoutSubviews, which makes the ends round; change the
    // two together.
    level_->setCornerRadius(9);
    level_->setClipsToBounds(true);
    contentView()->addSubview(card_);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{avatar_, name_, age_, distance_, totalPrice_,
                                                                             orderCount_, level_, star_, score_})
        card_->addSubview(view);
}

void SelectGodTableViewCell::goToUserDetailTap()
{
    if (avatarImgTapBlock)
        avatarImgTapBlock();
}

void SelectGodTableViewCell::configureWithResponseGodViewModel(const ResponseGodViewModel& model, bool isFreeCat, bool)
{
    ui::WebImage::shared().setImage(*avatar_, model.avatarImageURL, ui::Image::named(kAvatarPlaceholder), nullptr, {.fadeIn = true});
    // The avatar opens the god's page; it is named for people who cannot see it.
    avatar_->setAccessibilityLabel(model.nickNameText + "的头像");
    name_->setText(model.nickNameText);
    age_->setText(model.birthdayText + " " + model.ageText);
    age_->setTextColor(model.genderColor);
    distance_->setText(model.distanceText);
    totalPrice_->setText(model.totalPriceText);
    orderCount_->setText(model.priceInfoText + " |");
    // layoutSubviews fits the label to its text, so the spaces act as the pill's side margins. An
    // empty level gets none.
    level_->setText(model.cat_level.empty() ? "" : "  " + model.cat_level + "  ");
    score_->setText(scoreText(model.comment_rate));
    // Set in both directions, because a reused row may still carry the previous god's hidden
    // state.
    totalPrice_->setHidden(isFreeCat);
    orderCount_->setHidden(isFreeCat);
    distance_->setHidden(model.is_online == "1" || !model.isShowDistance);
    // The frames depend on the text widths, which have just changed.
    setNeedsLayout();
}

void SelectGodTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    card_->setFrame({{10, 5}, {size.width - 20, size.height - 5}});
    // From here on positions are in the card's coordinates. With a 375-point row the card is 355
    // wide, `right` is 346 and `left` is 9 + 68 + 9 = 86.
    const double right = card_->bounds().width() - 9;
    avatar_->setFrame({{9, 9}, {kAvatarSide, kAvatarSide}});
    const double left = avatar_->frame().maxX() + 9;
    frame::placeFittingFrom(*name_, left, 21);
    placeRight(*distance_, 21, name_->frame().maxX() + 4, right);
    frame::placeFittingFrom(*age_, left, 43);
    placeRight(*totalPrice_, 43, age_->frame().maxX() + 4, right);
    frame::placeFittingFrom(*level_, left, 65);
    // Changing the height from a fixed origin moves the centre, so the centre is put back on the
    // line at 65 afterwards.
    level_->setFrame({level_->frame().origin, {level_->frame().width(), 18}});
    level_->setCenter({level_->center().x, 65});
    // The bottom line is filled from the right: score, then star, then the order count in what is
    // left. With `right` at 346 and a score 18 wide, the score starts at 328, the star at 315, and
    // the order count ends at 311.
    const double scoreWidth = score_->sizeThatFits({0, 0}).width;
    placeRight(*score_, 65, right - scoreWidth, right);
    star_->setFrame({{score_->frame().minX() - 2 - 11, 65 - 5.5}, {11, 11}});
    placeRight(*orderCount_, 65, level_->frame().maxX() + 4, star_->frame().minX() - 4);
}

} // namespace kvr
