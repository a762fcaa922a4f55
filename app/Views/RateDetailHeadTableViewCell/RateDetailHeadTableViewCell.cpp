/*
 * Fills and lays out the header row on top of RateScoreRowCell, which owns the three views.
 * Configuring sets the star and the score text and then requests a layout, because the positions
 * depend on measured text.
 */
#include "Views/RateDetailHeadTableViewCell/RateDetailHeadTableViewCell.h"

#include "KvrNestUtility.h"

#include "foundation/TextValue.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kRateHeadStarSide = 19;

} // namespace

RateDetailHeadTableViewCell::RateDetailHeadTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : RateScoreRowCell(style, std::move(reuseIdentifier), "满意", ui::Font::systemFont(12))
{
}

void RateDetailHeadTableViewCell::configureWithRateScore(const std::string& rateScore)
{
    KvrNestUtility::addRateViewWithCustomerRateScore(1.0, *rateScoreView());
    rateCountLabel()->setText(fmt::format("{:.1f}", ns::TextValue::doubleValue(rateScore)));
    setNeedsLayout();
}

void RateDetailHeadTableViewCell::layoutSubviews()
{
    RateScoreRowCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    // At a width of 320 the star spans 266 to 285, and the count runs from 285 to 312.
    const double starLeft = bounds.width() - 35 - kRateHeadStarSide;
    rateScoreView()->setFrame({{starLeft, (bounds.height() - kRateHeadStarSide) / 2}, {kRateHeadStarSide, kRateHeadStarSide}});
    placeTitleAndCount(10, starLeft + kRateHeadStarSide, 8);
}

} // namespace kvr
