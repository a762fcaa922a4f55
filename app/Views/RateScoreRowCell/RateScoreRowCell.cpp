/*
 * Creates and styles the title, star view and count that the rating summary rows share, and offers
 * them a helper for placing the two labels. A derived row sets the texts, positions the star view
 * itself and calls the helper from its layout step, when the bounds are known.
 */
#include "Views/RateScoreRowCell/RateScoreRowCell.h"

#include "KvrNestUtility.h"

#include <algorithm>

namespace kvr {

RateScoreRowCell::RateScoreRowCell(ui::TableViewCellStyle style, std::string reuseIdentifier, const std::string& title,
                                   const ui::Font& countFont)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      rateTitleLabel_(std::make_shared<ui::Label>()),
      rateScoreView_(std::make_shared<ui::View>()),
      rateCountLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setAccessoryType(ui::TableViewCellAccessoryType::None);
    rateTitleLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    rateTitleLabel_->setTextColor(ui::Color::blackColor());
    rateTitleLabel_->setText(title);
    rateCountLabel_->setFont(countFont);
    rateCountLabel_->setTextColor(ui::Color::white(0.608));
    rateCountLabel_->setTextAlignment(ui::TextAlignment::Right);
    // The element type is spelled out because the pointers are to labels and a plain view, from
    // which no common type can be deduced.
    for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>>{rateTitleLabel_, rateScoreView_, rateCountLabel_})
        contentView()->addSubview(view);
}

void RateScoreRowCell::placeTitleAndCount(double left, double countLeft, double right)
{
    const auto bounds = contentView()->bounds();
    const double centre = bounds.height() / 2;
    const auto title = rateTitleLabel_->sizeThatFits({0, 0});
    rateTitleLabel_->setFrame({{left, centre - title.height / 2}, title});
    const double countHeight = rateCountLabel_->sizeThatFits({0, 0}).height;
    // With a width of 320, countLeft 285 and right 8, the count is 27 wide. The lower bound of 0
    // prevents a negative width while the row is still narrower than countLeft + right.
    rateCountLabel_->setFrame({{countLeft, centre - countHeight / 2}, {std::max(0.0, bounds.width() - right - countLeft), countHeight}});
}

} // namespace kvr
