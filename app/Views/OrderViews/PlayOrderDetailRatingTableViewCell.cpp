/*
 * Builds the rating row's three labels and stars once in the constructor, then fills and stacks
 * them on each configuration. The vertical steps used here (9, 3, a star height of 20, then 5),
 * the fonts of 15 and 14 points and the side insets of the text are the numbers that
 * PlayOrderViewModel::measure adds up for rateCellHeight. A change to the layout therefore has to
 * be made in that sum too.
 */
#include "Views/OrderViews/PlayOrderDetailRatingTableViewCell.h"

#include "foundation/TextValue.h"
#include "ui/ConstraintMaker.h"

namespace kvr {

// Each call builds a new view, so rows don't share stars. It is static because the constructor
// calls it from its initializer list.
std::shared_ptr<RtStarRating> PlayOrderDetailRatingTableViewCell::detailRatingStars()
{
    auto stars = std::make_shared<RtStarRating>(ui::Rect{0, 0, 120, 20});
    stars->setStarHighlightedImage(ui::Image::named("star_f.png"));
    stars->maxRating = 5;
    stars->editable = false;
    stars->setDisplayMode(RtStarRating::Accurate);
    stars->setBackgroundColor(ui::Color::clearColor());
    stars->horizontalMargin = 0;
    return stars;
}

PlayOrderDetailRatingTableViewCell::PlayOrderDetailRatingTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      ratingTitleLabel(std::make_shared<ui::Label>()),
      ratingStars(detailRatingStars()),
      ratingContentLabel(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    ratingTitleLabel->setFont(ui::Font::systemFont(15));
    ratingTitleLabel->setTextColor(ui::Color::white(0.608));
    ratingContentLabel->setFont(ui::Font::systemFont(14));
    ratingContentLabel->setTextColor(ui::Color::blackColor());
    ratingContentLabel->setNumberOfLines(0);
    contentView()->addSubview(ratingTitleLabel);
    contentView()->addSubview(ratingStars);
    contentView()->addSubview(ratingContentLabel);
}

void PlayOrderDetailRatingTableViewCell::configWithPlayOrderViewModel(const PlayOrderViewModel& model)
{
    ratingTitleLabel->setText(model.rateTitle);
    ratingContentLabel->setText(model.rate_content.value_or(""));
    ratingStars->setRating(ns::TextValue::floatValue(model.rate_score.value_or("")));
    // Remaking drops the constraints of an earlier configuration, so a reused row doesn't pile up
    // duplicates.
    ratingTitleLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(14);
        make.right().equalToSuperview().offset(-14);
        make.top().equalToSuperview().offset(9);
    });
    ratingStars->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(15);
        make.top().equalTo(ratingTitleLabel, ui::LayoutAttribute::Bottom).offset(3);
        make.size().equalTo(ui::Size{120, 20});
    });
    // The text has no bottom constraint, so it doesn't determine the row's height. Its insets of
    // 15 on both sides are the 30 that measure subtracts from the screen width before wrapping the
    // same text.
    ratingContentLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(15);
        make.right().equalToSuperview().offset(-15);
        make.top().equalTo(ratingStars, ui::LayoutAttribute::Bottom).offset(5);
    });
}

} // namespace kvr
