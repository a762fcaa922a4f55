#include "Views/CommentDetailTableViewCell/CommentDetailTableViewCell.h"

#include "foundation/TextValue.h"
#include "ui/ConstraintMaker.h"

namespace kvr {

CommentDetailTableViewCell::CommentDetailTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      starRating(std::make_shared<RtStarRating>()),
      contentLabel(std::make_shared<ui::Label>()),
      submitButton(std::make_shared<ui::Button>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    starRating->setStarHighlightedImage(ui::Image::named("star_f"));
    starRating->setDisplayMode(RtStarRating::Accurate);
    starRating->maxRating = 5;
    starRating->horizontalMargin = 0;
    starRating->setReturnBlock([this](float rating) {
        if (commentLevelChangeActionBlock)
            commentLevelChangeActionBlock(rating);
    });
    contentLabel->setFont(ui::Font::systemFont(14));
    contentLabel->setTextColor(ui::Color::rgb(74, 74, 74));
    contentLabel->setNumberOfLines(0);
    submitButton->setTitle("提交");
    submitButton->setBackgroundColor(ui::Color::rgb(0, 185, 239));
    submitButton->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
        if (submitButtonActionBlock)
            submitButtonActionBlock(contentLabel->text());
    });
    contentView()->addSubview(starRating);
    contentView()->addSubview(contentLabel);
    contentView()->addSubview(submitButton);
    starRating->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(15);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{150, 26});
    });
    contentLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(starRating, ui::LayoutAttribute::Bottom).offset(20);
        make.left().equalToSuperview().offset(15);
        make.right().equalToSuperview().offset(-15);
    });
    submitButton->makeConstraints([](ui::ConstraintMaker& make) {
        make.bottom().equalToSuperview().offset(-10);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{303, 40});
    });
}

void CommentDetailTableViewCell::configWithPlayOrderViewModel(const PlayOrderViewModel& model, int /*origin*/)
{
    contentLabel->setText(model.rate_content.value_or(""));
    const float score = ns::TextValue::floatValue(model.rate_score.value_or(""));
    if (score > 0)
        starRating->setRating(score);
}

void CommentDetailTableViewCell::configWithGodPlayOrderViewModel(const GodPlayOrderViewModel& model, int /*origin*/)
{
    contentLabel->setText(model.god_rate_content.value_or(""));
    const float score = ns::TextValue::floatValue(model.god_rate_score.value_or(""));
    if (score > 0)
        starRating->setRating(score);
}

void CommentDetailTableViewCell::hiddenCommentStarRatingWith(bool hidden) { starRating->setHidden(hidden); }

void CommentDetailTableViewCell::hiddenCommentConfirmButtonAndShensuButtonWith(bool hidden) { submitButton->setHidden(hidden); }

} // namespace kvr
