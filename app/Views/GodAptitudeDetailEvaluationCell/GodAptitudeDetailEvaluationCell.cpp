/*
 * Shows one rating as a table row. The constructor builds the five views once and sets what stays
 * the same; each fill then sets the data and remakes the layout. The layout is a chain: the avatar
 * is tied to the row, the stars to the avatar, and the name, text and time to the stars. The view
 * model adds up the same offsets in evaluationRowHeight, so the two must change together.
 */
#include "Views/GodAptitudeDetailEvaluationCell/GodAptitudeDetailEvaluationCell.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "foundation/TextValue.h"
#include "ui/ConstraintMaker.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <algorithm>
#include <cmath>

namespace kvr {
namespace {

// Height of the stars' line and width of one star. The 41 and 46 in the row height include these
// 14 points.
constexpr double kEvaluationStarSide = 14;

} // namespace

GodAptitudeDetailEvaluationCell::GodAptitudeDetailEvaluationCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      timeLabel(std::make_shared<ui::Label>()),
      contentLabel(std::make_shared<ui::Label>()),
      avatarImageView(std::make_shared<ui::ImageView>()),
      rtStarRating(std::make_shared<RtStarRating>()),
      nameLabel(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    timeLabel->setFont(ui::Font::systemFont(11));
    timeLabel->setTextColor(ui::Color::lightGrayColor());
    timeLabel->setNumberOfLines(1);
    contentLabel->setFont(ui::Font::systemFont(14));
    contentLabel->setNumberOfLines(0);
    // The text starts at 60 (14 of margin, 32 of avatar, 14 of gap) and ends 8 before the right
    // edge, which makes 68. The view model measures the text at this width and in font size 14, so
    // a change in one place only would give rows of the wrong height.
    contentLabel->setPreferredMaxLayoutWidth(ui::Screen::main().bounds().width() - 68);
    avatarImageView->setCornerRadius(3);
    avatarImageView->setClipsToBounds(true);
    rtStarRating->setStarHighlightedImage(ui::Image::named("star_small"));
    rtStarRating->editable = false;
    rtStarRating->maxRating = 5;
    rtStarRating->setDisplayMode(RtStarRating::Accurate);
    rtStarRating->setBackgroundColor(ui::Color::clearColor());
    rtStarRating->horizontalMargin = 0;
    rtStarRating->setClipsToBounds(true); // n × 14 points show exactly the lit stars
    nameLabel->setFont(ui::Font::systemFont(15));
    nameLabel->setNumberOfLines(1);
    for (const std::shared_ptr<ui::View>& part :
         std::initializer_list<std::shared_ptr<ui::View>>{timeLabel, contentLabel, avatarImageView, rtStarRating, nameLabel})
        contentView()->addSubview(part);
}

void GodAptitudeDetailEvaluationCell::configWithGodOrderRateViewModel(const GodCategoryEvaluationViewModel& model)
{
    if (model.isAnonymous())
        avatarImageView->setImage(ui::Image::named("Imported Layers"));
    else
        ui::WebImage::shared().setImage(*avatarImageView, model.avatarStr, colorimage::generateImageWithColor(ui::Color::white(0.973)),
                                        nullptr, {.retryFailed = true, .progressive = true, .fadeIn = true});
    // The whole number serves as both the rating and the width of the view: a score of 3.2 gives 4
    // stars in 56 points. With 0 stars the view has no width, and the name starts 22 points after
    // the avatar.
    const double stars = starCount(model.scoreText);
    rtStarRating->setRating(static_cast<float>(stars));
    nameLabel->setText(model.isAnonymous() ? "匿名" : model.nameText);
    timeLabel->setText(model.timeText);
    contentLabel->setText(model.contentText);
    const bool hasText = !model.contentText.empty();

    avatarImageView->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(14);
        make.top().equalToSuperview().offset(8);
        make.size().equalTo(ui::Size{32, 32});
    });
    rtStarRating->remakeConstraints([this, stars](ui::ConstraintMaker& make) {
        make.top().equalTo(avatarImageView, ui::LayoutAttribute::Top);
        make.left().equalTo(avatarImageView, ui::LayoutAttribute::Right).offset(14);
        make.height().equalTo(kEvaluationStarSide);
        make.width().equalTo(stars * kEvaluationStarSide);
    });
    // The name shares the stars' line, so the row's heights need no line of their own for it.
    nameLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.centerY().equalTo(rtStarRating, ui::LayoutAttribute::CenterY);
        make.left().equalTo(rtStarRating, ui::LayoutAttribute::Right).offset(8);
        make.right().equalToSuperview().offset(-8);
    });
    contentLabel->remakeConstraints([this, hasText](ui::ConstraintMaker& make) {
        make.left().equalTo(rtStarRating, ui::LayoutAttribute::Left);
        make.right().equalToSuperview().offset(-8);
        make.top().equalTo(rtStarRating, ui::LayoutAttribute::Bottom).offset(10);
        // An empty text is held at no height, and the time below hangs from the stars instead.
        if (!hasText)
            make.height().equalTo(0.0);
    });
    timeLabel->remakeConstraints([this, hasText](ui::ConstraintMaker& make) {
        make.left().equalTo(rtStarRating, ui::LayoutAttribute::Left);
        make.right().equalToSuperview().offset(-8);
        // In a row without text the time starts at 8 + 14 + 11 = 33, which leaves 8 of the row's
        // height (time + 41) below it.
        if (hasText)
            make.top().equalTo(contentLabel, ui::LayoutAttribute::Bottom).offset(5);
        else
            make.top().equalTo(rtStarRating, ui::LayoutAttribute::Bottom).offset(11);
    });
}

int GodAptitudeDetailEvaluationCell::starCount(const std::string& scoreText)
{
    const double score = ns::TextValue::doubleValue(scoreText);
    // Has to come before the cast, as converting NaN to int is undefined. Infinity counts as no
    // score too.
    if (!std::isfinite(score) || score <= 0)
        return 0;
    // Rounded up first, then capped: 0.3 gives 1, 4.2 gives 5, and 7 stops at 5.
    return static_cast<int>(std::min(5.0, std::ceil(score)));
}

} // namespace kvr
