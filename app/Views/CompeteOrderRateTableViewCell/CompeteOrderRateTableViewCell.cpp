/*
 * Draws a buyer's average rating as a centred strip of stars. Filling the row computes the average
 * into `rate_sorce`, and the later layout pass reads it back for the strip's width, so a fill has
 * to precede the layout that shows it.
 */
#include "Views/CompeteOrderRateTableViewCell/CompeteOrderRateTableViewCell.h"

#include "KvrNestUtility.h"

#include "foundation/TextValue.h"

#include <cmath>

namespace kvr {

CompeteOrderRateTableViewCell::CompeteOrderRateTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : RateScoreRowCell(style, std::move(reuseIdentifier), "评价", KvrNestUtility::getFontForDeviceSize())
{
}

void CompeteOrderRateTableViewCell::configureWithCompeteOrder(const CompeteOrder& order)
{
    configureRateScoreViewWithCompeteOrder(order);
    rateCountLabel()->setText(order.customer_rate_count.value_or("") + "条评价");
    addConstraintsWithCompeteOrder(order);
}

void CompeteOrderRateTableViewCell::configureRateScoreViewWithCompeteOrder(const CompeteOrder& order)
{
    const double ratings = ns::TextValue::doubleValue(order.customer_rate_count.value_or(""));
    // An unrated buyer stays at 0 instead of being divided by zero; a sum of 23 over 5 ratings
    // gives 4.6.
    rate_sorce = ratings != 0 ? ns::TextValue::doubleValue(order.customer_rate_score.value_or("")) / ratings : 0;
    KvrNestUtility::addRateViewWithCustomerRateScore(rate_sorce, *rateScoreView());
}

void CompeteOrderRateTableViewCell::addConstraintsWithCompeteOrder(const CompeteOrder&) { setNeedsLayout(); }

void CompeteOrderRateTableViewCell::layoutSubviews()
{
    RateScoreRowCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    // Rounding up gives a started star its full width: 4.6 becomes 5 stars, 90 pt.
    const double starsWidth = std::max(0.0, std::ceil(rate_sorce)) * kStarSide;
    rateScoreView()->setFrame({{(bounds.width() - starsWidth) / 2, (bounds.height() - kStarSide) / 2}, {starsWidth, kStarSide}});
    placeTitleAndCount(15, rateScoreView()->frame().maxX(), 10);
}

} // namespace kvr
