#include "Views/RateDetailHeadTableViewCell/RateDetailHeadTableViewCell.h"

#include "KvrNestUtility.h"

#include "foundation/TextValue.h"

#include <fmt/format.h>

#include <algorithm>

namespace kvr {
namespace {

constexpr double kRateHeadStarSide = 19;

} // namespace

RateDetailHeadTableViewCell::RateDetailHeadTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      rateTitleLabel_(std::make_shared<ui::Label>()),
      rateScoreView_(std::make_shared<ui::View>()),
      rateCountLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setAccessoryType(ui::TableViewCellAccessoryType::None);
    rateTitleLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    rateTitleLabel_->setTextColor(ui::Color::blackColor());
    rateTitleLabel_->setText("满意");
    rateCountLabel_->setFont(ui::Font::systemFont(12));
    rateCountLabel_->setTextColor(ui::Color::white(0.608));
    rateCountLabel_->setTextAlignment(ui::TextAlignment::Right);
    for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>>{rateTitleLabel_, rateScoreView_, rateCountLabel_})
        contentView()->addSubview(view);
}

void RateDetailHeadTableViewCell::configureWithRateScore(const std::string& rateScore)
{
    KvrNestUtility::addRateViewWithCustomerRateScore(1.0, *rateScoreView_);
    rateCountLabel_->setText(fmt::format("{:.1f}", ns::TextValue::doubleValue(rateScore)));
    setNeedsLayout();
}

void RateDetailHeadTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const double centre = bounds.height() / 2;
    const auto title = rateTitleLabel_->sizeThatFits({0, 0});
    rateTitleLabel_->setFrame({{10, centre - title.height / 2}, title});
    rateScoreView_->setFrame({{bounds.width() - 35 - kRateHeadStarSide, centre - kRateHeadStarSide / 2}, {kRateHeadStarSide, kRateHeadStarSide}});
    // Right-aligned up to the star, so that a drawn text a hair wider than measured is not cut.
    const double countHeight = rateCountLabel_->sizeThatFits({0, 0}).height;
    const double countLeft = rateScoreView_->frame().maxX();
    rateCountLabel_->setFrame({{countLeft, centre - countHeight / 2}, {std::max(0.0, bounds.width() - 8 - countLeft), countHeight}});
}

} // namespace kvr
