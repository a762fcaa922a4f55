#include "Views/CompeteOrderRateTableViewCell/CompeteOrderRateTableViewCell.h"

#include "KvrNestUtility.h"

#include "foundation/TextValue.h"

#include <cmath>

namespace kvr {

CompeteOrderRateTableViewCell::CompeteOrderRateTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      rateTitleLabel_(std::make_shared<ui::Label>()),
      rateScoreView_(std::make_shared<ui::View>()),
      rateCountLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setAccessoryType(ui::TableViewCellAccessoryType::None);
    rateTitleLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    rateTitleLabel_->setTextColor(ui::Color::blackColor());
    rateTitleLabel_->setText("评价");
    rateCountLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    rateCountLabel_->setTextColor(ui::Color::white(0.608));
    rateCountLabel_->setTextAlignment(ui::TextAlignment::Right);
    for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>>{rateTitleLabel_, rateScoreView_, rateCountLabel_})
        contentView()->addSubview(view);
}

void CompeteOrderRateTableViewCell::configureWithCompeteOrder(const CompeteOrder& order)
{
    const auto& count = order.customer_rate_count.value_or("");
    const double ratings = ns::TextValue::doubleValue(count);
    rate_sorce = ratings != 0 ? ns::TextValue::doubleValue(order.customer_rate_score.value_or("")) / ratings : 0;
    KvrNestUtility::addRateViewWithCustomerRateScore(rate_sorce, *rateScoreView_);
    rateCountLabel_->setText(count + "条评价");
    setNeedsLayout();
}

void CompeteOrderRateTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const double centre = bounds.height() / 2;
    const auto title = rateTitleLabel_->sizeThatFits({0, 0});
    rateTitleLabel_->setFrame({{15, centre - title.height / 2}, title});
    const double starsWidth = std::max(0.0, std::ceil(rate_sorce)) * kStarSide;
    rateScoreView_->setFrame({{(bounds.width() - starsWidth) / 2, centre - kStarSide / 2}, {starsWidth, kStarSide}});
    const double countHeight = rateCountLabel_->sizeThatFits({0, 0}).height;
    const double countLeft = rateScoreView_->frame().maxX();
    rateCountLabel_->setFrame({{countLeft, centre - countHeight / 2}, {std::max(0.0, bounds.width() - 10 - countLeft), countHeight}});
}

} // namespace kvr
