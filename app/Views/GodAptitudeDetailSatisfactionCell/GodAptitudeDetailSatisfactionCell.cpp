/*
 * Fills the header row of a rating list. The constructor sets up the views and a layout that stays
 * fixed, so the two fill methods change only the data. Both take the header text ready made from
 * their model and differ in where the score comes from: a text passed on as it is, or a number
 * formatted here.
 */
#include "Views/GodAptitudeDetailSatisfactionCell/GodAptitudeDetailSatisfactionCell.h"

#include "ui/ConstraintMaker.h"

#include <fmt/format.h>

namespace kvr {

GodAptitudeDetailSatisfactionCell::GodAptitudeDetailSatisfactionCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      satisfactionStaticLabel(std::make_shared<ui::Label>()),
      rtStarRating(std::make_shared<RtStarRating>()),
      satisfactionLabel(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    const auto grey = ui::Color::white(0.608);
    satisfactionStaticLabel->setFont(ui::Font::systemFont(15));
    satisfactionStaticLabel->setTextColor(grey);
    rtStarRating->setStarHighlightedImage(ui::Image::named("star_f"));
    rtStarRating->editable = false;
    rtStarRating->maxRating = 5;
    rtStarRating->setDisplayMode(RtStarRating::Accurate);
    rtStarRating->setBackgroundColor(ui::Color::clearColor());
    rtStarRating->horizontalMargin = 0;
    satisfactionLabel->setFont(ui::Font::systemFont(12));
    satisfactionLabel->setTextColor(grey);
    contentView()->addSubview(satisfactionStaticLabel);
    contentView()->addSubview(rtStarRating);
    contentView()->addSubview(satisfactionLabel);
    // The constraints tie the views to each other as well as to the row, so all three are added to
    // the content view first. The header text ends 8 before the star.
    satisfactionStaticLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(14);
        make.top().equalToSuperview().offset(8);
        make.right().equalTo(rtStarRating, ui::LayoutAttribute::Left).offset(-8);
    });
    rtStarRating->makeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-30);
        make.top().equalToSuperview().offset(8);
        make.size().equalTo(ui::Size{19, 19});
    });
    // The score is held by its right edge, 10 from the row's, while the star ends at 30. That
    // leaves 20 points for the number, centred on the star's line.
    satisfactionLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-10);
        make.centerY().equalTo(rtStarRating);
    });
}

void GodAptitudeDetailSatisfactionCell::configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model)
{
    satisfactionStaticLabel->setAttributedText(model.godCategoryRateHeaderText);
    // The rating stays at 1 whatever the score is: the star is a symbol beside the number.
    rtStarRating->setRating(1);
    // Needs a model whose godCategory is set, as it is dereferenced here. A missing rate gives an
    // empty label.
    satisfactionLabel->setText(model.godCategory->comment_rate.value_or(""));
}

void GodAptitudeDetailSatisfactionCell::configWithGodCategoryViewModel(const GodCategoryViewModel& model)
{
    satisfactionStaticLabel->setAttributedText(model.godCategoryRateHeaderText);
    rtStarRating->setRating(1);
    // Rounded to one decimal, with the zero kept: 4 shows as "4.0" and 4.96 as "5.0".
    satisfactionLabel->setText(fmt::format("{:.1f}", model.godCategorySatisfaction));
}

} // namespace kvr
