/*
 * Shows the god's rating of the buyer under a fixed title, with stars and text held in one
 * container. The constructor only builds the view tree; the position and visibility of the parts
 * are settled when a model is filled in. That filling first places the title, then stops early
 * unless the order is finished and rated, and otherwise sets the values and lays out the container
 * from the title downwards.
 */
#include "Views/OrderViews/GodPlayOrderDetailRatingTableViewCell.h"

#include "Views/OrderViews/PlayOrderDetailRatingTableViewCell.h"

#include "foundation/TextValue.h"
#include "ui/ConstraintMaker.h"

namespace kvr {

GodPlayOrderDetailRatingTableViewCell::GodPlayOrderDetailRatingTableViewCell(ui::TableViewCellStyle style,
                                                                             std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      ratingTitleLabel(std::make_shared<ui::Label>()),
      godRatingView(std::make_shared<ui::View>()),
      ratingStars(PlayOrderDetailRatingTableViewCell::detailRatingStars()),
      godRatingContentLabel(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    ratingTitleLabel->setText("评价");
    ratingTitleLabel->setFont(ui::Font::systemFont(15));
    ratingTitleLabel->setTextColor(ui::Color::white(0.29));
    godRatingContentLabel->setFont(ui::Font::systemFont(14));
    godRatingContentLabel->setTextColor(ui::Color::blackColor());
    // Zero means no line limit, so a long rating wraps.
    godRatingContentLabel->setNumberOfLines(0);
    contentView()->addSubview(ratingTitleLabel);
    contentView()->addSubview(godRatingView);
    // Stars and text sit inside the container, so hiding it hides both.
    godRatingView->addSubview(ratingStars);
    godRatingView->addSubview(godRatingContentLabel);
}

void GodPlayOrderDetailRatingTableViewCell::configWithGodPlayOrderViewModel(const GodPlayOrderViewModel& model)
{
    // A cell can be filled many times; remaking replaces the earlier constraints where making
    // would pile up a second set.
    ratingTitleLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(15);
        make.right().equalToSuperview().offset(-15);
        make.top().equalToSuperview().offset(9);
    });
    if (ns::TextValue::intValue(model.status.value_or("")) != 3)
        return;
    const auto& order = model.playOrder();
    // The null test comes first because the rest of the condition reads through `order`.
    if (!order || ns::TextValue::intValue(order->god_is_rate.value_or("")) != 1) {
        godRatingView->setHidden(true);
        return;
    }
    godRatingContentLabel->setText(order->god_rate_content.value_or(""));
    // A score of "4.5" shows 4 stars.
    ratingStars->setRating(static_cast<float>(ns::TextValue::intValue(order->god_rate_score.value_or(""))));
    // Undoes the hiding left by an earlier filling with an unrated order.
    godRatingView->setHidden(false);
    // The list gives the row its height: the container reaches down to the row's bottom.
    godRatingView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(ratingTitleLabel, ui::LayoutAttribute::Bottom).offset(3);
        make.left().equalToSuperview().offset(15);
        make.right().equalToSuperview().offset(-15);
        make.bottom().equalToSuperview();
    });
    ratingStars->remakeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().equalToSuperview();
        make.size().equalTo(ui::Size{120, 20});
    });
    // The text starts 20 + 5 = 25 points below the container's top. Its sides are pinned so that
    // it wraps, but its bottom is free, so the row must be given enough height for it.
    godRatingContentLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview();
        make.top().equalTo(ratingStars, ui::LayoutAttribute::Bottom).offset(5);
    });
}

} // namespace kvr
